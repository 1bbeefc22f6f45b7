/*
 * Wires the main window's mask actions to their commands and keeps their enabled, checked and
 * visible states in step with the mask. Each handler goes through Attach, which runs the command
 * and then calls FDm.UpdateActions. The constructor registers UpdateMaskStatus as an
 * update-actions step. The mask-tool flyout remembers one chosen tool in FFlyoutTool; the seven
 * tool actions set it, and so does a mask tool chosen elsewhere. Merging works only after
 * SetMergeDialog has given a dialog.
 */
#include "editor/MaskActions.h"

#include "editor/DataModuleMain.h"
#include "editor/MaskMergeDialog.h"
#include "paint/FillOperations.h"
#include "texts/Text.h"

#include <QAction>

namespace {

// Pairs a mask tool with the object name of its action.
struct TMaskToolAction {
    TToolTypes Tool;
    const char* Action;
};

// The flyout's seven mask tools, in the order the flyout shows them.
constexpr TMaskToolAction kMaskTools[] = {
    {ttool_MaskiereRahmen, "ActionMaskRechteck"}, {ttool_MaskierePolygon, "ActionMaskPolygon"},
    {ttool_MaskierePinsel, "ActionMaskePinsel"},  {ttool_MaskiereLinie, "ActionMaskeLinien"},
    {ttool_MaskiereMagnet, "ActionMaskeMagnet"},  {ttool_MaskiereWizard, "ActionMaskeWizard"},
    {ttool_MaskiereFill, "ActionMaskeFill"},
};

} // namespace

TMaskActions::TMaskActions(TDataModuleMain& dm) : FDm(dm) {
    AttachHandlers();
    FUpdateStep = FDm.AddUpdateActionsStep([this] { UpdateMaskStatus(); });
}

// Linear search over kMaskTools; a tool not in the table gives an empty name.
QString TMaskActions::MaskToolActionName(TToolTypes tool) {
    for (const TMaskToolAction& m : kMaskTools)
        if (m.Tool == tool)
            return QString::fromLatin1(m.Action);
    return {};
}

QString TMaskActions::FlyoutActionName() const {
    return MaskToolActionName(FFlyoutTool);
}

void TMaskActions::Attach(const char* action, std::function<void()> command) {
    // The command is moved into the handler, and the action refresh runs after it on every
    // trigger.
    FDm.Actions().SetHandler(QString::fromLatin1(action), [this, command = std::move(command)] {
        command();
        FDm.UpdateActions();
    });
}

void TMaskActions::AttachHandlers() {
    TMaskOperations& ops = FDm.MaskOperations();
    Attach("ActionMaskModusAdd", [&ops] { ops.SetMaskEditModus(medmo_Add); });
    Attach("ActionMaskModusSub", [&ops] { ops.SetMaskEditModus(medmo_Sub); });
    Attach("ActionMaskeNegieren", [&ops] { ops.Negate(); });
    Attach("ActionMaskeInflate", [&ops] { ops.Inflate(); });
    Attach("ActionMaskeDeflate", [&ops] { ops.Deflate(); });
    Attach("ActionEdgeSmoothing", [&ops] { ops.SmoothEdges(); });
    Attach("ActionMaskeDelete", [&ops] { ops.DeleteMaskFrame(); });
    Attach("ActionFillEdgeSmoothing", [&ops] { ops.ToggleFillEdgeSmoothing(); });
    // "Bereich füllen": the strokes still queued come first, so the fill's undo step follows
    // theirs.
    Attach("ActionFill", [this] {
        // Under the global lock the fill does nothing, though Attach still refreshes the actions.
        if (FDm.IsGlobalLock())
            return;
        FDm.WorkOffQueue();
        ActionFillExecute(FDm.PaintContext());
    });
    Attach("ActionNewMaskAndFill", [&ops] { ops.NewMaskAndFill(); });
    Attach("ActionMaskeNew", [&ops] { ops.NewMask(); });
    Attach("ActionMaskeRename", [&ops] { ops.RenameMask(); });
    Attach("ActionMaskeDuplicate", [&ops] { ops.DuplicateMask(); });
    Attach("ActionMaskeDeleteListe", [&ops] { ops.DeleteMask(); });
    Attach("ActionMaskeImport", [&ops] { ops.ImportMask(); });
    Attach("ActionMaskeExport", [&ops] { ops.ExportMask(); });
    // Options: their check marks are the state; the refresh applies them.
    for (const char* option : {"ActionMaskeOverlay", "ActionMaskeRahmen", "ActionAutoToolSelect"})
        Attach(option, [] {});
    // The stored setting follows the action's check mark; UpdateMaskStatus writes the setting back
    // onto the mark.
    Attach("ActionMaskeFillBereich", [this] {
        FDm.MaskSettings().SetMaskFillBereichVisible(
            FDm.Action(QStringLiteral("ActionMaskeFillBereich"))->isChecked());
    });
    for (const TMaskToolAction& m : kMaskTools)
        Attach(m.Action, [this, tool = m.Tool] { ChooseFlyoutTool(tool); });
    // The flyout button activates the mask tool chosen last.
    Attach("ActionFlyoutMaske", [this] { FDm.SetAktTool(FFlyoutTool); });
}

