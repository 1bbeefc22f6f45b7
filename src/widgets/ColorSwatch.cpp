/*
 * Holds one colour and paints it over the frame's contents rectangle. SetColour repaints only when
 * the value changes, and a colour with alpha zero leaves just the frame.
 */
#include "widgets/ColorSwatch.h"

#include <QPainter>

TColorSwatch::TColorSwatch(const QString& name, QWidget* parent) : QFrame(parent) {
    setObjectName(name);
    setFrameShape(QFrame::Box);
    setFixedSize(sizeHint());
}

void TColorSwatch::SetColour(TColor32 colour) {
    if (colour == FColour)
        return;
    FColour = colour;
    update();
}

void TColorSwatch::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    if (AlphaOf(FColour) == 0)
        return;
    QPainter painter(this);
    painter.fillRect(contentsRect(), QColor::fromRgb(FColour));
}
