#pragma once

#include "base/Bitmap32.h"
#include "base/Event.h"
#include "base/FloatPoint.h"
#include "base/Geometry.h"

#include <functional>

class TBandPool;
struct TBand;

// The raster of the current mask and the working polygon set every mask edit is combined in
// before it is copied back into the current mask. Plain data: the image view's layer shows
// Bitmap() at Location() when Visible() (drawn in blend mode at opacity 127), the tools read the
// alpha byte of Bitmap() as the cover value (255 covered, 0 open, between on soft edges).
//
// Redraws are whole-raster and run once per edit; they use the band pool for the rows.
// User-interface thread only.
class TBitmapLayerMaske : public TObject {
public:
    static constexpr TColor32 clBackground = 0x0000FF00; // alpha 0, green: not covered
    static constexpr TColor32 clCover = 0xFF00FF00;      // alpha 255, green: covered
    static constexpr int LayerOpacity = 127;

    explicit TBitmapLayerMaske(TBandPool* pool = nullptr);

    // Sizes the raster to the depth map, places it over the depth map's bounds, sets blend mode
    // and opacity 127, and redraws.
    void SetBitMap(const Bitmap32& aBitmap);

    const TArrayOfArrayOfFloatPoint& Polys() const { return FPolys; }
    // Replaces the working set and redraws.
    void SetPolys(const TArrayOfArrayOfFloatPoint& value);

    TClipType ClipType() const { return FClipType; }
    void SetClipType(TClipType value) { FClipType = value; }

    // Combines with the working set by ClipType (working set as subject, non-zero rule); an
    // empty working set takes the shape as it is, whatever ClipType holds. Then redraws.
    void AddPolygon(const TArrayOfFloatPoint& pts);
    void AddPolyPolygon(const TArrayOfArrayOfFloatPoint& pts);

    // Empties the working set and fills the raster with the background; no other redraw.
    void Clear();
    bool IsEmpty() const { return FPolys.empty(); }

    // Raster from the working set: background everywhere, then the 1-pixel closed outline
    // (miter joins, limit 4, butt ends) and the even-odd fill of the set, both anti-aliased, in
    // the cover colour (alpha' = alpha + (255 - alpha) x coverage). The rim reaches about half
    // a pixel beyond the polygons.
    void UpdateMaskBitmap();

    Bitmap32& Bitmap() { return FBitmap; }
    const Bitmap32& Bitmap() const { return FBitmap; }
    // Where the raster lies in depth-map pixels (the depth map's bounds).
    TRect Location() const { return FLocation; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool value) { FVisible = value; }
    // The mask limits the tools: a working set that is shown, as this layer or as the outline of
    // the line layer (outlineVisible). Otherwise the brush ignores the raster and the fill
    // actions are off.
    bool MaskeAktiv(bool outlineVisible) const {
        return !IsEmpty() && (outlineVisible || FVisible);
    }

    // The image rectangle (0,0)-(W,H) as a polygon (W, H the raster's size).
    TArrayOfFloatPoint RasterRectPolygon() const;

    // Brackets several changes of the working set into one redraw at the outermost EndUpdate
    // (an edit combines up to three shapes; the raster is image-sized).
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();

    // Fired after every redraw and Clear (the view repaints the layer).
    TNotifyEvent OnRedraw;

private:
    // Runs work over the raster's rows on the band pool; a failed band throws.
    void RunBands(const std::function<void(const TBand&)>& work);
    void FillBackground(const TBand& band);

    TBandPool* FPool;
    Bitmap32 FBitmap;
    TRect FLocation;
    bool FVisible = false;
    TArrayOfArrayOfFloatPoint FPolys;
    TClipType FClipType = TClipType::ctUnion;
    int FUpdateCount = 0;
    bool FRedrawPending = false;
};
