/*
 * Builds and wires the editing logic. The constructor creates the tool copy, then the plane copy
 * built on it, then the commands built on both. It then hooks up the measurement points, preset
 * changes, actions, close checks and list notices, and the destructor removes each listener again
 * by owner and tag. BindHandles keeps two pointers in step: FSwivelBound, the list plane whose
 * data changes reach the tool copy, and FHandleEbene, the plane the view draws handles for.
 * UpdatePanelActions runs with every action update: it rebinds when the handle plane has moved and
 * recomputes the six highlight flags.
 */
#include "editor/PanelEditing.h"

#include "editor/DataModuleMain.h"
#include "editor/ToolStateMachine.h"
#include "model/EbeneData.h"
#include "model/ToolData.h"

#include <QAction>

namespace {

// Pipette actions that are switched off while the tool copy is not free; the names must match
// those in the action table.
constexpr const char* kPipettes[] = {"ActionToolPipette_Einz",    "ActionToolPipette_Minu",
                                     "ActionToolPipette_Subt",    "ActionToolPipette_Ebene_A",
                                     "ActionToolPipette_Ebene_B", "ActionToolPipette_Ebene_C"};

} // namespace

// Members are built in declaration order: FToolAdjust comes before FEbeneAdjust, which takes it,
// and both come before FCommands, which takes both. Reordering the declarations would hand out
// references to objects not yet built.
TPanelEditing::TPanelEditing(TDataModuleMain& dm)
    : FDm(dm), FToolAdjust(std::make_unique<TToolAdjust>(dm)),
      FEbeneAdjust(std::make_unique<TEbeneAdjust>(dm, *FToolAdjust)),
      FCommands(std::make_unique<TEbeneCommands>(dm, *FToolAdjust, *FEbeneAdjust)) {
    // Each display is bound to the point with the same index; MessPunktCount must not exceed the
    // eight slots of FMesspunkte.
    for (int i = 0; i < MessPunktCount; ++i)
        FMesspunkte[std::size_t(i)] =
            std::make_unique<TMesspunktAnzeige>(*dm.MesspunktList().GetMesspunkt(i));
    // The panel shows the copy's planes: the engine and the plane outlines take them as they
    // are resolved now.
    FToolAdjust->OnEbenenShown = [this] {
        FDm.SetAktToolData(&FToolAdjust->ToolData());
        OnEbenen.Fire();
    };
    // Tag 1: a change in the copy's plane data rebinds the handles and the swivel listener.
    FToolAdjust->ToolData().SetOnEbenenDataChanged(
        TNotifyEvent(this, 1, [this](TObject*) { BindHandles(); }));
    // Another current preset ends the running edit and begins the next.
    dm.ToolList().SetOnItemChange(TNotifyEvent(this, 2, [this](TObject*) {
        // While the tool copy is not initialised, the engine's current tool data is cleared
        // instead of starting an edit.
        if (!FToolAdjust->IsInit()) {
            FDm.SetAktToolData(nullptr);
            return;
        }
        // A null current preset leaves the running edit as it is.
        if (FDm.ToolList().ItemTool()) {
            // er_Ask: a changed copy asks the person before the next preset is taken up.
            FToolAdjust->EditEnd(er_Ask);
            FToolAdjust->EditBeg(FDm.ToolList().ItemTool());
        }
    }));
    ConnectPoints();
    AttachActions();
    // Plane panel first, then the tool panel.
    FSubscriptions.push_back(dm.AddCloseCheck([this] { return FCommands->ClosePlaneEdit(); }));
    FSubscriptions.push_back(dm.AddCloseCheck([this] { return FToolAdjust->FormCloseQuery(); }));
    FSubscriptions.push_back(dm.AddListsReplacingHandler([this] { ListsReplacing(); }));
    FSubscriptions.push_back(dm.AddStateLoadedHandler([this] { StateLoaded(); }));
    // Runs within every action update; see UpdatePanelActions.
    FSubscriptions.push_back(dm.AddUpdateActionsStep([this] { UpdatePanelActions(); }));
}

TPanelEditing::~TPanelEditing() {
    // Cleared first, so no close check or handler can reach the panels while they are torn down.
    // As a member declared before the three unique_ptrs, it would otherwise be destroyed only
    // after them.
    FSubscriptions.clear();
    FDm.ToolList().SetOnItemChange(nullptr);
    if (FSwivelBound)
        FSwivelBound->SetOnDataChanged(nullptr);
    // Tags 1, 2, 3, 10 and 11 + i identify this object's listeners. They must stay distinct,
    // because the removal below finds listeners by owner and tag.
    for (int i = 0; i < MessPunktCount; ++i) {
        TMesspunktData* p = FDm.MesspunktList().GetMesspunkt(i);
        // Listeners are identified by owner and tag; the callable only has to be set.
        p->OnTiefeChangeList().Remove(
            TNotifyTiefeMPChanged(this, 10, [](TObject*, TMessPunkt, int) {}));
        for (TNotifyEventList* list :
             {&p->OnColorChangeList(), &p->OnVisibleChangeList(), &p->OnEditLockedList()})
            list->Remove(TNotifyEvent(this, 11 + std::size_t(i), [](TObject*) {}));
    }
    FToolAdjust->ToolData().SetOnEbenenDataChanged(nullptr);
}

