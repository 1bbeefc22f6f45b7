/*
 * Builds one radio button per item text in a vertical layout. Each button's id in FGroup is its
 * position in FButtons, so the chosen index is simply the checked id, or -1 when none is checked.
 */
#include "widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(QWidget* parent)
    : QGroupBox(parent), FLayout(new QVBoxLayout(this)), FGroup(new QButtonGroup(this)) {
    // Only the button that becomes checked reports. The one that loses its check is ignored, so
    // each change gives one signal.
    connect(FGroup, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (checked)
            emit ItemIndexChanged(id);
    });
}

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : TRadioGroup(parent) {
    setTitle(title);
    SetItems(items);
}

QStringList TRadioGroup::Items() const {
    QStringList items;
    for (const QRadioButton* b : FButtons)
        items << b->text();
    return items;
}

void TRadioGroup::SetItems(const QStringList& items) {
    // The index is read before the old buttons go and applied again afterwards; an index past the
    // new count ends with none chosen.
    const int index = ItemIndex();
    for (QRadioButton* b : FButtons) {
        FGroup->removeButton(b);
        delete b;
    }
    FButtons.clear();
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        FGroup->addButton(button, int(i));
        FLayout->addWidget(button);
        FButtons << button;
    }
    SetItemIndex(index);
}

int TRadioGroup::ItemIndex() const {
    return FGroup->checkedId();
}

void TRadioGroup::SetItemIndex(int index) {
    if (index == ItemIndex())
        return;
    if (index >= 0 && index < Count()) {
        // Checking the button fires idToggled, which emits ItemIndexChanged through the connection
        // made in the constructor.
        FButtons[index]->setChecked(true);
        return;
    }
    // An exclusive group cannot uncheck its last button by itself.
    FGroup->setExclusive(false);
    for (QRadioButton* b : FButtons)
        b->setChecked(false);
    FGroup->setExclusive(true);
    // Unchecking produces no checked toggle, so the signal has to be sent here.
    emit ItemIndexChanged(-1);
}
