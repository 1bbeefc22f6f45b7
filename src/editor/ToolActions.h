#pragma once

#include "base/Subscription.h"
#include "editor/DataModulTypes.h"

#include <QString>

#include <functional>

class TDataModuleMain;
class TToolDispatch;

// The tool commands of the controller and their part of UpdateActions: the tool buttons (hand,
// measuring, brush, line, plane), the brush shapes, the edge-filler flyout with its three tools,
// the nine pipettes and the sixteen measurement-point commands (show, lock).
//
// The flyout button "Kanten füllen" shows the edge filler chosen last and selects it when
// pressed. A pipette is enabled while its target names a constant that may receive a picked
// depth; each pipette shows one of three states in its dynamic property "PipetteState":
// PipetteOff, PipetteTarget (the target, not armed) or PipetteArmed.
//
// User-interface thread only.
class TToolActions {
public:
    enum TPipetteState : int { PipetteOff, PipetteTarget, PipetteArmed };

    TToolActions(TDataModuleMain& dm, TToolDispatch& dispatch);
    TToolActions(const TToolActions&) = delete;
    TToolActions& operator=(const TToolActions&) = delete;

    // The edge filler the flyout button shows and selects.
    TToolTypes FlyoutTool() const { return FFlyoutTool; }
    // One of the three edge fillers chosen on the flyout: the button takes its caption and hint
    // and selects it.
    void ChooseFlyoutTool(TToolTypes tool);

    // The tool part of UpdateActions.
    void UpdateToolActions();

    // The pipette actions' names and targets (not armed), in the order of the action list.
    static QString PipetteActionName(TMouseUsageTiefe target);

private:
    void Attach(const QString& action, std::function<void()> command);
    void UpdatePipettes();
    void UpdatePoints();

    TDataModuleMain& FDm;
    TToolDispatch& FDispatch;
    TToolTypes FFlyoutTool = ttool_EdgefillersLR;
    TSubscription FUpdateStep;
};
