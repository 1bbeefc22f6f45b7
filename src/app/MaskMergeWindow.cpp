/*
 * Runs the merge form modally. While the form is open, every preview click calls the merge with
 * the preview flag set. After an accepted close, the merge runs once more with the final choice
 * and the flag cleared.
 */
#include "app/MaskMergeWindow.h"

#include "app/FormMaskeMerge.h"
#include "masks/MaskenList.h"

bool TMaskMergeWindow::ShowModal(const TMerge& merge) {
    const auto connection = QObject::connect(&FForm, &TFormMaskeMerge::PreviewClicked, [&] {
        merge(FForm.SelectedIndex(), FForm.Operation(), true);
    });
    const bool ok = FForm.Execute();
    // The lambda captures merge by reference, so it must not fire after this call has returned.
    QObject::disconnect(connection);
    if (ok)
        merge(FForm.SelectedIndex(), FForm.Operation(), false);
    return ok;
}

void TMaskMergeWindow::UpdateMasks(const TMaskenList& masks, int mainIndex) {
    QStringList names;
    std::vector<const TMaskenData*> items;
    for (int i = 0; i < masks.Count(); ++i) {
        names << masks.Masks(i)->Name();
        items.push_back(masks.Masks(i));
    }
    FForm.SetMasks(names, items, mainIndex);
}
