/*
 * A modal dialog for choosing a mask and one of four set operations. SetMasks fills the selector,
 * and each entry stores its mask's address as item data. SelectedMask reads that address back, and
 * Operation turns the radio index into a TOperation. "Vorschau" only emits PreviewClicked;
 * "Übernehmen" and "Abbrechen" accept or reject, and the caller reads the choice afterwards.
 */
#include "app/FormMaskeMerge.h"

#include "app/ActionIcons.h"
#include "app/RadioGroup.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TFormMaskeMerge::TFormMaskeMerge(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormMaskeMerge"));
    setWindowTitle(QStringLiteral("Maske einfügen"));
    setWindowIcon(ApplicationIcon());

    FComboBoxMasken = new QComboBox(this);
    FComboBoxMasken->setObjectName(QStringLiteral("ComboBoxMasken"));
    FComboBoxMasken->setMinimumWidth(260);
    FComboBoxMasken->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    auto* form = new QFormLayout;
    auto* caption = new QLabel(QStringLiteral("Einfügen der Maske:"), this);
    caption->setObjectName(QStringLiteral("LabelMasken"));
    caption->setBuddy(FComboBoxMasken);
    form->addRow(caption, FComboBoxMasken);

    FRadioGroupOperation = new TRadioGroup(QStringLiteral("Operation"),
                                           {QStringLiteral("Intersection (Schnittmenge)"),
                                            QStringLiteral("Union (Vereinigung)"),
                                            QStringLiteral("Differenz (Ausschneiden)"),
                                            QStringLiteral("XOR (Schnittmene ausschneiden)")},
                                           this);
    FRadioGroupOperation->setObjectName(QStringLiteral("RadioGroupOperation"));
    // Union is selected when the window opens.
    FRadioGroupOperation->SetItemIndex(opUnion);

    // Preview on the left, apart from the two buttons that close the window.
    auto* preview = new QPushButton(QStringLiteral("Vorschau"), this);
    preview->setObjectName(QStringLiteral("ButtonPreview"));
    // The two side buttons are not auto-default, so Enter presses "Übernehmen", the default
    // button.
    preview->setAutoDefault(false);
    auto* ok = new QPushButton(QStringLiteral("Übernehmen"), this);
    ok->setObjectName(QStringLiteral("ButtonOk"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel->setObjectName(QStringLiteral("ButtonCancel"));
    cancel->setAutoDefault(false);
    connect(preview, &QPushButton::clicked, this, &TFormMaskeMerge::PreviewClicked);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(preview);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->addLayout(form);
    layout->addWidget(FRadioGroupOperation);
    layout->addSpacing(4);
    layout->addLayout(buttons);
}

void TFormMaskeMerge::SetMasks(const QStringList& names,
                               const std::vector<const TMaskenData*>& masks, int mainIndex) {
    // The selection is read before clear(), which removes the items along with their data.
    const TMaskenData* selected = SelectedMask();
    FComboBoxMasken->clear();
    int keep = -1;
    // Stops at the shorter of the two lists, so names without masks or masks without names are
    // left out.
    for (int i = 0; i < names.size() && i < int(masks.size()); ++i) {
        // Items carry their mask by address (the list owns the masks).
        FComboBoxMasken->addItem(names[i], QVariant::fromValue(quintptr(masks[std::size_t(i)])));
        if (selected && masks[std::size_t(i)] == selected)
            keep = i;
    }
    // If the previous mask is gone, or nothing was selected, the main window's index is used.
    FComboBoxMasken->setCurrentIndex(keep >= 0 ? keep : mainIndex);
}

const TMaskenData* TFormMaskeMerge::SelectedMask() const {
    const QVariant data = FComboBoxMasken->currentData();
    // With no current item the data is invalid and the result is null.
    return data.isValid() ? reinterpret_cast<const TMaskenData*>(data.value<quintptr>()) : nullptr;
}

int TFormMaskeMerge::SelectedIndex() const {
    return FComboBoxMasken->currentIndex();
}

TFormMaskeMerge::TOperation TFormMaskeMerge::Operation() const {
    const int index = FRadioGroupOperation->ItemIndex();
    // An index outside the four operations, such as −1 when nothing is checked, counts as union.
    return index >= opIntersection && index <= opXor ? TOperation(index) : opUnion;
}
