/*
 * Turns image-view mouse, depth-strip and key events into tool actions. Each event converts the
 * view position to a depth-map position through the viewport. A press picks a tool through handle
 * hits, digit keys or a temporary hand, then PressByTool acts on the active tool. Moves go through
 * MoveByUsage, keyed by the mouse usage the press set, and releases go through ReleaseByTool,
 * which restores the tool and usage. The press position, the last move position and the
 * temporary-hand fields are shared across the three phases. Most paths end in RefreshCursor.
 */
#include "editor/ToolDispatch.h"

#include "base/Rounding.h"
#include "editor/DataModuleMain.h"
#include "editor/MaskTools.h"
#include "editor/PanelEditing.h"
#include "editor/PointerStatus.h"
#include "editor/ToolActions.h"
#include "editor/ToolLayers.h"
#include "model/TiefeAtPoint.h"

#include <QAction>

#include <cmath>

namespace {

// Point k's move usage is muse_MP1_Move + k - 1. This test and the offsets used below rely on the
// eight move usages being consecutive.
bool IsMPMoveUsage(TMouseUsage u) {
    return u >= muse_MP1_Move && u <= muse_MP8_Move;
}

// The view position as a depth-map position; positions far off the picture stay finite.
TFloatPoint ImagePos(const QPointF& view, const TViewport& viewport) {
    const QPointF p = viewport.ToImage(view);
    // A non-finite coordinate becomes 0, and a finite one is clamped so that the float conversion
    // stays finite. For example, 5e12 becomes 1e9.
    const auto finite = [](double v) { return std::isfinite(v) ? Clamp(v, -1.0e9, 1.0e9) : 0.0; };
    return TFloatPoint{float(finite(p.x())), float(finite(p.y()))};
}

} // namespace

// The members are built in declaration order. FLayers needs FPaintTools' geometry and FMaskTools
// needs FLayers' line, so each is built after what it uses.
TToolDispatch::TToolDispatch(TDataModuleMain& dm)
    : FDm(dm), FStates(dm), FPicking(dm), FPaintTools(dm, FStates),
      FLayers(std::make_unique<TToolLayers>(dm, FPaintTools.Geometry())),
      FMaskTools(std::make_unique<TMaskTools>(dm, FStates, FLayers->Line())),
      FToolActions(std::make_unique<TToolActions>(dm, *this)) {
    // The state machine's cursor changes come back here to redraw the pen and the pointer shape.
    // Each UpdateActions pass also updates the layers.
    FStates.OnCursorChanged = [this] { RefreshCursor(); };
    FUpdateStep = FDm.AddUpdateActionsStep([this] { FLayers->Update(); });
}

TToolDispatch::~TToolDispatch() = default;

void TToolDispatch::BindPanelEditing(TPanelEditing& panel) {
    FPanel = &panel;
    // Whenever the panel's planes change, the corner handles follow its handle plane and the
    // actions are updated.
    FPanelListener = panel.OnEbenen.Add([this] {
        FLayers->SetHandleEbene(FPanel->HandleEbene());
        FDm.UpdateActions();
    });
    FLayers->OnHandleMouseOver = [this](TEbenenPunkt p, bool over) {
        FPanel->SetHandleMouseOver(p, over);
    };
    // Seeds the handles with the panel's current plane without waiting for the first OnEbenen
    // notification.
    FLayers->SetHandleEbene(panel.HandleEbene());
}

TToolMouse TToolDispatch::ToTool(const TImageMouse& e, const TViewport& viewport) const {
    // Only the position is converted; the view position, buttons and modifiers pass through
    // unchanged.
    return TToolMouse{ImagePos(e.Pos, viewport), e.Pos, e.Button, e.Buttons, e.Modifiers};
}

// ---- status -----------------------------------------------------------------------------------

TMouseStatus TToolDispatch::MouseStatusAt(TFloatPoint p) const {
    // The labels are always filled. Colours and depth are filled only when the position lies on
    // the picture, so off it they keep their defaults.
    const TPointerStatus status =
        PointerStatusAt(FDm.Tiefenmap(), FDm.Monobild(), QPointF(p.X, p.Y));
    TMouseStatus s;
    s.Maus = status.LabelMaus;
    s.Farbe = status.LabelFarbe;
    if (status.OnImage) {
        s.TiefeColor = status.DepthColour;
        s.BildColor = status.MonoColour;
        s.Tiefe = status.Depth;
    }
    return s;
}

