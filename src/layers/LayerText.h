#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>

// Labels of the handles: anti-aliased text drawn in white and again in black one pixel right
// and down, readable on light and dark pictures alike.
inline QFont LayerFont() {
    QFont font;
    font.setPixelSize(12);
    return font;
}

inline QFontMetricsF LayerFontMetrics() {
    return QFontMetricsF(LayerFont());
}

// topLeft: the top left corner of the white text's line box.
inline void DrawShadowText(QPainter& painter, const QPointF& topLeft, const QString& text) {
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(LayerFont());
    const double ascent = LayerFontMetrics().ascent();
    painter.setPen(Qt::white);
    painter.drawText(topLeft + QPointF(0, ascent), text);
    painter.setPen(Qt::black);
    painter.drawText(topLeft + QPointF(1, 1 + ascent), text);
    painter.restore();
}
