#pragma once

#include <QAction>
#include <QToolButton>

// A flat tool button showing one of the controller's actions (caption as hint, picture, check
// mark, enabled state), named after the action ("ActionMaskeNew" -> "ToolButtonMaskeNew").
inline QToolButton* NewActionButton(QAction* action, QWidget* parent, int size = 26) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QStringLiteral("ToolButton") + action->objectName().mid(6));
    b->setDefaultAction(action);
    b->setAutoRaise(true);
    b->setFixedSize(size, size);
    b->setIconSize(QSize(size - 6, size - 6));
    return b;
}
