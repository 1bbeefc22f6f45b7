/*
 * Turns mouse events into edge-filler stamps, and the geometry is re-snapped on each event. Press
 * registers the depth-map history participant, starts drawing and seeds the two running averages.
 * Move adds samples and queues a stamp each time the pen moves more than a quarter of its size,
 * and Release closes the undo step. FUsage switches between the idle and the drawing usage, and
 * only the drawing one lets QueueStamp choose a mode.
 */
#include "paint/EdgefillerStroke.h"

#include "history/DatenHistEntryBmp.h"
#include "masks/BitmapLayerMaske.h"
#include "masks/MaskenList.h"
#include "paint/DepthPaintContext.h"
#include "paint/EdgefillerGeometry.h"
#include "paint/PinselDraw.h"

#include <cmath>

TMouseUsage EdgefillerDrawUsage(TMouseUsage idle) {
    switch (idle) {
    case muse_EdgefillersL_:
        return muse_EdgefillersL_Draw;
    case muse_EdgefillersLR:
        return muse_EdgefillersLRDraw;
    case muse_Edgefillers_R:
        return muse_Edgefillers_RDraw;
    default:
        return idle;
    }
}

TMouseUsage EdgefillerIdleUsage(TMouseUsage draw) {
    switch (draw) {
    case muse_EdgefillersL_Draw:
        return muse_EdgefillersL_;
    case muse_EdgefillersLRDraw:
        return muse_EdgefillersLR;
    case muse_Edgefillers_RDraw:
        return muse_Edgefillers_R;
    default:
        return draw;
    }
}

TEdgefillerStroke::TEdgefillerStroke(TDepthPaintContext& context, TEdgefillerGeometry& geometry)
    : FContext(context), FGeometry(geometry) {}

void TEdgefillerStroke::SetIdleUsage(TMouseUsage idle) {
    FIdleUsage = EdgefillerIdleUsage(idle);
    FUsage = FIdleUsage;
}

bool TEdgefillerStroke::IsDrawing() const {
    return FUsage == muse_EdgefillersL_Draw || FUsage == muse_EdgefillersLRDraw ||
           FUsage == muse_Edgefillers_RDraw;
}

// Without an overlay mask, the empty outline and raster make Update put every point at p with no
// valid sample, so QueueStamp finds no mode.
void TEdgefillerStroke::UpdateGeometry(TFloatPoint p) {
    static const TArrayOfArrayOfFloatPoint noOutline;
    static const Bitmap32 noRaster;
    const TBitmapLayerMaske* overlay = FContext.OverlayMask;
    FGeometry.Update(p, overlay ? overlay->Polys() : noOutline,
                     overlay ? overlay->Bitmap() : noRaster);
}

void TEdgefillerStroke::Hover(TFloatPoint p) {
    if (!IsDrawing())
        UpdateGeometry(p);
}

// The history participant is added before BeginDraw and before any stamp is queued. FUsage becomes
// the drawing usage before QueueStamp, which yields muse_Unknown for idle usages.
void TEdgefillerStroke::Press(TFloatPoint p) {
    UpdateGeometry(p);
    if (FContext.Engine && FContext.HistBmp)
        FContext.Engine->AddHistory(FContext.HistBmp);
    FUsage = EdgefillerDrawUsage(FIdleUsage);
    FLastStampPos = FGeometry.Position();
    if (FContext.Engine)
        FContext.Engine->BeginDraw();
    FEdgeFillerTiefeAVInnen.Clear();
    FEdgeFillerTiefeAVAussn.Clear();
    // The seed samples are read from the current depth map whatever their valid flags say. An
    // invalid sample point sits at the snapped position.
    if (FContext.TiefenMap) {
        FEdgeFillerTiefeAVInnen.AddValue(
            RedOf(FGeometry.GetEdgefillersTMValue(efn_WnkHlbInnen, *FContext.TiefenMap)));
        FEdgeFillerTiefeAVAussn.AddValue(
            RedOf(FGeometry.GetEdgefillersTMValue(efn_WnkHlbAussn, *FContext.TiefenMap)));
    }
    QueueStamp();
    FContext.TMapChanged();
}

void TEdgefillerStroke::Move(TFloatPoint p) {
    if (!IsDrawing()) {
        Hover(p);
        return;
    }
    UpdateGeometry(p);
    const TFloatPoint pos = FGeometry.Position();
    const double dx = double(pos.X) - FLastStampPos.X, dy = double(pos.Y) - FLastStampPos.Y;
    const double distance = std::sqrt(dx * dx + dy * dy);
    const double size = FGeometry.EdgefillersSize();
    // Example with size 20: a pen move of more than 5 pixels queues a stamp, and one of more than
    // 20 first restarts both averages. With a size of 0, every move that changes the position
    // restarts the averages and stamps.
    if (distance > size) {
        FEdgeFillerTiefeAVInnen.Clear();
        FEdgeFillerTiefeAVAussn.Clear();
    }
    if (distance > size / 4) {
        FLastStampPos = pos;
        // Samples come from the depth map as it was before the stroke, so the stroke does not
        // feed on its own paint.
        const Bitmap32* before = FContext.HistBmp && !FContext.HistBmp->BitMapBefor().Empty()
                                     ? &FContext.HistBmp->BitMapBefor()
                                     : FContext.TiefenMap;
        if (before) {
            if (FGeometry.IsEdgefillersValid(efn_WnkHlbInnen))
                FEdgeFillerTiefeAVInnen.AddValue(
                    RedOf(FGeometry.GetEdgefillersTMValue(efn_WnkHlbInnen, *before)));
            if (FGeometry.IsEdgefillersValid(efn_WnkHlbAussn))
                FEdgeFillerTiefeAVAussn.AddValue(
                    RedOf(FGeometry.GetEdgefillersTMValue(efn_WnkHlbAussn, *before)));
        }
        QueueStamp();
    }
    // Marked on every drawing move, even when no stamp was queued.
    FContext.TMapChanged();
}

void TEdgefillerStroke::Release() {
    if (!IsDrawing())
        return;
    if (FContext.Engine) {
        FContext.Engine->AddHistory(qrt_HistoryNewEntry);
        FContext.Engine->AddPreview(FContext.Preview, true, false);
    }
    FUsage = FIdleUsage;
}

void TEdgefillerStroke::QueueStamp() {
    const TMouseUsage mode =
        SelectEdgefillerModus(FUsage, FGeometry.IsEdgefillersValid(efn_WnkHlbInnen),
                              FGeometry.IsEdgefillersValid(efn_WnkHlbAussn));
    if (mode == muse_Unknown || !FContext.Engine)
        return;
    // Without a mask list, edge smoothing is on.
    const bool smoothing =
        FContext.MaskenList ? FContext.MaskenList->Item()->FillEdgeSoothing() : true;
    FContext.Engine->AddDrawEdgeFillers(FGeometry.CursorArea(), FContext.IsMaskeAktiv(), smoothing,
                                        FEdgeFillerTiefeAVInnen.GetAVAsColor(),
                                        FEdgeFillerTiefeAVAussn.GetAVAsColor(), mode);
}
