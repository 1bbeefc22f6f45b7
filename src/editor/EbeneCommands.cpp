/*
 * Runs the plane commands of the tool panel's slots. Add, Dup and Edit all go through Begin, which
 * ends any open plane edit, finds the slot's plane for Edit and starts the edit on TEbeneAdjust.
 * The first successful Begin switches to the plane tool and saves the tool and mouse usage to
 * return to. Ok, Cancel and ClosePlaneEdit end the edit and then call Finish, which restores the
 * saved tool once and reads the tool panel again. FToolSwitched links that first Begin to the
 * single restore; Del and Rename work outside this flow.
 */
#include "editor/EbeneCommands.h"

#include "editor/DataModuleMain.h"
#include "editor/EbeneAdjust.h"
#include "editor/ToolAdjust.h"
#include "editor/ToolStateMachine.h"
#include "texts/Text.h"

TEbeneCommands::TEbeneCommands(TDataModuleMain& dm, TToolAdjust& tool, TEbeneAdjust& ebene)
    : FDm(dm), FTool(tool), FEbene(ebene) {}

// Maps a slot index to its fill-mode source; any k outside 0..3 falls back to slot 0, so SlotOf(7)
// gives dfms_Einz. Begin and Del reject such k before they call it.
TData_FillmodusSrc TEbeneCommands::SlotOf(int k) {
    constexpr TData_FillmodusSrc kSlots[] = {dfms_Einz, dfms_Minu, dfms_Subt, dfms_Swiv};
    return kSlots[k < 0 || k > 3 ? 0 : k];
}

void TEbeneCommands::Add(int k) {
    Begin(k, false, false);
}

void TEbeneCommands::Dup(int k) {
    Begin(k, false, true);
}

void TEbeneCommands::Edit(int k) {
    Begin(k, true, false);
}

// existing chooses a plane from the list to edit (Edit); otherwise EditBeg gets a null plane and
// the duplicate flag (Dup true, Add false).
void TEbeneCommands::Begin(int k, bool existing, bool duplicate) {
    if (k < 0 || k > 3 || !FTool.IsInit())
        return;
    const TData_FillmodusSrc slot = SlotOf(k);
    // The view is tev_Ebene_Fill offset by k, so the four edit views must follow each other in the
    // same order as kSlots.
    FDm.SetToolEditView(TToolEditView(tev_Ebene_Fill + k));
    // An open edit is ended first with er_Ask, so a new Begin never starts over an edit still
    // running.
    if (FEbene.IsEdit())
        FEbene.EditEnd(er_Ask);
    TToolData& tool = FTool.ToolData();
    // The slots leave the ended edit's copy before the next plane is looked up.
    tool.UpdateEbenenFrom();
    TEbeneData* edit = nullptr;
    if (existing) {
        TEbeneList& planes = FDm.EbeneList();
        // The slot's plane is found by its stored ID first, then by the plane object; when neither
        // is found, the first plane of the list is edited.
        int index = planes.IndexOfEbeneID(tool.EbeneID(slot));
        if (index < 0)
            index = planes.IndexOf(tool.EbeneData(slot));
        if (index < 0)
            index = 0;
        planes.SetItemIndex(index);
        edit = planes.ItemEbene();
        // With no plane at the chosen index, nothing is edited and Finish puts the view back to
        // the tool.
        if (!edit) {
            Finish();
            return;
        }
    }
    FEbene.EditBeg(edit, slot, duplicate);
    if (!FEbene.IsEdit()) {
        // The name question was cancelled: the panel shows the selected plane without editing
        // it until it is closed; the tool stays.
        FDm.UpdateActions();
        return;
    }
    // Only the first successful Begin of a flow saves the tool. A later Add or Edit while the flow
    // is open keeps it, so Finish returns to the tool from before the whole flow.
    if (!FToolSwitched) {
        FToolSwitched = true;
        if (FDm.AktTool() == ttool_Ebene) {
            // A press on a plane handle chose the plane tool and remembered the one before.
            FSavedTool = FDm.SavedTool();
            FSavedUsage = FDm.SavedMouseUsage();
        } else {
            FSavedTool = FDm.AktTool();
            FSavedUsage = FDm.MouseUsage();
            FDm.SetAktTool(ttool_Ebene);
        }
    }
    // Called again now that the edit is open, so every slot resolves to the edited copy.
    tool.UpdateEbenenFrom();
    FTool.ShowEbenen();
    FDm.UpdateMouseUsageTiefe();
    FDm.UpdateActions();
}

void TEbeneCommands::Finish() {
    FDm.SetToolEditView(tev_Tool);
    if (FToolSwitched) {
        FToolSwitched = false;
        // A saved plane tool or unknown tool is not returned to, and the hand tool is chosen
        // instead. Its mouse usage then becomes muse_Unknown rather than the saved usage, which
        // belonged to another tool.
        const TToolTypes back =
            FSavedTool == ttool_Ebene || FSavedTool == ttool_Unknown ? ttool_Hand : FSavedTool;
        FDm.SetAktTool(back);
        FDm.UpdateToolMouseUsage(back == FSavedTool ? FSavedUsage : muse_Unknown);
    }
    FTool.ToolData().UpdateEbenenFrom();
    FTool.ReadFromStoredata();
    FDm.UpdateActions();
}

