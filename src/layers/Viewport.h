/*
 * Converts points and rectangles between depth-map pixels and widget pixels using one uniform
 * scale and an offset. For example, Scale 2 and Offset (10, 0) map image (3, 4) to widget (16, 8).
 * ToImage divides by Scale.
 */
#pragma once

#include <QPointF>
#include <QRectF>
#include <QTransform>

// Mapping between depth-map pixels and widget pixels: widget = image * Scale + Offset.
struct TViewport {
    double Scale = 1.0;
    QPointF Offset;

    QPointF ToWidget(const QPointF& image) const { return image * Scale + Offset; }
    QPointF ToImage(const QPointF& widget) const { return (widget - Offset) / Scale; }
    QRectF ToWidget(const QRectF& image) const {
        return QRectF(ToWidget(image.topLeft()), image.size() * Scale);
    }
    QRectF ToImage(const QRectF& widget) const {
        return QRectF(ToImage(widget.topLeft()), widget.size() / Scale);
    }
    QTransform ImageToWidget() const {
        return QTransform(Scale, 0, 0, Scale, Offset.x(), Offset.y());
    }
};
