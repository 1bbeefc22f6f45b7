#pragma once

#include "editor/MaskMergeDialog.h"

class TFormMaskeMerge;
class TMaskenList;

// The merge window as the mask commands use it: a TFormMaskeMerge whose "Vorschau" and
// "Übernehmen" call the merge with the chosen mask and operation.
class TMaskMergeWindow : public IMaskMergeDialog {
public:
    explicit TMaskMergeWindow(TFormMaskeMerge& form) : FForm(form) {}

    bool ShowModal(const TMerge& merge) override;
    // The window's mask selector follows the list (mainIndex: the main selector's position).
    void UpdateMasks(const TMaskenList& masks, int mainIndex);

private:
    TFormMaskeMerge& FForm;
};
