/*
 * A tool button that shows its own action and, on a left press in the triangle it paints at its
 * lower right corner, opens a Qt::Popup row of tool buttons, one per given action. Choosing a tool
 * in that row hides it again, and each opening emits FlyoutShown.
 */
#include "app/FlyoutButton.h"
#include "texts/ComponentPath.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

TFlyoutButton::TFlyoutButton(QAction* action, const QList<QAction*>& tools,
                             const QString& panelName, QWidget* parent)
    : QToolButton(parent) {
    // mid(6) drops the first six characters of the action's name, so an action named ActionPen
    // gives ToolButtonPen; the panel's buttons below are named the same way.
    setObjectName(QStringLiteral("ToolButton") + action->objectName().mid(6));
    setDefaultAction(action);
    setFixedSize(ButtonSize, ButtonSize);
    setIconSize(QSize(24, 24));
    setAutoRaise(true);

    FPanel = new QFrame(this, Qt::Popup);
    FPanel->setObjectName(panelName);
    // Its buttons may show actions that have buttons elsewhere too (the option bar).
    MarkComponentOwner(FPanel);
    FPanel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(FPanel);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(2);
    for (QAction* tool : tools) {
        auto* button = new QToolButton(FPanel);
        button->setObjectName(QStringLiteral("ToolButton") + tool->objectName().mid(6));
        button->setDefaultAction(tool);
        button->setFixedSize(ButtonSize, ButtonSize);
        button->setIconSize(QSize(24, 24));
        button->setAutoRaise(true);
        layout->addWidget(button);
        connect(button, &QToolButton::triggered, this, &TFlyoutButton::HideFlyout);
    }
}

void TFlyoutButton::ShowFlyout() {
    FPanel->adjustSize();
    // adjustSize comes first so the panel has its final size; it then opens 2 pixels right of the
    // button, level with its top.
    FPanel->move(mapToGlobal(QPoint(width() + 2, 0)));
    FPanel->show();
    emit FlyoutShown();
}

void TFlyoutButton::HideFlyout() {
    FPanel->hide();
}

void TFlyoutButton::mousePressEvent(QMouseEvent* event) {
    // A left press in the corner is accepted and not passed on, so the button's own action does
    // not fire.
    if (event->button() == Qt::LeftButton && InCorner(event->position().toPoint())) {
        event->accept();
        ShowFlyout();
        return;
    }
    QToolButton::mousePressEvent(event);
}

void TFlyoutButton::paintEvent(QPaintEvent* event) {
    QToolButton::paintEvent(event);
    // The corner that opens the flyout.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    // The triangle's legs are 6 pixels long, 2 pixels in from the right and bottom edges.
    const QPointF corner[] = {{width() - 2.0, height() - 8.0},
                              {width() - 2.0, height() - 2.0},
                              {width() - 8.0, height() - 2.0}};
    painter.drawPolygon(corner, 3);
}