void TToolDispatch::ImageMouseLeave() {
    // (-1, -1) lies off the picture, so the status shows only the labels.
    FDm.Host().SetMouseStatus(MouseStatusAt(TFloatPoint{-1, -1}));
}

void TToolDispatch::ImageMouseWheel() {
    RefreshCursor();
}

void TToolDispatch::PinselDataChanged() {
    FLayers->PinselDataChanged();
    RefreshCursor();
}

void TToolDispatch::ToolDataChanged() {
    FLayers->ToolDataChanged();
    FStates.UpdateMouseUsageTiefe();
}

void TToolDispatch::ListsReplacing() {
    // The handles and the outlines drop their references to the lists' planes before those lists
    // are replaced.
    FLayers->SetHandleEbene(nullptr);
    FLayers->Line().Planes().Release();
}

void TToolDispatch::RefreshCursor() {
    TLayerLine& line = FLayers->Line();
    // The line ends are pushed before Update so that the layers redraw with the current ends. The
    // pointer shape follows the usage and the effective mask edit mode.
    line.SetPos1(FPaintTools.LinePos1());
    line.SetPos2(FPaintTools.LinePos2());
    FLayers->Update();
    FLayers->UpdatePen(FDm.MouseUsage(), FPaintTools.PenPos(), FMaskTools->PenHidden());
    FDm.Host().SetViewCursor(FDm.MouseUsage(), FDm.MaskOperations().EffectiveMaskEditModus());
}

// ---- handles ----------------------------------------------------------------------------------

int TToolDispatch::PointHandleAt(const QPointF& view, const TViewport& viewport) const {
    return FLayers->PointHandleAt(view, viewport);
}

int TToolDispatch::PlaneHandleAt(const QPointF& view, const TViewport& viewport) const {
    return FLayers->PlaneHandleAt(view, viewport);
}

// ---- press ------------------------------------------------------------------------------------

bool TToolDispatch::IsIdleUsage() const {
    // Idle means waiting for a press rather than being in the middle of a drag. The brush, for
    // example, is idle in muse_PinselMove but not in muse_PinselSize. The measuring, line and
    // edge-filler tools are idle in any usage. The pipette never is, so a middle press never pans
    // with it.
    const TMouseUsage u = FDm.MouseUsage();
    switch (FDm.AktTool()) {
    case ttool_Messen:
    case ttool_Linie:
    case ttool_EdgefillersL_:
    case ttool_EdgefillersLR:
    case ttool_Edgefillers_R:
        return true;
    case ttool_Pinsel:
        return u == muse_PinselMove;
    case ttool_Ebene:
        return u == muse_Punkt;
    case ttool_MaskierePolygon:
        return u == muse_None || u == muse_MaskePolygon;
    case ttool_MaskierePinsel:
        return u == muse_MaskePinselMove || u == muse_MaskePinsel;
    case ttool_MaskiereLinie:
        return u == muse_MaskeLinieMove || u == muse_MaskeLinie;
    case ttool_MaskiereMagnet:
        return u == muse_None || u == muse_MaskeMagnetMove;
    case ttool_Pipette:
        return false;
    default: // hand, frame, wand, fill
        return u == muse_None;
    }
}

bool TToolDispatch::StartTemporaryHand(const TToolMouse& m) {
    // The middle flag may come from the button that caused the event or from the buttons held.
    if (!(m.Middle() || m.Buttons.testFlag(Qt::MiddleButton)) || !IsIdleUsage())
        return false;
    FMiddlePan = true;
    // With the hand already active, a middle press just pans. FTemporaryHand stays false, and the
    // release returns the hand to muse_None.
    FTemporaryHand = FDm.AktTool() != ttool_Hand;
    if (FTemporaryHand) {
        // The hand keeps the tool it replaced in the saved fields; what they held before (the
        // tool a plane edit returns to) comes back when the hand hands back.
        FHandSavedTool = FDm.SavedTool();
        FHandSavedUsage = FDm.SavedMouseUsage();
        FStates.SetAktTool(ttool_Hand);
    }
    FStates.SetMouseUsage(muse_ViewMove);
    return true;
}

