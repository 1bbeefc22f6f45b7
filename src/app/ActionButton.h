#pragma once

#include <QAction>
#include <QToolButton>

// A flat tool button showing one of the controller's actions (caption as hint, picture, check
// mark, enabled state, visibility), named after the action ("ActionMaskeNew" ->
// "ToolButtonMaskeNew").
inline QToolButton* NewActionButton(QAction* action, QWidget* parent, int size = 26) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("ToolButton") + action->objectName().mid(6));
    b->setDefaultAction(action);
    b->setAutoRaise(true);
    b->setFixedSize(size, size);
    b->setIconSize(QSize(size - 6, size - 6));
    // A tool button takes over everything of its action but whether it is shown: an option that
    // exists only with some tools must leave the bar with them, as it leaves the menu.
    if (!action->isVisible())
        b->hide();
    QObject::connect(action, &QAction::visibleChanged, b,
                     [b, action] { b->setVisible(action->isVisible()); });
    return b;
}
