#pragma once

#include "base/FloatPoint.h"

#include <QPointF>

// A mouse event of the image view as the window forwards it: the position in view pixels, the
// button that changed (none for a move), the buttons held and the keyboard modifiers.
struct TImageMouse {
    QPointF Pos;
    Qt::MouseButton Button = Qt::NoButton;
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Modifiers;
};

// The same event as the tools read it: with the image position P (depth-map pixels) the
// dispatch computed from the view's transform.
struct TToolMouse {
    TFloatPoint P;
    QPointF View;
    Qt::MouseButton Button = Qt::NoButton;
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Modifiers;

    bool Left() const { return Button == Qt::LeftButton; }
    bool Right() const { return Button == Qt::RightButton; }
    bool Middle() const { return Button == Qt::MiddleButton; }
    bool LeftHeld() const { return Buttons.testFlag(Qt::LeftButton); }
    bool RightHeld() const { return Buttons.testFlag(Qt::RightButton); }
    // Shift or Ctrl: the left button resizes the pen instead of drawing.
    bool Resize() const {
        return Modifiers.testFlag(Qt::ShiftModifier) || Modifiers.testFlag(Qt::ControlModifier);
    }
};