int TToolDispatch::MovePointByKey(const TToolMouse& m) {
    // Keys are checked from 1 upwards, and the first held, unlocked point wins. With keys 3 and 5
    // held, point 3 moves and 3 is returned.
    for (int k = 1; k <= MessPunktCount; ++k) {
        TMesspunktData* p = FDm.MesspunktList().GetMesspunkt(k - 1);
        if (!FDm.Key1_8Pressed(k) || p->EditLocked())
            continue;
        // The move is queued with the depth under the pointer; the painting engine carries it out
        // later.
        FDm.PinselDraw().AddMPMove(TMessPunkt(k - 1), m.P, FPicking.TiefeAt(m.P));
        p->SetVisible(true);
        FStates.SetMouseUsage(TMouseUsage(muse_MP1_Move + k - 1));
        FStates.SetAktTool(ttool_Messen);
        return k;
    }
    return 0;
}

void TToolDispatch::ImageMouseDown(const TImageMouse& e, const TViewport& viewport) {
    // Without a pair (none opened, or one refused) no tool has anything to act on, and a press
    // must not mark a change that a save would then write over a file.
    if (FDm.IsGlobalLock())
        return;
    FViewport = viewport;
    const TToolMouse m = ToTool(e, viewport);
    // Indexed by the tool that was active before any handle hit below changes it.
    FCursorDownPos[std::size_t(FDm.AktTool())] = m.P;
    FCursorDownPosView = e.Pos;
    FViewMove = e.Pos;
    FCursorMovePos = m.P;
    FDm.Host().SetMouseStatus(MouseStatusAt(m.P));
    // A press with left and middle together still updates the positions and the status, then
    // stops.
    if (m.Buttons.testFlag(Qt::LeftButton) && m.Buttons.testFlag(Qt::MiddleButton))
        return;
    if (StartTemporaryHand(m))
        return;

    // A measurement-point handle wins. Plane handles are hit-tested only when no point is under
    // the pointer; otherwise plane is -1.
    int point = PointHandleAt(e.Pos, viewport);
    const int plane = point ? -1 : PlaneHandleAt(e.Pos, viewport);
    if (point) {
        FStates.SetAktTool(ttool_Messen);
    } else if (plane >= 0) {
        FStates.SetAktTool(ttool_Ebene);
        // In the tool edit view, a press on a plane handle also starts the plane edit, if that
        // action is enabled.
        QAction* edit = FDm.Action(QStringLiteral("ActionEbeneAdjust_3_Edit"));
        if (FDm.ToolEditView() == tev_Tool && edit->isEnabled())
            edit->trigger();
    }
    // A digit-key move replaces the handle hit, so the measuring-tool case below grabs the keyed
    // point.
    if (m.Left())
        if (const int k = MovePointByKey(m))
            point = k;
    PressByTool(m, point, plane);
    RefreshCursor();
}

void TToolDispatch::PressByTool(const TToolMouse& m, int pointHandle, int planeHandle) {
    // A resize needs the left button together with the modifier that TToolMouse::Resize tests.
    const bool resize = m.Left() && m.Resize();
    switch (FDm.AktTool()) {
    case ttool_Hand:
        if (m.Left()) {
            FMiddlePan = false;
            FStates.SetMouseUsage(muse_ViewMove);
        }
        break;
    case ttool_Messen:
        // Handle k (1 .. 8) selects move usage muse_MP1_Move + k - 1.
        if (m.Left() && pointHandle)
            FStates.SetMouseUsage(TMouseUsage(muse_MP1_Move + pointHandle - 1));
        break;
    case ttool_Pinsel:
        if (resize)
            FStates.SetMouseUsage(muse_PinselSize);
        else
            FPaintTools.PressPinsel(m);
        break;
    case ttool_Linie:
        if (resize)
            FStates.SetMouseUsage(muse_PinselSize);
        else
            FPaintTools.PressLinie(m);
        break;
    case ttool_Ebene:
        if (m.Left() && planeHandle >= 0)
            FStates.SetMouseUsage(TMouseUsage(muse_Punkt_A + planeHandle));
        break;
    case ttool_Pipette:
        if (m.Left())
            FPicking.Pick(FPicking.TiefeAt(m.P));
        break;
    case ttool_EdgefillersL_:
    case ttool_EdgefillersLR:
    case ttool_Edgefillers_R:
        if (resize)
            FStates.SetMouseUsage(muse_EdgeFillersSize);
        else
            FPaintTools.PressEdgefiller(m);
        break;
    case ttool_MaskierePinsel:
    case ttool_MaskiereLinie:
        if (resize)
            FStates.SetMouseUsage(muse_PinselSize);
        else
            FMaskTools->Press(m);
        break;
    default:
        // Tools not listed reach the mask tools only when IsMaskTool accepts them; any other tool
        // ignores the press.
        if (IsMaskTool(FDm.AktTool()))
            FMaskTools->Press(m);
        break;
    }
}

