/*
 * Implements the mask operations' host interface on top of the data module. The mask shape and its
 * outline are read from and written to the tool dispatcher's line layer, and the option states are
 * the check marks of the mask and auto-select actions. Refreshes and panel closing are passed back
 * to the data module. RecordMaskChange asks the history for a new entry and then a write, and only
 * afterwards sets the mask change mark, which restarts the auto-save countdown and refreshes the
 * actions.
 */
#include "editor/ControllerMaskHost.h"

#include "editor/DataModuleMain.h"
#include "editor/ToolDispatch.h"
#include "editor/ToolLayers.h"

#include <QAction>

// Looks up the line layer through the tool dispatcher on every call, so each shape or outline call
// needs the dispatcher to exist. The data module creates the dispatcher after this host and after
// the mask operations.
TLayerLine& TControllerMaskHost::Line() const {
    return FDm.ToolDispatch().Layers().Line();
}

TArrayOfFloatPoint TControllerMaskHost::MaskPoly() const {
    return Line().MaskPoly();
}

void TControllerMaskHost::SetMaskPoly(const TArrayOfFloatPoint& poly) {
    Line().SetMaskPoly(poly);
}

void TControllerMaskHost::ClearMaskPoly() {
    Line().MaskClear();
}

void TControllerMaskHost::SetMaskUmriss(const TArrayOfArrayOfFloatPoint& polys) {
    Line().SetMaskUmriss(polys);
}

const TArrayOfArrayOfFloatPoint& TControllerMaskHost::MaskUmriss() const {
    return Line().MaskUmriss();
}

bool TControllerMaskHost::MaskOverlayChecked() const {
    return FDm.Action(QStringLiteral("ActionMaskeOverlay"))->isChecked();
}

bool TControllerMaskHost::MaskFrameChecked() const {
    return FDm.Action(QStringLiteral("ActionMaskeRahmen"))->isChecked();
}

// Switches both mask options on together, overlay first and then frame.
void TControllerMaskHost::CheckMaskOverlayAndFrame() {
    FDm.Action(QStringLiteral("ActionMaskeOverlay"))->setChecked(true);
    FDm.Action(QStringLiteral("ActionMaskeRahmen"))->setChecked(true);
}

bool TControllerMaskHost::AutoToolSelectChecked() const {
    return FDm.Action(QStringLiteral("ActionAutoToolSelect"))->isChecked();
}

bool TControllerMaskHost::KeyAltPressed() const {
    return FDm.KeyAltPressed();
}

void TControllerMaskHost::RecordMaskChange() {
    FDm.History().Execute(hstact_NewEntry);
    FDm.History().Execute(hstact_WriteHist);
    FDm.SetChangedTMap(chstt_Maske);
}

void TControllerMaskHost::RefreshMaskStatus() {
    FDm.UpdateActions();
}

void TControllerMaskHost::RefreshMaskSelector() {
    FDm.UpdateMaskList();
}

void TControllerMaskHost::RefreshActions() {
    FDm.UpdateActions();
}

// Close checks run for every panel even when one refuses; the result is not used here.
void TControllerMaskHost::EndPanelEdits() {
    // The panels end their edits through their close checks; the side panel shows the tool.
    FDm.CloseQueryPanels();
    FDm.SetToolEditView(tev_Tool);
}

// A negative percent hides the progress bar and passes 0; zero or more shows it. For example, -1
// gives (0, hidden) and 40 gives (40, shown).
void TControllerMaskHost::SetProgress(int percent) {
    FDm.Host().SetProgress(percent < 0 ? 0 : percent, percent >= 0);
}
