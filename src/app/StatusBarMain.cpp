/*
 * Builds the main window's status bar and lays out its labels and swatches. The texts arrive
 * finished: ShowPointer takes a TPointerStatus, the setters take plain strings. Minimum widths
 * measured from the message-table formats keep the bar steady.
 */
#include "app/StatusBarMain.h"

#include "editor/PointerStatus.h"
#include "texts/ComponentRows.h"
#include "texts/Text.h"
#include "widgets/ColorSwatch.h"

#include <QLabel>

namespace {

QLabel* StatusLabel(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    // Plain text, so a character such as '<' in a file or mask name shows as typed rather than as
    // markup.
    label->setTextFormat(Qt::PlainText);
    // Position, colour and mask state of the moment, built from message-table texts.
    MarkLiveCaption(label);
    return label;
}

} // namespace

TStatusBarMain::TStatusBarMain(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("StatusBar1"));
    FLabelMaus = StatusLabel("LabelMaus", this);
    FColorSwatchTiefe = new TColorSwatch(QStringLiteral("ColorSwatchTiefe"), this);
    FLabelFarbe = StatusLabel("LabelFarbe", this);
    FColorSwatchBild = new TColorSwatch(QStringLiteral("ColorSwatchBild"), this);
    FLabelMaske = StatusLabel("LabelMaske", this);
    FLabelSerie = StatusLabel("LabelSerie", this);
    FLabelDebug = StatusLabel("LabelDebug", this);
    // Wide enough for the longest numbers, so the bar does not jump while the pointer moves.
    const QFontMetrics fm(font());
    // The formats are filled with two five-digit numbers and one three-digit number. The width of
    // that text becomes the label's minimum.
    const QString five = QStringLiteral("00000"), three = QStringLiteral("000");
    FLabelMaus->setMinimumWidth(
        fm.horizontalAdvance(FormatText(t_StatusMaus, {five, five, three})));
    FLabelFarbe->setMinimumWidth(
        fm.horizontalAdvance(FormatText(t_StatusColor, {three, three, three})));
    addWidget(FLabelMaus);
    addWidget(FColorSwatchTiefe);
    addWidget(FLabelFarbe);
    addWidget(FColorSwatchBild);
    // Stretch 1: the mask label takes the spare width between the swatches and the right end.
    addWidget(FLabelMaske, 1);
    // Permanent widgets stay at the right end and are not covered when ShowRemark's temporary
    // message is shown.
    addPermanentWidget(FLabelSerie);
    addPermanentWidget(FLabelDebug);
}

void TStatusBarMain::ShowPointer(const TPointerStatus& status) {
    FLabelMaus->setText(status.LabelMaus);
    FLabelFarbe->setText(status.LabelFarbe);
    FColorSwatchTiefe->SetColour(status.DepthColour);
    FColorSwatchBild->SetColour(status.MonoColour);
}

void TStatusBarMain::SetMaskText(const QString& text) {
    FLabelMaske->setText(text);
}

void TStatusBarMain::SetDebugText(const QString& text) {
    FLabelDebug->setText(text);
}

void TStatusBarMain::SetSeriesText(const QString& text) {
    FLabelSerie->setText(text);
}

void TStatusBarMain::ShowRemark(const QString& text) {
    // A QStatusBar temporary message hides the normal widgets (pointer, colours, mask) for 4000
    // ms, then they return.
    showMessage(text, 4000);
}