// ---- move -------------------------------------------------------------------------------------

void TToolDispatch::ImageMouseMove(const TImageMouse& e, const TViewport& viewport) {
    FViewport = viewport;
    const TToolMouse m = ToTool(e, viewport);
    FDm.Host().SetMouseStatus(MouseStatusAt(m.P));
    // Pointer-over of the handles (labels, highlights).
    FLayers->PointHandleAt(e.Pos, viewport);
    FLayers->PlaneHandleAt(e.Pos, viewport);
    // Runs before FViewMove is overwritten, because the scroll and size deltas need the previous
    // view position.
    MoveByUsage(m);
    FViewMove = e.Pos;
    FCursorMovePos = m.P;
    RefreshCursor();
}

void TToolDispatch::MoveByUsage(const TToolMouse& m) {
    const TMouseUsage usage = FDm.MouseUsage();
    // up is positive when the pointer moves up. Moving from y 200 to y 190 gives +10, and the pen
    // grows by 10.
    const int up = Round(FViewMove.y() - m.View.y());
    switch (usage) {
    case muse_ViewMove:
        FDm.Host().ScrollView(m.View - FViewMove);
        break;
    case muse_PinselSize:
        FDm.PinselData().SetSize(FDm.PinselData().Size() + up);
        break;
    case muse_EdgeFillersSize:
        FDm.EdgefillersData().SetSize(FDm.EdgefillersData().Size() + up);
        break;
    case muse_Punkt_A:
    case muse_Punkt_B:
    case muse_Punkt_C:
        // usage - muse_Punkt_A picks handle 0 .. 2. A handle without a plane ignores the drag.
        if (TLayerEbeneAnfasser& handle = FLayers->EbeneAnfasser(usage - muse_Punkt_A);
            handle.EbeneData()) {
            handle.MoveTo(m.P, FPicking.TiefeAt(m.P));
            FDm.PinselDraw().AddTiefenUpdate(usage, false);
        }
        break;
    default:
        if (IsMPMoveUsage(usage)) {
            // A point follows the drag only while the left button is held.
            if (m.LeftHeld())
                FDm.PinselDraw().AddMPMove(TMessPunkt(usage - muse_MP1_Move), m.P,
                                           FPicking.TiefeAt(m.P));
        } else if (usage >= muse_MaskeRahmen && usage <= muse_MaskeFillBereich) {
            // The brush cursor follows the pointer in every mask usage.
            FPaintTools.SetPenPos(m.P);
            FMaskTools->Move(m, FViewport.Scale);
        } else {
            FPaintTools.Move(m);
        }
        break;
    }
}

// ---- release ----------------------------------------------------------------------------------

void TToolDispatch::ImageMouseUp(const TImageMouse& e, const TViewport& viewport) {
    FViewport = viewport;
    const TToolMouse m = ToTool(e, viewport);
    // Releases of other buttons are ignored and leave the cursor as it is.
    if (!(m.Left() || m.Right() || m.Middle()))
        return;
    ReleaseByTool(m);
    RefreshCursor();
}

void TToolDispatch::PutPointerBack() {
    // FViewMove is set to the same point, so the next move does not read the jump back as a size
    // delta.
    FDm.Host().SetPointerPos(FCursorDownPosView);
    FViewMove = FCursorDownPosView;
}

