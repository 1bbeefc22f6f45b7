#pragma once

#include "base/Subscription.h"
#include "editor/DataModulTypes.h"

#include <QString>

#include <functional>

class IMaskMergeDialog;
class TDataModuleMain;

// The mask commands of the controller and the mask part of UpdateActions.
//
// Commands: "Bereich füllen" (the open area of the mask takes the active tool's values), the
// mask list ("Neue Maske", "Neue Maske und Füllung", rename, duplicate, remove,
// import, export, merge), the edit mode (add, subtract), the mask edits (negate, grow, shrink,
// smooth, clear, fill with edge smoothing), the display options (overlay, outline, search
// area, tool choice by mask) and the seven mask tools of the flyout button "Maskieren", which
// shows the last chosen one and selects it when pressed.
//
// Mask status (run as a step of UpdateActions): the mask layer's visibility, which mask
// commands are enabled, the mode buttons showing the effective mode (add and subtract swap
// while Alt is held), the edge-filler tools only while a mask is active (an edge-filler tool in
// use falls back to the hand when the mask stops being active) and the status text.
//
// User-interface thread only.
class TMaskActions {
public:
    // Attaches the handlers to the controller's actions and registers the mask status with
    // UpdateActions.
    explicit TMaskActions(TDataModuleMain& dm);
    TMaskActions(const TMaskActions&) = delete;
    TMaskActions& operator=(const TMaskActions&) = delete;

    // The merge window (not owned). Until one is set, "Maske zusammenführen..." stays disabled.
    void SetMergeDialog(IMaskMergeDialog* dialog);
    // "Maske zusammenführen...": the merge window over the current mask; anything but OK puts
    // the current mask back as it was, without an undo step.
    void MaskeMerge();

    // The mask tool the flyout button "Maskieren" shows and selects, and its action's name.
    TToolTypes FlyoutTool() const { return FFlyoutTool; }
    QString FlyoutActionName() const;
    // One of the seven mask tools chosen on the flyout: the button takes its caption and hint
    // and selects it.
    void ChooseFlyoutTool(TToolTypes tool);

    // The mask status of UpdateActions.
    void UpdateMaskStatus();
    // The text of LabelMaske as UpdateMaskStatus left it.
    const QString& MaskStatusText() const { return FMaskStatusText; }

    // The action name of a mask tool ("ActionMaskPolygon"); empty for other tools.
    static QString MaskToolActionName(TToolTypes tool);

private:
    void AttachHandlers();
    // A mask command: runs, then refreshes every action state.
    void Attach(const char* action, std::function<void()> command);

    TDataModuleMain& FDm;
    IMaskMergeDialog* FMergeDialog = nullptr;
    TToolTypes FFlyoutTool = ttool_MaskiereRahmen;
    QString FMaskStatusText;
    TSubscription FUpdateStep;
};