void TMaskActions::SetMergeDialog(IMaskMergeDialog* dialog) {
    FMergeDialog = dialog;
    // The merge action gets a handler only once a dialog is given. A later null leaves the handler
    // in place, and MaskeMerge then returns at once because FMergeDialog is null.
    if (dialog)
        Attach("ActionMaskeMerge", [this] { MaskeMerge(); });
}

void TMaskActions::MaskeMerge() {
    if (!FMergeDialog)
        return;
    TMaskOperations& ops = FDm.MaskOperations();
    TMaskenList& masks = FDm.MaskenList();
    // The callback runs for each merge the dialog asks for, preview or not, and merges the current
    // mask's polygons with those of the chosen mask; an index outside the list is ignored.
    const bool ok = FMergeDialog->ShowModal([&](int maskIndex, int operation, bool preview) {
        if (maskIndex < 0 || maskIndex >= masks.Count())
            return;
        ops.MergeMasken(masks.Item()->Polys(), masks.Masks(maskIndex)->Polys(),
                        TMaskOperations::MergeClipType(operation), preview);
    });
    // A preview only touched the working set and the outline: both come back from the
    // unchanged current mask.
    if (!ok)
        ops.CancelMerge();
}

// A tool that is not a mask tool leaves the flyout unchanged.
void TMaskActions::ChooseFlyoutTool(TToolTypes tool) {
    if (!IsMaskTool(tool))
        return;
    FFlyoutTool = tool;
    QAction* chosen = FDm.Action(MaskToolActionName(tool));
    QAction* flyout = FDm.Action(QStringLiteral("ActionFlyoutMaske"));
    // The flyout copies the chosen action's text and tooltip, then is triggered as if clicked.
    flyout->setText(chosen->text());
    flyout->setToolTip(chosen->toolTip());
    flyout->trigger();
}

void TMaskActions::UpdateMaskStatus() {
    TDataModuleMain& dm = FDm;
    const auto act = [&dm](const char* name) { return dm.Action(QString::fromLatin1(name)); };
    const auto enable = [&dm, &act](const char* name, bool on) {
        dm.Actions().SetEnabled(act(name), on);
    };
    // A mask tool chosen elsewhere (by a work-state file, by the tool dispatch) shows on the
    // flyout button too.
    if (IsMaskTool(dm.AktTool()))
        FFlyoutTool = dm.AktTool();

    const bool empty = dm.OverlayMask().IsEmpty();
    // The overlay shows only for a mask that is not empty with the overlay option checked; the
    // mask layer follows the same flag.
    const bool visible = !empty && act("ActionMaskeOverlay")->isChecked();
    dm.OverlayMask().SetVisible(visible);
    dm.Layers().Maske.SetVisible(visible);

    for (const char* name : {"ActionMaskeNegieren", "ActionMaskeOverlay", "ActionMaskeRahmen"})
        enable(name, !empty);
    const TMaskEditModus effective = dm.MaskOperations().EffectiveMaskEditModus();
    act("ActionMaskModusAdd")->setChecked(effective == medmo_Add);
    act("ActionMaskModusSub")->setChecked(effective == medmo_Sub);

    const bool aktiv = dm.MaskeAktiv();
    // The commands that paint along or into the mask need a depth map to paint on.
    const bool paintable = aktiv && !dm.IsGlobalLock();
    for (const char* name : {"ActionFill", "ActionFlyoutEdgefillers", "ActionEdgefillersL_",
                             "ActionEdgefillersLR", "ActionEdgefillers_R", "ActionEdgeSmoothing",
                             "ActionMaskeInflate", "ActionMaskeDeflate", "ActionMaskeDelete"})
        enable(name, paintable);
    // When painting becomes impossible while an edge-filler tool is active, the hand tool takes
    // over and the edge-filler flyout is unchecked.
    if (!paintable && IsEdgefillerTool(dm.AktTool())) {
        dm.SetAktTool(ttool_Hand);
        act("ActionFlyoutEdgefillers")->setChecked(false);
    }
    enable("ActionMaskeImport", !dm.IsGlobalLock());
    enable("ActionMaskeExport", !dm.IsGlobalLock());

    // The fill-area option is visible only while the mask fill tool is active, and its check
    // mirrors the stored setting.
    const bool fill = dm.AktTool() == ttool_MaskiereFill;
    act("ActionMaskeFillBereich")->setVisible(fill);
    act("ActionMaskeFillBereich")->setChecked(dm.MaskSettings().MaskFillBereichVisible());

    // Three status texts: empty mask, active mask, or a mask present but not active.
    FMaskStatusText =
        Txt(empty ? t_MaskStatus_Emty : (aktiv ? t_MaskStatus_Aktiv : t_MaskStatus_NoAtk));
}
