#pragma once

#include "base/DialogHold.h"

#include <QDialog>

#include <vector>

class QComboBox;
class TMaskenData;
class TRadioGroup;

// The merge window "Maske einfügen": which mask to combine with the current one and how
// (intersection, union, difference, exclusive or). "Vorschau" asks for a preview, "Übernehmen"
// closes with OK, "Abbrechen" without. The window only holds the choice; the merge is done by
// whoever shows it.
class TFormMaskeMerge : public QDialog {
    Q_OBJECT
public:
    // The operations in the order of the choice.
    enum TOperation { opIntersection, opUnion, opDifference, opXor };

    explicit TFormMaskeMerge(QWidget* parent = nullptr);

    // Refills the mask selector (names and masks in list order). It keeps the mask it had
    // selected when that mask is still in the list, else it takes mainIndex (the position
    // selected in the main window's selector).
    void SetMasks(const QStringList& names, const std::vector<const TMaskenData*>& masks,
                  int mainIndex);
    const TMaskenData* SelectedMask() const;
    int SelectedIndex() const;
    TOperation Operation() const;

    // Shows the window modally; true when closed with "Übernehmen".
    bool Execute() {
        const TDialogHold hold; // the program's timers wait while the window is open
        return exec() == QDialog::Accepted;
    }

    QComboBox* ComboBoxMasken() const { return FComboBoxMasken; }
    TRadioGroup* RadioGroupOperation() const { return FRadioGroupOperation; }

signals:
    void PreviewClicked();

private:
    QComboBox* FComboBoxMasken;
    TRadioGroup* FRadioGroupOperation;
};
