// The mask list operations of TMaskOperations: new, rename, duplicate, delete.
#include "masks/MaskOperations.h"

#include "base/UserDialogs.h"
#include "masks/MaskenList.h"
#include "texts/Text.h"

#include <algorithm>

// Returns false when the person cancels the input query; otherwise name holds the edited text.
bool TMaskOperations::AskName(const QString& caption, QString& name) {
    return FDialogs.InputQuery(caption, Txt(t_BezeichnCaption), name);
}

bool TMaskOperations::NewMask() {
    QString name = FMasks.NewName(Txt(t_MaskDefName));
    if (!AskName(Txt(t_MaskNew), name))
        return false;
    // The typed name goes through NewName once more, as the proposal did. NewItem appends the mask
    // and makes it current, so ShowSelectedMask and ClearMask below act on the new mask.
    FMasks.NewItem(FMasks.NewName(name));
    FHost.RefreshMaskSelector();
    // Shown, then emptied: the undo step is taken of the empty mask the person sees (selecting
    // an empty mask on its own would record it as covering the whole image).
    ShowSelectedMask(false);
    ClearMask();
    FHost.RecordMaskChange();
    return true;
}

bool TMaskOperations::NewMaskAndFill() {
    // The panel edits end before the question is asked, so they have ended even when the person
    // then cancels.
    FHost.EndPanelEdits();
    QString name = FMasks.NewName(Txt(t_MaskDefName));
    const bool confirmed = AskName(Txt(t_MaskAndFillingNew), name);
    if (confirmed) {
        const TMaskenData* mask = FMasks.NewItem(FMasks.NewName(name));
        FHost.RefreshMaskSelector();
        ShowSelectedMask(false);
        // FTools may be null, and NewStData may return null; in either case only the mask is made
        // and no tool is selected.
        if (FTools) {
            const QString toolName = FTools->NewName(mask->Name());
            if (TStoreData* tool = FTools->NewStData()) {
                tool->SetName(toolName);
                FTools->SetItemIndex(FTools->IndexOf(tool));
            }
        }
        ClearMask();
        FHost.RecordMaskChange();
    }
    // The actions are refreshed whether or not the person confirmed.
    FHost.RefreshActions();
    return confirmed;
}

bool TMaskOperations::RenameMask() {
    TMaskenData* mask = Current();
    QString name = mask->Name();
    // Both a cancel and an unchanged name return false with no undo step.
    if (!AskName(Txt(t_MaskReaname), name) || name == mask->Name())
        return false;
    mask->SetName(FMasks.NewName(name));
    FHost.RefreshMaskSelector();
    // The export name follows the new name, as it does when ShowSelectedMask selects a mask.
    FExportFileName = mask->Name();
    FHost.RecordMaskChange();
    return true;
}

bool TMaskOperations::DuplicateMask() {
    const QString current = Current()->Name();
    const QString suffix = Txt(t_Duplikat) + u')';
    // A name holding the duplicate suffix after its first character is proposed through NewName as
    // it is, so a copy of a copy gets no second suffix. Otherwise " (" + the duplicate text + ")"
    // is appended, so "Sky" becomes "Sky (" + that text + ")".
    QString name = current.indexOf(suffix) > 0
                       ? FMasks.NewName(current)
                       : FMasks.NewName(current + QStringLiteral(" (") + Txt(t_Duplikat) + u')');
    if (!AskName(Txt(t_MaskReaname), name))
        return false;
    name = FMasks.NewName(name);
    // The source index is read first, because NewItem moves the item index to the new last entry.
    const int source = FMasks.ItemIndex();
    TMaskenData* copy = FMasks.NewItem(name);
    // Assign also copies the name and object IDs, so the name and a new object ID are set after
    // it. Without NewObjID the copy would share the source's ID, and undo and TMotionPlan look
    // masks up by that ID.
    copy->Assign(FMasks.Masks(source));
    copy->SetName(name);
    copy->NewObjID();
    FHost.RefreshMaskSelector();
    ShowSelectedMask(true);
    return true;
}

bool TMaskOperations::DeleteMask() {
    const TMaskenData* mask = Current();
    if (FDialogs.Ask(TMsgKind::mkConfirmation, FormatText(t_QuestDelMask, {mask->Name()}),
                     {TMsgButton::mbYes, TMsgButton::mbNo}, TMsgButton::mbNo) != TMsgButton::mbYes)
        return false;
    // The step before the deletion lets undo bring the mask back by its object ID.
    FHost.RecordMaskChange();
    // Example: deleting position 2 of three masks leaves two, and the index becomes min(2, 1) = 1.
    // Deleting the only mask adds a default mask, and the index becomes min(0, 0) = 0.
    const int position = FMasks.ItemIndex();
    FMasks.Delete(position);
    const bool becameEmpty = FMasks.IsEmpty();
    if (becameEmpty)
        FMasks.NewItem(Txt(t_MaskDefName) + QStringLiteral(" (0)"));
    FMasks.SetItemIndex(std::min(position, FMasks.Count() - 1));
    FHost.RefreshMaskSelector();
    // A replacement mask is shown with no undo step, then emptied and recorded, so that the step
    // holds an empty mask rather than a fully covered one, as in NewMask.
    if (becameEmpty) {
        ShowSelectedMask(false);
        ClearMask();
        FHost.RecordMaskChange();
    } else {
        ShowSelectedMask(true);
    }
    return true;
}
