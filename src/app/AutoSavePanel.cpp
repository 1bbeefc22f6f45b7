/*
 * Keeps one fixed-width slot that switches among three pages of a stacked widget: the status
 * label, the delay editor and the progress bar. The event filter catches a mouse press on the
 * status label and opens the editor. The editor shows the stored delay converted from seconds to
 * whole minutes. OK, or finishing the edit while the spin box has focus, stores the minutes back
 * as seconds and returns to the status page. SetProgress puts the progress page on top and
 * remembers which page it covered, so hiding the bar brings that page back.
 */
#include "app/AutoSavePanel.h"

#include "editor/DataModuleMain.h"
#include "texts/ComponentRows.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>

TAutoSavePanel::TAutoSavePanel(TDataModuleMain& dm, QWidget* parent)
    : QStackedWidget(parent), FDm(dm) {
    setObjectName(QStringLiteral("PanelAutoSaveArea"));
    setFixedWidth(150);

    FStatus = new QLabel(this);
    FStatus->setObjectName(QStringLiteral("PanelAutoSave"));
    MarkLiveCaption(FStatus);
    FStatus->setAlignment(Qt::AlignCenter);
    FStatus->setFrameShape(QFrame::StyledPanel);
    FStatus->setCursor(Qt::PointingHandCursor);
    FStatus->setToolTip(QStringLiteral("Verzögerung des automatischen Speicherns einstellen"));
    FStatus->installEventFilter(this);
    addWidget(FStatus);

    FAdjust = new QWidget(this);
    FAdjust->setObjectName(QStringLiteral("PanelAutoSaveAdjust"));
    auto* row = new QHBoxLayout(FAdjust);
    row->setContentsMargins(2, 0, 2, 0);
    row->setSpacing(3);
    FMinutes = new QSpinBox(FAdjust);
    FMinutes->setObjectName(QStringLiteral("SpinEditAutoSaveTimeAdjust"));
    FMinutes->setRange(1, 30);
    auto* unit = new QLabel(QStringLiteral("min"), FAdjust);
    unit->setObjectName(QStringLiteral("LabelAutoSaveMin"));
    FOk = new QPushButton(QStringLiteral("OK"), FAdjust);
    FOk->setObjectName(QStringLiteral("BitBtnAutoSaveAdjustOK"));
    FOk->setAutoDefault(false);
    row->addWidget(FMinutes);
    row->addWidget(unit);
    row->addWidget(FOk);
    connect(FOk, &QPushButton::clicked, this, &TAutoSavePanel::AcceptAdjust);
    connect(FMinutes, &QSpinBox::editingFinished, this, [this] {
        // editingFinished also fires when the spin box loses focus. The focus check limits storing
        // to Return pressed inside the field, so clicking elsewhere leaves the delay unchanged.
        if (FMinutes->hasFocus())
            AcceptAdjust();
    });
    addWidget(FAdjust);

    FProgressPanel = new QWidget(this);
    FProgressPanel->setObjectName(QStringLiteral("PanelProgress"));
    auto* bar = new QHBoxLayout(FProgressPanel);
    bar->setContentsMargins(2, 4, 2, 4);
    FProgressBar = new QProgressBar(FProgressPanel);
    FProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    FProgressBar->setRange(0, 100);
    bar->addWidget(FProgressBar);
    addWidget(FProgressPanel);

    setCurrentWidget(FStatus);
}

void TAutoSavePanel::SetStatus(const QString& text) {
    FStatus->setText(text);
}

void TAutoSavePanel::SetProgress(int value, bool visible) {
    FProgressBar->setValue(value);
    // Only the first visible call records the covered page. Later visible calls only update the
    // value, so FBeforeProgress never holds the progress page itself.
    if (visible && currentWidget() != FProgressPanel) {
        FBeforeProgress = currentWidget();
        setCurrentWidget(FProgressPanel);
    } else if (!visible && currentWidget() == FProgressPanel) {
        // The status page is the fallback when no page was recorded.
        setCurrentWidget(FBeforeProgress ? FBeforeProgress : FStatus);
    }
}

void TAutoSavePanel::OpenAdjust() {
    // The delay is stored in seconds, and integer division drops part minutes: 150 s shows as 2.
    // Below 60 s the result 0 is raised to the spin box's minimum of 1.
    FMinutes->setValue(FDm.AutoSaveTime() / 60);
    setCurrentWidget(FAdjust);
    FMinutes->setFocus();
    FMinutes->selectAll();
}

void TAutoSavePanel::AcceptAdjust() {
    setCurrentWidget(FStatus);
    // Minutes go back as seconds: 5 in the field stores 300.
    FDm.SetAutoSaveTime(FMinutes->value() * 60);
}

bool TAutoSavePanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FStatus && event->type() == QEvent::MouseButtonPress) {
        OpenAdjust();
        // Returning true consumes the press, so the label itself does nothing more with it.
        return true;
    }
    return QStackedWidget::eventFilter(watched, event);
}
