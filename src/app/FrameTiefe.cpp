/*
 * Paints a fixed 150 x 510 depth scale. Init draws the grey strip, ticks and numbers once into
 * FScale; paintEvent copies just the dirty part of that image, then draws the legend, the visible
 * marker layers with an identity viewport, and the pointer's red marker last. Moving or hiding the
 * marker repaints only the rows around its old and new places through InvalidateRows. Mouse
 * presses, moves, releases, enter and leave pass to the mouse sink when one is set.
 */
#include "app/FrameTiefe.h"

#include "base/Bitmap32.h"
#include "layers/ViewLayer.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

TFrameTiefe::TFrameTiefe(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("FrameTiefe"));
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // The size is fixed before Init, which builds FScale at width().
    setFixedSize(sizeHint());
    Init();
}

void TFrameTiefe::Init() {
    FScale = QImage(width(), ScaleHeight, QImage::Format_ARGB32_Premultiplied);
    FScale.fill(palette().color(QPalette::Button));
    QPainter painter(&FScale);
    for (int y = 0; y < ScaleHeight; ++y) {
        const int grey = (y + 1) / 2; // ceil(y / 2): row 0 black, rows 2v - 1 and 2v grey v
        painter.setPen(QColor(grey, grey, grey));
        // The strip covers columns 40 to 139, the 100 pixels the legend is drawn over.
        painter.drawLine(StripLeft, y, StripRight - 1, y);
    }
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    const int textHeight = QFontMetrics(font).height();
    // Example: v = 100 puts a tick on row 199 from column 35 to the strip and centres "100" on row
    // 198.
    for (int v = 20; v <= 240; v += 20) {
        painter.setPen(Qt::black);
        painter.drawLine(35, 2 * v - 1, StripLeft - 1, 2 * v - 1);
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(QRect(8, 2 * v - 2 - textHeight / 2, 27, textHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::number(v));
    }
    painter.drawText(QRect(8, 0, 27, textHeight), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("0"));
    // "255" sits in the last 16 rows, below the strip's last tick.
    painter.drawText(QRect(8, 494, 32, ScaleHeight - 494), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("255"));
    painter.end();
    // The whole widget repaints after the scale is redrawn.
    update();
}

void TFrameTiefe::SetPointerDepth(int depth) {
    // Out-of-range depths are clamped; the same depth again repaints nothing.
    depth = std::clamp(depth, 0, 255);
    if (depth == FPointerDepth)
        return;
    // Old rows first, then new. Example: depth 100 has its marker on row 200, so rows 194 to 206
    // are repainted.
    UpdateMarkerRows(FPointerDepth);
    FPointerDepth = depth;
    UpdateMarkerRows(FPointerDepth);
}

void TFrameTiefe::HidePointerDepth() {
    UpdateMarkerRows(FPointerDepth);
    // -1 makes both UpdateMarkerRows and paintEvent skip the marker; hiding twice repaints nothing
    // the second time.
    FPointerDepth = -1;
}

void TFrameTiefe::UpdateMarkerRows(int depth) {
    if (depth >= 0)
        InvalidateRows(RowOf(depth) - 6, RowOf(depth) + 7);
}

void TFrameTiefe::SetLegend(const Bitmap32* legend) {
    FLegend = legend;
    update();
}

void TFrameTiefe::AddLayer(TViewLayer* layer) {
    // Null and duplicate layers are ignored; the repaint happens anyway.
    if (layer && std::find(FLayers.begin(), FLayers.end(), layer) == FLayers.end())
        FLayers.push_back(layer);
    update();
}

void TFrameTiefe::RemoveLayer(TViewLayer* layer) {
    // Removes every occurrence; an unknown layer only causes a repaint.
    FLayers.erase(std::remove(FLayers.begin(), FLayers.end(), layer), FLayers.end());
    update();
}

void TFrameTiefe::InvalidateRows(int top, int bottom) {
    // Clipped to the widget, so a marker at depth 0 (rows -6 to 6) repaints only rows 0 to 6.
    const QRect rows = QRect(0, top, width(), bottom - top) & rect();
    if (!rows.isEmpty())
        update(rows);
}

void TFrameTiefe::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    // Copies only the part of the pre-drawn scale the event asks for.
    painter.drawImage(area.topLeft(), FScale, area);
    if (FLegend && !FLegend->Empty())
        painter.drawImage(QPoint(StripLeft, 0), FLegend->AsQImage());
    // A default-constructed viewport: the layers paint in scale pixels.
    const TViewport identity;
    for (TViewLayer* layer : FLayers)
        if (layer->Visible())
            layer->Paint(painter, identity, QRectF(area));
    if (FPointerDepth >= 0) {
        // A red line across the strip with a pointer on its right end.
        const int y = RowOf(FPointerDepth);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xE5, 0x39, 0x35), 1));
        // The half-pixel shift centres the one-pixel line on the marker's row.
        painter.drawLine(QPointF(StripLeft - 4, y + 0.5), QPointF(StripRight + 2, y + 0.5));
        painter.setBrush(QColor(0xE5, 0x39, 0x35));
        const QPointF tip[] = {
            {StripRight + 2.0, y + 0.5}, {StripRight + 9.0, y - 4.5}, {StripRight + 9.0, y + 5.5}};
        painter.drawPolygon(tip, 3);
    }
}

// Each mouse handler passes its sink method here; with no sink the event is dropped.
void TFrameTiefe::Forward(void (IViewMouseSink::*handler)(const TViewMouse&), QMouseEvent* event) {
    if (FSink)
        (FSink->*handler)(ViewMouseOf(*event));
}

void TFrameTiefe::mousePressEvent(QMouseEvent* event) {
    Forward(&IViewMouseSink::ViewMouseDown, event);
}

void TFrameTiefe::mouseMoveEvent(QMouseEvent* event) {
    Forward(&IViewMouseSink::ViewMouseMove, event);
}

void TFrameTiefe::mouseReleaseEvent(QMouseEvent* event) {
    Forward(&IViewMouseSink::ViewMouseUp, event);
}

void TFrameTiefe::enterEvent(QEnterEvent*) {
    setFocus(Qt::MouseFocusReason);
    if (FSink)
        FSink->ViewMouseEnter();
}

void TFrameTiefe::leaveEvent(QEvent*) {
    if (FSink)
        FSink->ViewMouseLeave();
}
