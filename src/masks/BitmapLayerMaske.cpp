/*
 * Keeps the working polygon set and its raster in step. Each change to the set ends in
 * UpdateMaskBitmap, which refills the raster band by band on the band pool, paints the outline and
 * the even-odd fill, then fires OnRedraw. Nested BeginUpdate and EndUpdate calls hold redraws
 * back, only marking one as pending until the outermost EndUpdate.
 */
#include "masks/BitmapLayerMaske.h"

#include "base/BandPool.h"
#include "base/Rasteriser.h"

#include <algorithm>
#include <stdexcept>

TBitmapLayerMaske::TBitmapLayerMaske(TBandPool* pool) : FPool(pool) {}

void TBitmapLayerMaske::RunBands(const std::function<void(const TBand&)>& work) {
    // Without a pool given at construction, the shared pool is used.
    TBandPool& pool = FPool ? *FPool : TBandPool::Shared();
    if (!pool.Run(FBitmap.Height(), work))
        throw std::runtime_error("mask raster: " + pool.LastError());
}

void TBitmapLayerMaske::SetBitMap(const Bitmap32& aBitmap) {
    FBitmap.SetSize(aBitmap.Width(), aBitmap.Height(), clBackground);
    FLocation = aBitmap.BoundsRect();
    FBitmap.SetDrawMode(TDrawMode::dmBlend);
    FBitmap.SetMasterAlpha(LayerOpacity);
    UpdateMaskBitmap();
}

void TBitmapLayerMaske::SetPolys(const TArrayOfArrayOfFloatPoint& value) {
    FPolys = value;
    UpdateMaskBitmap();
}

void TBitmapLayerMaske::AddPolygon(const TArrayOfFloatPoint& pts) {
    AddPolyPolygon(TArrayOfArrayOfFloatPoint{pts});
}

void TBitmapLayerMaske::AddPolyPolygon(const TArrayOfArrayOfFloatPoint& pts) {
    // An empty working set takes the new shape as it is, whatever FClipType holds.
    if (FPolys.empty())
        FPolys = pts;
    else
        FPolys = ClipPolygons(FPolys, pts, FClipType);
    UpdateMaskBitmap();
}

void TBitmapLayerMaske::FillBackground(const TBand& band) {
    // Treats rows Begin to End - 1 as one contiguous run of pixels. An empty band writes nothing.
    if (band.End > band.Begin)
        std::fill(FBitmap.Row(band.Begin), FBitmap.Row(band.End - 1) + FBitmap.Width(),
                  clBackground);
}

void TBitmapLayerMaske::EndUpdate() {
    // An EndUpdate with no open update does nothing. The redraw happens only at the outermost
    // call, and only if one is pending.
    if (FUpdateCount > 0 && --FUpdateCount == 0 && FRedrawPending)
        UpdateMaskBitmap();
}

void TBitmapLayerMaske::Clear() {
    FPolys.clear();
    // During an update, Clear only marks a redraw. At EndUpdate, the now empty set is painted,
    // which gives the same background.
    if (FUpdateCount > 0) {
        FRedrawPending = true;
        return;
    }
    RunBands([this](const TBand& band) { FillBackground(band); });
    FBitmap.Changed();
    OnRedraw(this);
}

void TBitmapLayerMaske::UpdateMaskBitmap() {
    if (FUpdateCount > 0) {
        FRedrawPending = true;
        return;
    }
    FRedrawPending = false;
    // An unsized raster skips all raster work but still fires OnRedraw.
    if (!FBitmap.Empty()) {
        // The outline is stroked once for all bands, and each band paints only the pieces
        // reaching each tile: a selection can hold thousands of small polygons.
        const TStrokeStyle style; // 1 pixel, miter joins with limit 4, butt ends
        const int width = FBitmap.Width(), height = FBitmap.Height();
        const TTiledPath outline = OutlineTiles(FPolys, style, width, height);
        const TTiledPath fill = PolygonTiles(FPolys, TFillRule::frEvenOdd, width, height);
        RunBands([&](const TBand& band) {
            FillBackground(band);
            // An empty set leaves only the background.
            if (FPolys.empty() || band.End <= band.Begin)
                return;
            TRasteriser r(FBitmap, band.Begin, band.End);
            r.FillTiles(outline, clCover);
            r.FillTiles(fill, clCover);
        });
        FBitmap.Changed();
    }
    OnRedraw(this);
}

TArrayOfFloatPoint TBitmapLayerMaske::RasterRectPolygon() const {
    return RectPolygon(0, 0, float(FBitmap.Width()), float(FBitmap.Height()));
}
