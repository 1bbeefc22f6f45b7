/*
 * Binds the controller's tool commands to named actions and keeps their checked, enabled and
 * pipette states in step. The constructor gives each action a handler through Attach, which runs
 * the command and then FDm.UpdateActions(). The constructor also registers UpdateToolActions as a
 * step of that update, so every command ends by refreshing the states below. The edge-filler
 * flyout remembers its tool in FFlyoutTool: ChooseFlyoutTool sets it and copies the chosen
 * action's caption, and UpdateToolActions picks up an edge filler made current elsewhere.
 */
#include "editor/ToolActions.h"

#include "editor/DataModuleMain.h"
#include "editor/ToolDispatch.h"
#include "editor/ToolLayers.h"

#include <QAction>

namespace {

struct TToolAction {
    TToolTypes Tool;
    const char* Action;
};

// The plain tool buttons: each action only makes its tool the current one.
constexpr TToolAction kTools[] = {
    {ttool_Messen, "ActionMessen"},
    {ttool_Pinsel, "ActionPinsel"},
    {ttool_Linie, "ActionLinie"},
    {ttool_Ebene, "ActionEbene"},
};

// The three edge fillers; ChooseFlyoutTool and the flyout look their actions up here by tool.
constexpr TToolAction kEdgefillers[] = {
    {ttool_EdgefillersL_, "ActionEdgefillersL_"},
    {ttool_EdgefillersLR, "ActionEdgefillersLR"},
    {ttool_Edgefillers_R, "ActionEdgefillers_R"},
};

// Each pipette target in its not-armed form; PipetteActionName gives the action, and
// UpdatePipettes also derives the armed form from it.
constexpr TMouseUsageTiefe kPipettes[] = {
    museti_Pipette_Einz,    museti_Pipette_Minu,    museti_Pipette_Subt,
    museti_Pipette_Ebene_A, museti_Pipette_Ebene_B, museti_Pipette_Ebene_C,
    museti_Pipette_Swiv_A,  museti_Pipette_Swiv_B,  museti_Pipette_Swiv_C,
};

QString Name(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

TToolActions::TToolActions(TDataModuleMain& dm, TToolDispatch& dispatch)
    : FDm(dm), FDispatch(dispatch) {
    TToolStateMachine& states = FDispatch.States();
    // The hand clears the mouse usage before it becomes the current tool, which the other tool
    // buttons do not do.
    Attach(Name("ActionToolHand"), [&states] {
        states.SetMouseUsage(muse_None);
        states.SetAktTool(ttool_Hand);
    });
    for (const TToolAction& t : kTools)
        Attach(Name(t.Action), [&states, tool = t.Tool] { states.SetAktTool(tool); });
    Attach(Name("ActionPinselFormRund"), [this] { FDm.PinselData().SetForm(tpf_Rund); });
    Attach(Name("ActionPinselFormEckig"), [this] { FDm.PinselData().SetForm(tpf_Eckig); });
    for (const TToolAction& t : kEdgefillers)
        Attach(Name(t.Action), [this, tool = t.Tool] { ChooseFlyoutTool(tool); });
    // Selects whichever edge filler the flyout holds at the moment it is pressed, not the one it
    // held when the handler was made.
    Attach(Name("ActionFlyoutEdgefillers"), [&states, this] { states.SetAktTool(FFlyoutTool); });
    for (TMouseUsageTiefe target : kPipettes)
        Attach(PipetteActionName(target), [&states, target] { states.TogglePipette(target); });
    // Points 1..MessPunktCount are named Action_MP1_View and so on, while the list is indexed from
    // 0. Each handler keeps the point object fetched here for as long as the action keeps the
    // handler.
    for (int k = 1; k <= MessPunktCount; ++k) {
        TMesspunktData* p = FDm.MesspunktList().GetMesspunkt(k - 1);
        Attach(QStringLiteral("Action_MP%1_View").arg(k), [p] { p->SetVisible(!p->Visible()); });
        Attach(QStringLiteral("Action_MP%1_Lock").arg(k),
               [p] { p->SetEditLocked(!p->EditLocked()); });
    }
    // Kept in FUpdateStep so that the step stays registered with UpdateActions while this object
    // holds it.
    FUpdateStep = FDm.AddUpdateActionsStep([this] { UpdateToolActions(); });
}

QString TToolActions::PipetteActionName(TMouseUsageTiefe target) {
    // Armed and not-armed forms of a target map to the same action. Einz and any value not listed
    // fall to the default.
    switch (TToolStateMachine::NotArmed(target)) {
    case museti_Pipette_Minu:
        return Name("ActionToolPipette_Minu");
    case museti_Pipette_Subt:
        return Name("ActionToolPipette_Subt");
    case museti_Pipette_Ebene_A:
    case museti_Pipette_Ebene_B:
    case museti_Pipette_Ebene_C:
        // The letter is 'A' plus PunktOf: a PunktOf of 2, for example, gives
        // "ActionToolPipette_Ebene_C".
        return QStringLiteral("ActionToolPipette_Ebene_") +
               QChar('A' + TToolStateMachine::PunktOf(target));
    case museti_Pipette_Swiv_A:
    case museti_Pipette_Swiv_B:
    case museti_Pipette_Swiv_C:
        return QStringLiteral("ActionToolPipette_Swiv_") +
               QChar('A' + TToolStateMachine::PunktOf(target));
    default:
        return Name("ActionToolPipette_Einz");
    }
}

void TToolActions::Attach(const QString& action, std::function<void()> command) {
    // Every command is followed by a full UpdateActions, so the tool states, pipettes and point
    // checks reflect the command at once.
    FDm.Actions().SetHandler(action, [this, command = std::move(command)] {
        command();
        FDm.UpdateActions();
    });
}

void TToolActions::ChooseFlyoutTool(TToolTypes tool) {
    // Any tool other than the three edge fillers leaves the flyout unchanged.
    if (!IsEdgefillerTool(tool))
        return;
    FFlyoutTool = tool;
    for (const TToolAction& t : kEdgefillers)
        if (t.Tool == tool) {
            const QAction* chosen = FDm.Action(Name(t.Action));
            QAction* flyout = FDm.Action(QStringLiteral("ActionFlyoutEdgefillers"));
            flyout->setText(chosen->text());
            flyout->setToolTip(chosen->toolTip());
            // Triggering the flyout runs its own handler, which makes FFlyoutTool the current tool
            // and refreshes the actions.
            flyout->trigger();
        }
}

void TToolActions::UpdateToolActions() {
    // An edge filler chosen elsewhere (a work-state file) shows on the flyout button too.
    if (IsEdgefillerTool(FDm.AktTool()))
        FFlyoutTool = FDm.AktTool();
    const TPinselForm form = FDm.PinselData().Form();
    FDm.Action(Name("ActionPinselFormRund"))->setChecked(form == tpf_Rund);
    FDm.Action(Name("ActionPinselFormEckig"))->setChecked(form == tpf_Eckig);
    // The plane tool is enabled only while the layers offer a plane to work on (HandleEbene is not
    // null).
    FDm.Actions().SetEnabled(FDm.Action(Name("ActionEbene")),
                             FDispatch.Layers().HandleEbene() != nullptr);
    UpdatePipettes();
    UpdatePoints();
}

void TToolActions::UpdatePipettes() {
    const TToolStateMachine& states = FDispatch.States();
    const TMouseUsageTiefe now = FDm.MouseUsageTiefe();
    for (TMouseUsageTiefe target : kPipettes) {
        QAction* a = FDm.Action(PipetteActionName(target));
        // Off unless the current mouse usage is this target (shown as the target) or its armed
        // form (shown as armed).
        TPipetteState state = PipetteOff;
        if (now == target)
            state = PipetteTarget;
        else if (now == TToolStateMachine::Armed(target))
            state = PipetteArmed;
        a->setProperty("PipetteState", int(state));
        // Whether the pipette is enabled is decided apart from its state, so an armed or target
        // pipette can also be shown disabled.
        FDm.Actions().SetEnabled(a, states.IsTargetValid(target));
    }
}

void TToolActions::UpdatePoints() {
    for (int k = 1; k <= MessPunktCount; ++k) {
        const TMesspunktData* p = FDm.MesspunktList().GetMesspunkt(k - 1);
        FDm.Action(QStringLiteral("Action_MP%1_View").arg(k))->setChecked(p->Visible());
        FDm.Action(QStringLiteral("Action_MP%1_Lock").arg(k))->setChecked(p->EditLocked());
    }
}
