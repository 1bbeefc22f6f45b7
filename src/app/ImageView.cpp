#include "app/ImageView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kMinScale = 1.0 / 64.0;
constexpr double kMaxScale = 64.0;
} // namespace

TImageView::TImageView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

void TImageView::AddLayer(TViewLayer* layer) {
    if (std::find(FLayers.begin(), FLayers.end(), layer) == FLayers.end())
        FLayers.push_back(layer);
    update();
}

void TImageView::RemoveLayer(TViewLayer* layer) {
    FLayers.erase(std::remove(FLayers.begin(), FLayers.end(), layer), FLayers.end());
    update();
}

void TImageView::SetImageSize(const QSize& size) {
    FImageSize = size;
    if (FFit)
        ApplyFit();
    update();
}

void TImageView::ZoomFit() {
    FFit = true;
    ApplyFit();
    update();
}

void TImageView::ApplyFit() {
    if (FImageSize.isEmpty() || width() <= 0 || height() <= 0)
        return;
    const double scale = std::clamp(
        std::min(double(width()) / FImageSize.width(), double(height()) / FImageSize.height()),
        kMinScale, kMaxScale);
    FViewport.Scale = scale;
    FViewport.Offset = QPointF((width() - FImageSize.width() * scale) / 2.0,
                               (height() - FImageSize.height() * scale) / 2.0);
    emit ScaleChanged(scale);
}

void TImageView::ZoomOriginal() {
    FFit = false;
    const QPointF centre(width() / 2.0, height() / 2.0);
    const QPointF imageCentre = FViewport.ToImage(centre);
    FViewport.Scale = 1.0;
    FViewport.Offset = centre - imageCentre;
    ClampOffset();
    emit ScaleChanged(1.0);
    update();
}

void TImageView::ZoomBy(double factor, const QPointF& widgetPos) {
    const double scale = std::clamp(FViewport.Scale * factor, kMinScale, kMaxScale);
    if (scale == FViewport.Scale)
        return;
    FFit = false;
    const QPointF imagePos = FViewport.ToImage(widgetPos);
    FViewport.Scale = scale;
    FViewport.Offset = widgetPos - imagePos * scale;
    ClampOffset();
    emit ScaleChanged(scale);
    update();
}

void TImageView::PanBy(const QPointF& delta) {
    FFit = false;
    FViewport.Offset += delta;
    ClampOffset();
    update();
}

// Keeps at least a quarter of the widget showing picture, so the picture cannot be lost.
void TImageView::ClampOffset() {
    if (FImageSize.isEmpty())
        return;
    const double w = FImageSize.width() * FViewport.Scale;
    const double h = FImageSize.height() * FViewport.Scale;
    const double keepX = std::min(w, width() / 4.0);
    const double keepY = std::min(h, height() / 4.0);
    FViewport.Offset.setX(std::clamp(FViewport.Offset.x(), keepX - w, width() - keepX));
    FViewport.Offset.setY(std::clamp(FViewport.Offset.y(), keepY - h, height() - keepY));
}

void TImageView::UpdateImageArea(const QRectF& imageArea) {
    if (imageArea.isEmpty()) {
        update();
        return;
    }
    update(FViewport.ToWidget(imageArea).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void TImageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRectF area = event->rect();
    painter.fillRect(event->rect(), palette().color(QPalette::Dark));
    if (FImageSize.isEmpty())
        return;
    for (TViewLayer* layer : FLayers)
        if (layer->Visible())
            layer->Paint(painter, FViewport, area);
}

void TImageView::resizeEvent(QResizeEvent*) {
    if (FFit)
        ApplyFit();
    else
        ClampOffset();
}

void TImageView::wheelEvent(QWheelEvent* event) {
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0)
        ZoomBy(std::pow(1.25, steps), event->position());
    event->accept();
}

void TImageView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton || (event->button() == Qt::LeftButton && FSpaceHeld)) {
        FPanning = true;
        FLastPos = event->position();
        setCursor(Qt::ClosedHandCursor);
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void TImageView::mouseMoveEvent(QMouseEvent* event) {
    if (FPanning) {
        PanBy(event->position() - FLastPos);
        FLastPos = event->position();
    }
    emit ImageMouseMoved(FViewport.ToImage(event->position()));
}

void TImageView::mouseReleaseEvent(QMouseEvent* event) {
    if (FPanning && (event->button() == Qt::MiddleButton || event->button() == Qt::LeftButton)) {
        FPanning = false;
        unsetCursor();
    }
}

void TImageView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        FSpaceHeld = true;
        setCursor(Qt::OpenHandCursor);
        return;
    }
    QWidget::keyPressEvent(event);
}

void TImageView::keyReleaseEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        FSpaceHeld = false;
        if (!FPanning)
            unsetCursor();
        return;
    }
    QWidget::keyReleaseEvent(event);
}
