/*
 * Turns presses and moves of the brush, line and edge-filler tools into jobs for the paint engine.
 * The mouse usage, set through FStates, decides how Move treats the pointer; FPenPos,
 * FLastStampPos and the two line points carry position between calls. The brush queues spaced
 * stamps between a history save and a closing history entry with preview; the line queues one such
 * block per segment; the edge fillers are handed to FStroke, which shares FGeometry.
 */
#include "editor/PaintTools.h"

#include "base/Rounding.h"
#include "editor/DataModuleMain.h"
#include "editor/ToolStateMachine.h"

#include <cmath>

namespace {

// Infinite or NaN coordinates become 0, and the clamp keeps Round in int range: 3e9 becomes 1e9.
int SafeRound(double v) {
    return std::isfinite(v) ? Round(Clamp(v, -1.0e9, 1.0e9)) : 0;
}

double Distance(TFloatPoint a, TFloatPoint b) {
    return std::hypot(double(a.X) - b.X, double(a.Y) - b.Y);
}

TMouseUsage EdgefillerIdleOf(TToolTypes tool) {
    switch (tool) {
    case ttool_EdgefillersL_:
        return muse_EdgefillersL_;
    case ttool_Edgefillers_R:
        return muse_Edgefillers_R;
    default:
        return muse_EdgefillersLR;
    }
}

} // namespace

// FGeometry is declared before FStroke, so it is built before FStroke takes it; that order of the
// members must stay.
TPaintTools::TPaintTools(TDataModuleMain& dm, TToolStateMachine& states)
    : FDm(dm), FStates(states), FStroke(dm.PaintContext(), FGeometry) {}

// With size 10 at (100, 100) the half is 5, giving the rectangle 95, 95, 105, 105.
TRect TPaintTools::PenArea() const {
    const double half = FDm.PinselData().Size() / 2.0;
    return TRect{SafeRound(FPenPos.X - half), SafeRound(FPenPos.Y - half),
                 SafeRound(FPenPos.X + half), SafeRound(FPenPos.Y + half)};
}

bool TPaintTools::MaskEdgeSmoothing() const {
    return FDm.MaskenList().Item()->FillEdgeSoothing();
}

void TPaintTools::QueueStamp() {
    // Each stamp carries the mask state and edge smoothing as they are when it is queued.
    FDm.PinselDraw().AddDraw(PenArea(), FDm.MaskeAktiv(), MaskEdgeSmoothing());
    FDm.SetChangedTMap(chgst_TMap);
}

void TPaintTools::ClearStatus() {
    FDm.StatusBitmap().Clear(0);
    FDm.StatusBitmap().Changed();
}

void TPaintTools::SyncEdgefiller() {
    FGeometry.SetEdgefillersSize(FDm.EdgefillersData().Size());
    // The size is always synced; the idle usage only outside a stroke, so a running stroke keeps
    // its state.
    if (IsEdgefillerTool(FDm.AktTool()) && !FStroke.IsDrawing())
        FStroke.SetIdleUsage(EdgefillerIdleOf(FDm.AktTool()));
}

// ---- brush ------------------------------------------------------------------------------------

void TPaintTools::PressPinsel(const TToolMouse& m) {
    if (m.Right()) {
        if (FDm.MouseUsage() == muse_PinselMove)
            ClearStatus();
        return;
    }
    if (!m.Left())
        return;
    FPenPos = m.P;
    TPinselDraw& engine = FDm.PinselDraw();
    // The history save is queued before BeginDraw and the first stamp; ReleasePinsel adds the new
    // entry and the preview.
    engine.AddHistory(&FDm.DatenHistEntryBmp());
    FStates.SetMouseUsage(muse_PinselDraw);
    // Stamp spacing is measured from the press position.
    FLastStampPos = FPenPos;
    engine.BeginDraw();
    QueueStamp();
}

void TPaintTools::ReleasePinsel() {
    if (FDm.MouseUsage() == muse_PinselDraw) {
        FDm.PinselDraw().AddHistory(qrt_HistoryNewEntry);
        FDm.PinselDraw().AddPreview(&FDm.PreviewMaker(), true, false);
    }
    FStates.SetMouseUsage(muse_PinselMove);
}

// ---- line -------------------------------------------------------------------------------------

void TPaintTools::PressLinie(const TToolMouse& m) {
    TPinselDraw& engine = FDm.PinselDraw();
    const TMouseUsage usage = FDm.MouseUsage();
    // A right click ends the chain: the status is cleared only when no segment is pending, and the
    // usage returns to muse_LineMove.
    if (m.Right()) {
        if (usage == muse_LineMove)
            ClearStatus();
        FStates.SetMouseUsage(muse_LineMove);
        return;
    }
    if (!m.Left())
        return;
    FPenPos = m.P;
    FLinePos2 = m.P;
    if (usage == muse_LineMove) {
        engine.AddHistory(&FDm.DatenHistEntryBmp());
        FStates.SetMouseUsage(muse_LineDraw);
        FLinePos1 = m.P;
        engine.BeginDraw();
        FDm.SetChangedTMap(chgst_TMap);
    } else if (usage == muse_LineDraw || usage == muse_LineMove2) {
        engine.AddHistory(&FDm.DatenHistEntryBmp());
        engine.AddLineDraw(FLinePos1, FLinePos2, FDm.MaskeAktiv());
        FLinePos1 = m.P;
        FStates.SetMouseUsage(usage == muse_LineDraw ? muse_LineMove2 : muse_LineDraw);
        engine.AddHistory(qrt_HistoryNewEntry);
        engine.AddPreview(&FDm.PreviewMaker(), true, false);
        FDm.SetChangedTMap(chgst_TMap);
    }
}

// ---- edge fillers -----------------------------------------------------------------------------

void TPaintTools::PressEdgefiller(const TToolMouse& m) {
    if (!m.Left())
        return;
    // Syncing first makes the stroke start with the current size and idle usage.
    SyncEdgefiller();
    FStroke.Press(m.P);
    FLastStampPos = FStroke.LastStampPos();
    FStates.SetMouseUsage(FStroke.Usage());
}

void TPaintTools::ReleaseEdgefiller() {
    // A release without a running stroke is ignored.
    if (!FStroke.IsDrawing())
        return;
    FStroke.Release();
    FStates.SetMouseUsage(FStroke.Usage());
}

// ---- moves ------------------------------------------------------------------------------------

void TPaintTools::Move(const TToolMouse& m) {
    switch (FDm.MouseUsage()) {
    case muse_PinselMove:
    case muse_LineMove:
    case muse_LineDraw:
    case muse_LineMove2:
        FPenPos = m.P;
        FLinePos2 = m.P;
        break;
    case muse_PinselDraw:
        FPenPos = m.P;
        // A stamp follows once the pointer is over a quarter of the brush size from the last one:
        // size 20 stamps after 5 pixels; shorter moves add up, since FLastStampPos stays.
        if (Distance(FPenPos, FLastStampPos) > FDm.PinselData().Size() / 4.0) {
            FLastStampPos = FPenPos;
            QueueStamp();
        }
        break;
    case muse_EdgefillersL_:
    case muse_EdgefillersLR:
    case muse_Edgefillers_R:
        // Syncing on every hover makes a size change show before the next press.
        SyncEdgefiller();
        FStroke.Hover(m.P);
        break;
    case muse_EdgefillersL_Draw:
    case muse_EdgefillersLRDraw:
    case muse_Edgefillers_RDraw:
        FStroke.Move(m.P);
        FLastStampPos = FStroke.LastStampPos();
        break;
    default:
        break;
    }
}