void TPanelEditing::ConnectPoints() {
    for (int i = 0; i < MessPunktCount; ++i) {
        TMesspunktData* p = FDm.MesspunktList().GetMesspunkt(i);
        TMesspunktAnzeige* panel = FMesspunkte[std::size_t(i)].get();
        p->OnTiefeChangeList().Add(
            TNotifyTiefeMPChanged(this, 10, [this](TObject*, TMessPunkt mp, int tiefe) {
                // The point comes from the event's mp, not the loop index. The same tag-10
                // listener sits on every point's depth list, and each point's list is separate.
                FMesspunkte[std::size_t(mp)]->HandlerOnNewTiefe(tiefe);
                FToolAdjust->HandlerNewTiefe(mp, tiefe);
                FEbeneAdjust->HandlerNewTiefe(mp, tiefe);
            }));
        // Colour, visibility and lock: the point's panel shows them again.
        const TNotifyEvent refresh(this, 11 + std::size_t(i),
                                   [panel](TObject*) { panel->HandlerOnChange(); });
        // The same event, with tag 11 + i, goes into all three lists, which is how the destructor
        // finds it in each of them.
        p->OnColorChangeList().Add(refresh);
        p->OnVisibleChangeList().Add(refresh);
        p->OnEditLockedList().Add(refresh);
    }
}

void TPanelEditing::AttachActions() {
    TActionTable& actions = FDm.Actions();
    // Every handler runs its command and then refreshes the action states, so enabled and checked
    // states follow each command.
    const auto on = [this, &actions](const QString& name, std::function<void()> command) {
        actions.SetHandler(name, [this, command = std::move(command)] {
            command();
            FDm.UpdateActions();
        });
    };
    on(QStringLiteral("ActionToolListAdd"), [this] { FToolAdjust->ListAdd(); });
    on(QStringLiteral("ActionToolListDel"), [this] { FToolAdjust->ListDel(); });
    on(QStringLiteral("ActionToolEditLock"), [this] { FToolAdjust->ToggleEditLock(); });
    on(QStringLiteral("ActionToolRename"), [this] { FCommands->Rename(); });
    // Plane slots 0 to 3 each get Add, Dup, Edit and Del; for example "ActionEbeneAdjust_2_Dup"
    // calls Dup(2).
    for (int k = 0; k < 4; ++k) {
        const QString stem = QStringLiteral("ActionEbeneAdjust_%1_").arg(k);
        on(stem + QStringLiteral("Add"), [this, k] { FCommands->Add(k); });
        on(stem + QStringLiteral("Dup"), [this, k] { FCommands->Dup(k); });
        on(stem + QStringLiteral("Edit"), [this, k] { FCommands->Edit(k); });
        on(stem + QStringLiteral("Del"), [this, k] { FCommands->Del(k); });
    }
    on(QStringLiteral("ActionEbeneAdjust_OK"), [this] { FCommands->Ok(); });
    on(QStringLiteral("ActionEbeneAdjust_Cancel"), [this] { FCommands->Cancel(); });
}

void TPanelEditing::InitFrames() {
    FEbeneAdjust->InitFrame();
    FToolAdjust->InitFrame();
    // Every listener starts in step with the points.
    for (int i = 0; i < MessPunktCount; ++i)
        FDm.MesspunktList().GetMesspunkt(i)->UpdateChangeds();
    // The handles are bound only after both frames have begun.
    BindHandles();
}

void TPanelEditing::ListsReplacing() {
    // The swivel plane and the handle plane belong to the old list; the edits let go of their
    // originals. StateLoaded binds the new ones.
    if (FSwivelBound)
        FSwivelBound->SetOnDataChanged(nullptr);
    // Nulled without a new binding; until StateLoaded calls BindHandles, no list plane feeds the
    // tool copy.
    FSwivelBound = nullptr;
    FHandleEbene = nullptr;
    FToolAdjust->ListsReplacing();
    FEbeneAdjust->ListsReplacing();
}

void TPanelEditing::StateLoaded() {
    // The lists were read anew: the plane edit (ended by the close query) holds nothing of
    // theirs any more, and the tool panel edits the new current preset.
    if (FEbeneAdjust->IsEdit())
        FEbeneAdjust->EditEnd(er_Discard);
    // Only the pointer is reset here, since ListsReplacing already removed the handler from the
    // old plane. BindHandles below then sees a change and binds the new plane afresh.
    FSwivelBound = nullptr;
    if (FToolAdjust->IsInit() && FDm.ToolList().ItemTool())
        FToolAdjust->EditBeg(FDm.ToolList().ItemTool());
    BindHandles();
}

