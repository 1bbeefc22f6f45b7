#pragma once

#include <QPushButton>

// A push button of the program's windows: its object name, its text, never the default button
// by accident, and some room around the text so that no button looks cramped.
inline QPushButton* NewDialogButton(QWidget* parent, const char* name, const QString& text) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    button->setMinimumWidth(button->sizeHint().width() + 16);
    return button;
}
