/*
 * Builds the contour-line window and carries its input between the six number fields and
 * THoehenlinienEingabe, reading each field back through IntValue. The window itself computes
 * nothing: the three work buttons only re-emit their clicks, the caller writes the resulting lines
 * with ShowTable and reads them back with Table, and SetButtonsEnabled locks those buttons while
 * work runs. Hiding the window in any way emits Closed.
 */
#include "app/FormCalcHoehenlinien.h"

#include "texts/Text.h"
#include "widgets/ActionIcons.h"
#include "widgets/DialogButton.h"
#include "widgets/EditZahlSpin.h"
#include "widgets/RadioGroup.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

TFormCalcHoehenlinien::TFormCalcHoehenlinien(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FormCalcHoehenlinien"));
    setWindowTitle(QStringLiteral("Tiefenwerte für Höhenlinien berechnen"));
    setWindowIcon(ApplicationIcon());
    setModal(false);

    auto* heights = new QGroupBox(QStringLiteral("Höhenlinien (m)"), this);
    heights->setObjectName(QStringLiteral("GroupBoxHoehen"));
    auto* heightGrid = new QGridLayout(heights);
    // Map heights may run from 0 to 1000000; the step below starts at 1 and cannot go lower.
    FEditZahlSpinHLMin =
        AddField(heightGrid, 0, 0, "EditZahlSpinHLMin", QStringLiteral("von:"), 0, 1000000, 0);
    FEditZahlSpinHLMax =
        AddField(heightGrid, 0, 2, "EditZahlSpinHLMax", QStringLiteral("bis:"), 0, 1000000, 0);
    FEditZahlSpinHLStep = AddField(heightGrid, 1, 0, "EditZahlSpinHLStep",
                                   QStringLiteral("Abstand:"), 1, 1000000, 10);

    auto* values = new QGroupBox(QStringLiteral("Tiefenmap-Werte"), this);
    values->setObjectName(QStringLiteral("GroupBoxTiefenmap"));
    auto* valueGrid = new QGridLayout(values);
    // Depth-map values run from 0 to 255, by default over the whole range; the mesh spacing runs
    // from 0 to 150, by default 10.
    FEditZahlSpinTMMin =
        AddField(valueGrid, 0, 0, "EditZahlSpinTMMin", QStringLiteral("von:"), 0, 255, 0);
    FEditZahlSpinTMMax =
        AddField(valueGrid, 0, 2, "EditZahlSpinTMMax", QStringLiteral("bis:"), 0, 255, 255);
    FEditZahlSpinDistance =
        AddField(valueGrid, 1, 0, "EditZahlSpinDistance", QStringLiteral("Distanz:"), 0, 150, 10);
    FEditZahlSpinDistance->SetHint(QStringLiteral("Punktabstand des Gitters in Pixeln"));
    // One width for all six fields, so the two boxes line up.
    int width = 0;
    // All six fields are children of the window, so the first pass finds the widest size hint and
    // the second gives that width to each.
    for (auto* field : findChildren<TEditZahlSpin*>())
        width = std::max(width, field->sizeHint().width());
    for (auto* field : findChildren<TEditZahlSpin*>())
        field->setFixedWidth(width);
    for (auto* grid : {heightGrid, valueGrid}) {
        // Columns 0 and 2 hold the labels; column 0 gets the wider minimum.
        grid->setColumnMinimumWidth(0, 70);
        grid->setColumnMinimumWidth(2, 30);
    }

    FRadioGroupFillDir = new TRadioGroup(
        QStringLiteral("Reihenfolge der Verarbeitung"),
        {QStringLiteral("vom ersten zum letzten"), QStringLiteral("vom letzten zum ersten")}, this);
    FRadioGroupFillDir->setObjectName(QStringLiteral("RadioGroupFillDir"));
    FRadioGroupFillDir->SetItemIndex(0);

    FMemo = new QPlainTextEdit(this);
    FMemo->setObjectName(QStringLiteral("Memo1"));
    FMemo->setReadOnly(true);
    FMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    FMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Tab stops every eight blank widths of the fixed-pitch font.
    FMemo->setTabStopDistance(QFontMetricsF(FMemo->font()).horizontalAdvance(QLatin1Char(' ')) * 8);
    FMemo->setMinimumHeight(220);

    FButtons[0] = AddButton("ButtonCalculate", QStringLiteral("Berechnen"));
    FButtons[1] = AddButton("ButtonFill", QStringLiteral("Masken füllen"));
    FButtons[2] = AddButton("ButtonDelaunay", QStringLiteral("Gitter füllen"));
    // Close is kept out of FButtons, so SetButtonsEnabled never disables it.
    QPushButton* close = AddButton("ButtonClose", QStringLiteral("Schließen"));
    connect(FButtons[0], &QPushButton::clicked, this, &TFormCalcHoehenlinien::CalculateClicked);
    connect(FButtons[1], &QPushButton::clicked, this, &TFormCalcHoehenlinien::FillClicked);
    connect(FButtons[2], &QPushButton::clicked, this, &TFormCalcHoehenlinien::DelaunayClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    auto* inputs = new QVBoxLayout;
    inputs->addWidget(heights);
    inputs->addWidget(values);
    inputs->addWidget(FRadioGroupFillDir);
    inputs->addStretch(1);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {FButtons[0], FButtons[1], FButtons[2]})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(14, 12, 14, 12);
    layout->setSpacing(12);
    layout->addLayout(inputs);
    // Only the table stretches; the input column and the button column keep their width.
    layout->addWidget(FMemo, 1);
    layout->addLayout(buttons);
    resize(900, 360);
}