void TPanelEditing::SetVisibleImageRect(std::function<TFloatRect()> visible) {
    FEbeneAdjust->VisibleImageRect = std::move(visible);
}

void TPanelEditing::ShowMesspunkt(int index) {
    if (index < 0 || index >= MessPunktCount)
        return;
    TMesspunktData* p = FDm.MesspunktList().GetMesspunkt(index);
    p->SetVisible(true);
    const TFloatPoint at{float(RoundCoord(p->Position().X)), float(RoundCoord(p->Position().Y))};
    // CentreView may be unset; in that case only the point's visibility and the action states
    // change.
    if (CentreView)
        CentreView(at);
    FDm.UpdateActions();
}

// ---- handles and highlights ---------------------------------------------------------------------

TEbeneData* TPanelEditing::HandleEbene() const {
    if (FEbeneAdjust->IsEdit())
        return &FEbeneAdjust->EbeneData();
    const TToolData& tool = FToolAdjust->ToolData();
    if (FToolAdjust->IsInit() && tool.FillMode() == tfm_Swiv)
        return tool.EbeneData(dfms_Swiv);
    return nullptr;
}

void TPanelEditing::BindHandles() {
    TEbeneData* swivel = nullptr;
    const TToolData& tool = FToolAdjust->ToolData();
    // The swivel plane is bound only outside a plane edit, in swivel mode, and only while it is
    // still in the document's plane list; otherwise no plane gets the handler.
    if (!FEbeneAdjust->IsEdit() && tool.FillMode() == tfm_Swiv &&
        FDm.EbeneList().IndexOf(tool.EbeneData(dfms_Swiv)) >= 0)
        swivel = tool.EbeneData(dfms_Swiv);
    // Rebinding only when the plane differs keeps at most one plane carrying the tag-3 handler.
    if (swivel != FSwivelBound) {
        if (FSwivelBound)
            FSwivelBound->SetOnDataChanged(nullptr);
        FSwivelBound = swivel;
        if (swivel)
            swivel->SetOnDataChanged(TNotifyEvent(
                this, 3, [this](TObject*) { FToolAdjust->HandlerToolEbeneDataChanged(); }));
    }
    FHandleEbene = HandleEbene();
    // Fires even when neither pointer changed, so the view redraws after every bind.
    OnEbenen.Fire();
}

void TPanelEditing::SetHandleMouseOver(TEbenenPunkt p, bool over) {
    // Only A to C are tracked, and reporting the same state again does nothing.
    if (p < ebp_A || p > ebp_C || FHandleOver[std::size_t(p)] == over)
        return;
    FHandleOver[std::size_t(p)] = over;
    UpdateHighlight();
}

bool TPanelEditing::PunktSelected(bool swivel, TEbenenPunkt p) const {
    // Index p holds the plane panel's point and p + 3 the same point of the swivel panel.
    return FSelected[std::size_t(p + (swivel ? 3 : 0))];
}

void TPanelEditing::UpdateHighlight() {
    const TMouseUsageTiefe target = FDm.MouseUsageTiefe();
    const bool picking = FDm.MouseUsage() == muse_Pipette_Ebene || FDm.CursorAufImageTiefe();
    const bool planeTool = FDm.AktTool() == ttool_Ebene;
    const bool editing = FEbeneAdjust->IsEdit();
    std::array<bool, 6> selected{};
    for (int p = ebp_A; p <= ebp_C; ++p) {
        // Hovering counts only with the plane tool and a plane to show. It lights the plane
        // panel's point during a plane edit and the swivel panel's point otherwise.
        const bool over = planeTool && FHandleOver[std::size_t(p)] && FHandleEbene;
        // The pipette targets of the three points are taken as consecutive enumerators starting at
        // the A target.
        const TMouseUsageTiefe plane = TMouseUsageTiefe(museti_Pipette_Ebene_A + p);
        const TMouseUsageTiefe swiv = TMouseUsageTiefe(museti_Pipette_Swiv_A + p);
        selected[std::size_t(p)] =
            (over && editing) || (picking && TToolStateMachine::NotArmed(target) == plane);
        selected[std::size_t(p + 3)] =
            (over && !editing) || (picking && TToolStateMachine::NotArmed(target) == swiv);
    }
    // OnHighlight fires only when at least one of the six flags really changed.
    if (selected != FSelected) {
        FSelected = selected;
        OnHighlight.Fire();
    }
}

void TPanelEditing::UpdatePanelActions() {
    FToolAdjust->SyncState();
    // The tool's and the plane points' pipettes are offered only while the tool is free.
    if (FToolAdjust->IsInit() && !FToolAdjust->Free())
        for (const char* name : kPipettes)
            FDm.Actions().SetEnabled(FDm.Action(QString::fromLatin1(name)), false);
    // Compared on every update, so that any change in what HandleEbene returns rebinds, even one
    // without a plane data event.
    if (HandleEbene() != FHandleEbene)
        BindHandles();
    UpdateHighlight();
    // Fired last, once the states, the binding and the highlights are settled.
    OnActionsUpdated.Fire();
}
