/*
 * Each Add call appends its control at the right end of the panel's single horizontal row, so
 * controls appear in the order they were added. Separators and fields get small fixed spacings
 * around them.
 */
#include "app/OptionPanel.h"

#include "widgets/ActionButton.h"
#include "widgets/EditZahlSpin.h"

#include <QHBoxLayout>
#include <QLabel>

TOptionPanel::TOptionPanel(const char* name, QWidget* parent) : QFrame(parent) {
    setObjectName(QString::fromLatin1(name));
    FRow = new QHBoxLayout(this);
    FRow->setContentsMargins(4, 0, 4, 0);
    FRow->setSpacing(2);
}

QToolButton* TOptionPanel::AddAction(QAction* action) {
    QToolButton* b = NewActionButton(action, this);
    FRow->addWidget(b);
    return b;
}

void TOptionPanel::AddSeparator() {
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setFixedHeight(20);
    FRow->addSpacing(2);
    FRow->addWidget(line);
    FRow->addSpacing(2);
}

TEditZahlSpin* TOptionPanel::AddField(const char* name, const QString& caption, int min, int max,
                                      int step) {
    auto* label = new QLabel(caption, this);
    // The label's name is "Label" plus the field's name from its thirteenth character on. For
    // example, "EditZahlSpinToleranz" gives "LabelToleranz"; a name of twelve characters or fewer
    // gives just "Label".
    label->setObjectName(QStringLiteral("Label") + QString::fromLatin1(name).mid(12));
    auto* field = new TEditZahlSpin(this);
    field->setObjectName(QString::fromLatin1(name));
    field->SetRange(min, max);
    field->SetStep(step);
    // With the field as its buddy, the caption's mnemonic moves the focus into the field.
    label->setBuddy(field);
    FRow->addSpacing(4);
    FRow->addWidget(label);
    FRow->addWidget(field);
    return field;
}
