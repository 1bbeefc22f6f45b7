#pragma once

#include "base/Bitmap32.h"
#include "base/Event.h"
#include "base/Rasteriser.h"
#include "model/PinselData.h"

// A brush stamp mask: the stamp (a PinselSize square, black where the brush writes at full
// strength, white where it writes nothing, grey on the soft rim), an optional preview of it, and
// the stroke raster into which the outline of a straight brush line is filled with the same rim.
// Every pixel is opaque grey g; the brush writes with strength 255 - g. The transparency is not
// in the pixels: the brush engine weights the whole stamp by it.
//
// The soft rim is BorderWidth + 1 outlines half a pixel apart, from white at the outer edge to
// black, around a solid black inside.
//
// Stamp and preview are rebuilt only when a property really changes; OnChange fires after each
// rebuild. User-interface thread only.
class TPinselMask : public TObject {
public:
    // Sides beyond this are taken as this; a damaged settings file must not make the stamp
    // allocate without bound.
    static constexpr int MaxSide = 4000;

    // aThumb (not owned, may be null) receives the preview.
    explicit TPinselMask(Bitmap32* aThumb = nullptr);

    const Bitmap32& BmpPinselMask() const { return FBmpPinselMask; }
    // The stroke raster; the caller gives it its size before ErstelleMaske.
    Bitmap32& BmpPolygMask() { return FBmpPolygMask; }
    const Bitmap32& BmpPolygMask() const { return FBmpPolygMask; }

    // Side of the stamp in pixels, 1 .. MaxSide.
    int PinselSize() const { return FPinselSize; }
    void SetPinselSize(int value);
    TPinselForm PinselForm() const { return FPinselForm; }
    void SetPinselForm(TPinselForm value);
    // Share of the half side that is soft rim, normally 0 .. 1.
    float PinselGrad() const { return FPinselGrad; }
    void SetPinselGrad(float value);
    // Transparency 0 .. 1; read by the brush engine, not part of the pixels.
    float PinselTran() const { return FPinselTran; }
    void SetPinselTran(float value);
    // The four brush settings at once, as the setters above in this order would leave them,
    // but with one rebuild when any of them changes instead of one per change: a state file
    // that brings a large brush would otherwise paint its stamp up to four times.
    void SetPinsel(TPinselForm form, int size, float grad, float tran);
    // Side of the preview in pixels, 1 .. MaxSide.
    int ThumbSize() const { return FThumbSize; }
    void SetThumbSize(int value);

    // Number of soft passes: Round(PinselSize / 2 x PinselGrad); 0 for a negative or
    // non-finite gradient.
    int BorderWidth() const;

    // Fills the closed polygon (16.16 fixed point, image coordinates) into the stroke raster with
    // the soft rim and returns its bounding rectangle (left and top rounded down, right and bottom
    // up). Only that rectangle of the raster is cleared to white and drawn. An empty polygon gives
    // (0, 0, 0, 0) and leaves the raster as it is.
    TRect ErstelleMaske(const TArrayOfFixedPoint& PolygonPts);

    TNotifyEvent OnChange;

private:
    // Stores a different value and rebuilds stamp and preview.
    template <class T> void Change(T& field, T value);
    void Rebuild();
    void BuildStamp(Bitmap32& b, int side) const;

    Bitmap32 FBmpPolygMask;
    Bitmap32 FBmpPinselMask;
    Bitmap32* FBmpThumb;
    int FPinselSize = 50;
    int FThumbSize = 32;
    float FPinselGrad = 0;
    float FPinselTran = 0;
    TPinselForm FPinselForm = tpf_Rund;
};

// The soft fill shared by stamps and stroke rasters: borderWidth + 1 closed outlines from white to
// black, each half a pixel inside the previous one (fewer when the shape runs out), then the
// remaining inside in black (non-zero rule) with a black outline. Draws through r, so r's clip
// rectangle limits it.
void SoftFillPolygon(TRasteriser& r, const TArrayOfFloatPoint& poly, int borderWidth);

// The same soft fill split in two: the outlines of all passes (computed once), then painting
// them, so several row bands can paint one computed fill.
struct TSoftFill {
    std::vector<std::pair<TArrayOfArrayOfFloatPoint, TColor32>> Outlines; // grey passes in order
    TArrayOfArrayOfFloatPoint Core;                                       // filled black last
};
TSoftFill SoftFillPasses(const TArrayOfFloatPoint& poly, int borderWidth);
void PaintSoftFill(TRasteriser& r, const TSoftFill& fill);
// Paints a computed soft fill over area of target, in row bands on the shared pool.
void PaintSoftFillInBands(Bitmap32& target, const TRect& area, const TSoftFill& fill);

// The round stamp's outline: a circle around (cx, cy) with trunc(pi / arccos(r / (r + 0.125)))
// vertices, so its chords stay within 1/8 pixel of the arc.
TArrayOfFloatPoint CirclePolygon(double cx, double cy, double radius);