void TEbeneCommands::Ok() {
    FEbene.EditEnd(er_Accept);
    // The depth target is cleared before the tool is restored and computed again after it.
    FDm.SetMouseUsageTiefe(museti_None);
    Finish();
    FDm.UpdateMouseUsageTiefe();
}

void TEbeneCommands::Cancel() {
    FEbene.EditEnd(er_Discard);
    // Only a plane or swivel target is cleared; other targets stay and are computed again after
    // Finish.
    const TMouseUsageTiefe target = FDm.MouseUsageTiefe();
    if (TToolStateMachine::IsPlaneTarget(target) || TToolStateMachine::IsSwivelTarget(target))
        FDm.SetMouseUsageTiefe(museti_None);
    Finish();
    FDm.UpdateMouseUsageTiefe();
    if (!FDm.IsGlobalLock())
        FDm.PinselDraw().AddPreview(&FDm.PreviewMaker(), true, false);
}

bool TEbeneCommands::ClosePlaneEdit() {
    // Always returns true, so closing is never blocked; it acts only while an edit is open or the
    // side still shows a plane view.
    const bool planeView = FDm.ToolEditView() != tev_Tool;
    if (!FEbene.IsEdit() && !planeView)
        return true;
    FEbene.FormCloseQuery();
    const TMouseUsageTiefe target = FDm.MouseUsageTiefe();
    // Unlike Cancel, only a plane target is cleared here; a swivel target stays.
    if (TToolStateMachine::IsPlaneTarget(target))
        FDm.SetMouseUsageTiefe(museti_None);
    Finish();
    return true;
}

void TEbeneCommands::Del(int k) {
    if (k < 0 || k > 3 || !FTool.IsInit())
        return;
    const TData_FillmodusSrc slot = SlotOf(k);
    TToolData& tool = FTool.ToolData();
    TEbeneList& planes = FDm.EbeneList();
    int index = planes.IndexOfEbeneID(tool.EbeneID(slot));
    if (index < 0)
        index = planes.IndexOf(tool.EbeneData(slot));
    if (index < 0)
        return;
    TEbeneData* plane = planes.Ebene(index);
    const QString name = plane->Name();
    if (planes.Count() <= 1) {
        FDm.Dialogs().ShowMessage(TMsgKind::mkInformation, FormatText(t_InfoEbene0Del, {name}));
        return;
    }
    // The count includes this slot itself, so a count of 2 already refuses.
    if (FDm.ToolList().EbenenUsed(plane->EbeneID()) > 1) {
        FDm.Dialogs().ShowMessage(TMsgKind::mkInformation, FormatText(t_InfoEbeneUseDel, {name}));
        return;
    }
    if (FDm.Dialogs().Ask(TMsgKind::mkConfirmation, FormatText(t_QuestEbeneDel, {name}),
                          {TMsgButton::mbYes, TMsgButton::mbNo},
                          TMsgButton::mbYes) != TMsgButton::mbYes)
        return;
    // The slot moves to the next plane (the last one when this was the last) while the plane
    // still exists, so that everything showing the slot's planes lets go of it first.
    const int nextIndex = index + 1 < planes.Count() ? index + 1 : index - 1;
    // Example: with 4 planes, deleting index 2 moves the slot to index 3, and deleting index 3
    // moves it to index 2. At least two planes exist here, so nextIndex is always valid.
    tool.SetEbeneID(slot, planes.Ebene(nextIndex)->EbeneID());
    FTool.ShowEbenen();
    // The selection stays on the same plane: selection 5 with index 2 deleted becomes 4. A
    // selection on the deleted plane, or past the new end, moves to index, clamped to the last
    // item.
    const int selected = planes.ItemIndex();
    planes.Delete(index);
    if (selected >= planes.Count() || selected == index)
        planes.SetItemIndex(std::min(index, planes.Count() - 1));
    else if (selected > index)
        planes.SetItemIndex(selected - 1);
    // Every preset resolves again: none may keep the deleted plane.
    for (int i = 0; i < FDm.ToolList().Count(); ++i)
        FDm.ToolList().Tool(i)->UpdateEbenenFrom();
    tool.UpdateEbenenFrom();
    // The tool's own edit is then ended with er_Accept, taking the slot's new plane, and the panel
    // is read again.
    FTool.EditEnd(er_Accept);
    FTool.ReadFromStoredata();
    FDm.UpdateActions();
}

void TEbeneCommands::Rename() {
    if (!FTool.IsInit())
        return;
    QString name = FTool.ToolData().Name();
    // name starts as the working tool's current name and goes to FTool.Rename after the query.
    FDm.Dialogs().InputQuery(Txt(t_ToolRename), Txt(t_BezeichnNew), name);
    FTool.Rename(name);
}
