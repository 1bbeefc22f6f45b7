/*
 * Provides the helpers that side panels use to create controls and to show state in them. Each
 * Show or Select function compares first and writes only on a difference, so a refresh raises no
 * change signals when nothing changed. ShowItems rebuilds a list only when a text or a data value
 * differs, and then selects by data. BindButton keeps a push button mirroring an action in both
 * directions.
 */
#include "panels/PanelControls.h"

#include "texts/Text.h"
#include "widgets/EditZahlSpin.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

QLabel* NewCaption(const QString& text, QWidget* parent, const char* name) {
    auto* label = new QLabel(text, parent);
    if (name)
        label->setObjectName(QString::fromLatin1(name));
    return label;
}

QLabel* NewRowCaption(const QString& text, QWidget* parent, const char* name) {
    QLabel* label = NewCaption(text, parent, name);
    // The widths are measured in this label's own font, so labels with different fonts each get a
    // matching width.
    const QFontMetrics fm(label->font());
    int width = 0;
    for (const QString& caption : {Txt(t_tfvs_Konst) + QLatin1Char(':'), QStringLiteral("Offset:"),
                                   QStringLiteral("Betrag:"), QStringLiteral("Modus:")})
        width = std::max(width, fm.horizontalAdvance(caption));
    // The fixed width is the widest of the four reference captions plus 4 pixels, whatever the
    // label's own text.
    label->setFixedWidth(width + 4);
    return label;
}

QToolButton* NewSmallButton(const char* name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(22, 22);
    return b;
}

TEditZahlSpin* NewZahlSpin(const char* name, double min, double max, QWidget* parent) {
    auto* field = new TEditZahlSpin(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->SetRange(min, max);
    // The side column is narrow: room for "-255" and the spin buttons is enough.
    field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("-000")) + 30);
    return field;
}

// The comparison is exact: any difference in the double, however small, leads to SetValue.
void ShowValue(TEditZahlSpin* field, double value) {
    if (field->Value() != value)
        field->SetValue(value);
}

void ShowText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

void ShowText(QLineEdit* edit, const QString& text) {
    if (edit->text() != text)
        edit->setText(text);
}

void ShowText(QAbstractButton* button, const QString& text) {
    if (button->text() != text)
        button->setText(text);
}

void ShowItems(QComboBox* box, const QStringList& texts, const QVariantList& data,
               const QVariant& selected) {
    // The lists count as the same only if the counts match and every text and data value is equal;
    // data.value(i) gives an invalid QVariant past the end of a shorter data list.
    bool same = box->count() == texts.size();
    for (int i = 0; same && i < texts.size(); ++i)
        same = box->itemText(i) == texts[i] && box->itemData(i) == data.value(i);
    if (!same) {
        box->clear();
        for (int i = 0; i < texts.size(); ++i)
            box->addItem(texts[i], data.value(i));
    }
    // Runs in both branches: after a refill the index is moved onto the entry carrying selected,
    // or to -1 when none does.
    SelectData(box, selected);
}

void SelectData(QComboBox* box, const QVariant& data) {
    // findData returns -1 when no entry holds the data, and setCurrentIndex(-1) then clears the
    // selection.
    const int index = box->findData(data);
    if (box->currentIndex() != index)
        box->setCurrentIndex(index);
}

void ShowItemTexts(QComboBox* box, const QStringList& texts) {
    // Stops at the shorter of the box and the list; entries beyond the list keep their old texts.
    for (int i = 0; i < box->count() && i < texts.size(); ++i)
        if (box->itemText(i) != texts[i])
            box->setItemText(i, texts[i]);
}

void ShowBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    // Returns early only when both the colour and autofill are already set; without
    // autoFillBackground the Window colour would not be painted.
    if (palette.color(QPalette::Window) == colour && widget->autoFillBackground())
        return;
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void BindButton(QPushButton* button, QAction* action) {
    // Copies the caption, hint, enabled state and visibility; it runs once now and again on each
    // changed signal, and the connection ends with the button, its context object.
    const auto show = [button, action] {
        button->setText(action->text());
        button->setToolTip(action->toolTip());
        button->setEnabled(action->isEnabled());
        button->setVisible(action->isVisible());
    };
    show();
    QObject::connect(action, &QAction::changed, button, show);
    // A click triggers the action, so a checkable action toggles and its triggered handlers run
    // just as they would from a menu.
    QObject::connect(button, &QPushButton::clicked, action, [action] { action->trigger(); });
}
