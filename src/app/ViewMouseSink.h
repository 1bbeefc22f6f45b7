#pragma once

#include <QMouseEvent>
#include <QPointF>

// A mouse event of an image view as the tool dispatch wants it: the position in view pixels
// (the dispatch turns it into image pixels with the view's transform), the button that changed,
// the buttons held and the keyboard modifiers. Wheel events carry the wheel's angle delta.
struct TViewMouse {
    QPointF Pos;
    Qt::MouseButton Button = Qt::NoButton;
    Qt::MouseButtons Buttons;
    Qt::KeyboardModifiers Modifiers;
    int WheelDelta = 0;
};

// Receiver of an image view's mouse events: every button (the dispatch decides what each does,
// panning included), moves, enter and leave; the view does the wheel zoom itself before it
// reports the wheel.
class IViewMouseSink {
public:
    virtual ~IViewMouseSink() = default;

    virtual void ViewMouseDown(const TViewMouse& event) = 0;
    virtual void ViewMouseMove(const TViewMouse& event) = 0;
    virtual void ViewMouseUp(const TViewMouse& event) = 0;
    virtual void ViewMouseWheel(const TViewMouse& event) = 0;
    virtual void ViewMouseEnter() = 0;
    virtual void ViewMouseLeave() = 0;
};

// The sink's form of a Qt mouse event.
inline TViewMouse ViewMouseOf(const QMouseEvent& event) {
    TViewMouse m;
    m.Pos = event.position();
    m.Button = event.button();
    m.Buttons = event.buttons();
    m.Modifiers = event.modifiers();
    return m;
}