TEditZahlSpin* TFormCalcHoehenlinien::AddField(QGridLayout* grid, int row, int column,
                                               const char* name, const QString& label, double min,
                                               double max, double value) {
    auto* field = new TEditZahlSpin(this);
    field->setObjectName(QString::fromLatin1(name));
    field->SetRange(min, max);
    field->SetValue(value);
    auto* caption = new QLabel(label, this);
    // The label is named after its field without the twelve characters of EditZahlSpin, so
    // EditZahlSpinHLMin gets LabelHLMin.
    caption->setObjectName(QStringLiteral("Label") + QString::fromLatin1(name).mid(12));
    caption->setBuddy(field);
    grid->addWidget(caption, row, column, Qt::AlignRight);
    grid->addWidget(field, row, column + 1);
    return field;
}

QPushButton* TFormCalcHoehenlinien::AddButton(const char* name, const QString& text) {
    return NewDialogButton(this, name, text);
}

THoehenlinienEingabe TFormCalcHoehenlinien::Eingabe() const {
    THoehenlinienEingabe e;
    e.HLMin = FEditZahlSpinHLMin->IntValue();
    e.HLMax = FEditZahlSpinHLMax->IntValue();
    e.HLStep = FEditZahlSpinHLStep->IntValue();
    e.TMMin = FEditZahlSpinTMMin->IntValue();
    e.TMMax = FEditZahlSpinTMMax->IntValue();
    e.Distance = FEditZahlSpinDistance->IntValue();
    return e;
}

void TFormCalcHoehenlinien::SetEingabe(const THoehenlinienEingabe& e) {
    FEditZahlSpinHLMin->SetValue(e.HLMin);
    FEditZahlSpinHLMax->SetValue(e.HLMax);
    FEditZahlSpinHLStep->SetValue(e.HLStep);
    FEditZahlSpinTMMin->SetValue(e.TMMin);
    FEditZahlSpinTMMax->SetValue(e.TMMax);
    FEditZahlSpinDistance->SetValue(e.Distance);
}

bool TFormCalcHoehenlinien::FirstToLast() const {
    // Any index other than 1, including -1 for no choice, counts as first to last.
    return FRadioGroupFillDir->ItemIndex() != 1;
}

void TFormCalcHoehenlinien::ShowTable(const QStringList& lines) {
    // Lines are joined with line feeds, the same separator Table splits on.
    FMemo->setPlainText(lines.join(QLatin1Char('\n')));
}

QStringList TFormCalcHoehenlinien::Table() const {
    const QString text = FMemo->toPlainText();
    // An empty editor gives an empty list rather than one empty line, so an empty table survives a
    // round trip through ShowTable.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TFormCalcHoehenlinien::SetButtonsEnabled(bool enabled) {
    for (QPushButton* b : FButtons)
        b->setEnabled(enabled);
}

void TFormCalcHoehenlinien::showEvent(QShowEvent* event) {
    // A language or settings file may have left the order without a choice.
    if (FRadioGroupFillDir->ItemIndex() < 0) {
        FRadioGroupFillDir->SetItems(
            Txt(t_FormRadioGroup).split(QRegularExpression(QStringLiteral("\r?\n"))));
        FRadioGroupFillDir->SetItemIndex(0);
    }
    QDialog::showEvent(event);
}

void TFormCalcHoehenlinien::hideEvent(QHideEvent* event) {
    // Closed follows the base handler and is emitted for every hide: the Schließen button, the
    // title bar, or hide() called from outside.
    QDialog::hideEvent(event);
    emit Closed();
}