void TToolDispatch::ReleaseByTool(const TToolMouse& m) {
    const TMouseUsage usage = FDm.MouseUsage();
    // Only a middle release ends a middle pan. A left release with the hand falls through to the
    // switch below.
    if (usage == muse_ViewMove && m.Middle() && FMiddlePan) {
        FMiddlePan = false;
        if (FTemporaryHand) {
            FTemporaryHand = false;
            // The saved fields hold the tool and usage the hand replaced, and these are restored.
            // The saved fields then get back what they held before the hand took over.
            const TToolTypes tool = FDm.SavedTool();
            const TMouseUsage back = FDm.SavedMouseUsage();
            FStates.SetAktTool(tool);
            FStates.UpdateToolMouseUsage(back);
            FDm.SetSavedTool(FHandSavedTool);
            FDm.SetSavedMouseUsage(FHandSavedUsage);
        } else {
            FStates.SetMouseUsage(muse_None);
        }
        return;
    }
    if (usage == muse_PinselSize || usage == muse_EdgeFillersSize) {
        PutPointerBack();
        // After a size drag the brush returns to its move usage; the other tools return to their
        // saved usage.
        if (FDm.AktTool() == ttool_Pinsel)
            FStates.SetMouseUsage(muse_PinselMove);
        else
            FStates.UpdateToolMouseUsage(FDm.SavedMouseUsage());
        return;
    }
    TPinselDraw& engine = FDm.PinselDraw();
    switch (FDm.AktTool()) {
    case ttool_Hand:
        if (!FMiddlePan)
            FStates.SetMouseUsage(muse_None);
        break;
    case ttool_Messen:
        ReleaseMesspunkt(m);
        break;
    case ttool_Pinsel:
        FPaintTools.ReleasePinsel();
        break;
    case ttool_Ebene:
        // A plane-handle release refreshes the preview, queues a depth update for the dragged
        // corner and returns to muse_Punkt.
        engine.AddPreview(&FDm.PreviewMaker(), false, false);
        engine.AddTiefenUpdate(usage, false);
        FStates.SetMouseUsage(muse_Punkt);
        break;
    case ttool_Pipette:
        engine.AddPreview(&FDm.PreviewMaker(), false, false);
        break;
    case ttool_EdgefillersL_:
    case ttool_EdgefillersLR:
    case ttool_Edgefillers_R:
        FPaintTools.ReleaseEdgefiller();
        break;
    default:
        if (IsMaskTool(FDm.AktTool()))
            FMaskTools->Release(m);
        break;
    }
}

void TToolDispatch::ReleaseMesspunkt(const TToolMouse& m) {
    const TMouseUsage usage = FDm.MouseUsage();
    if (!IsMPMoveUsage(usage))
        return;
    // The drag's queued moves go first, so the point ends where it was released.
    FDm.WorkOffQueue();
    const int k = usage - muse_MP1_Move;
    TMesspunktData* p = FDm.MesspunktList().GetMesspunkt(k);
    // The point takes the depth under the release position and that position.
    p->SetTiefe(std::uint8_t(FPicking.TiefeAt(m.P)));
    p->SetPosition(m.P);
    // A new history entry followed by a write makes the whole drag one undo step.
    FDm.History().Execute(hstact_NewEntry);
    FDm.History().Execute(hstact_WriteHist);
    FDm.PinselDraw().AddPreview(&FDm.PreviewMaker(), false, false);
    FDm.PinselDraw().AddTiefenUpdate(usage, false);
    // k is 0-based here, unlike in MovePointByKey, so the point returns to its own muse_MP1 + k
    // usage.
    FStates.SetMouseUsage(TMouseUsage(muse_MP1 + k));
}

// ---- depth strip and keys ---------------------------------------------------------------------

void TToolDispatch::ImageTiefeMouseDown(Qt::MouseButton button, double y) {
    if (button != Qt::LeftButton)
        return;
    // The y position is mapped to a depth in the strip's column, and the pipette target takes that
    // depth.
    FPicking.Pick(TDepthPicking::StripTiefeAt(TDepthPicking::StripColumn(), y));
}

void TToolDispatch::ImageTiefeMouseUp(Qt::MouseButton button) {
    // No preview is queued while the global lock is set.
    if (button == Qt::LeftButton && !FDm.IsGlobalLock())
        FDm.PinselDraw().AddPreview(&FDm.PreviewMaker(), false, false);
}

// Over the depth strip the plane panel highlights the point the pipette picks for.
void TToolDispatch::ImageTiefeMouseEnter() {
    FDm.SetCursorAufImageTiefe(true);
    FDm.UpdateActions();
}

void TToolDispatch::ImageTiefeMouseLeave() {
    FDm.SetCursorAufImageTiefe(false);
    FDm.UpdateActions();
}

bool TToolDispatch::KeyDown(int key) {
    return Key(key, true);
}

bool TToolDispatch::KeyUp(int key) {
    return Key(key, false);
}

bool TToolDispatch::Key(int key, bool down) {
    if (key == Qt::Key_Alt) {
        // Acts only when the Alt state really changes, so repeated down events refresh nothing;
        // the key is still consumed.
        if (FDm.KeyAltPressed() != down) {
            FDm.SetKeyAltPressed(down);
            FDm.UpdateActions();
            RefreshCursor();
        }
        return true;
    }
    if (key >= Qt::Key_1 && key <= Qt::Key_8)
        FDm.SetKey1_8Pressed(key - Qt::Key_0, down);
    return false;
}
