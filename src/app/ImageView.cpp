#include "app/ImageView.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

TImageView::TImageView(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
}

void TImageView::AddLayer(TViewLayer* layer) {
    InsertLayer(int(FLayers.size()), layer);
}

void TImageView::InsertLayer(int index, TViewLayer* layer) {
    if (!layer || std::find(FLayers.begin(), FLayers.end(), layer) != FLayers.end())
        return;
    index = std::clamp(index, 0, int(FLayers.size()));
    FLayers.insert(FLayers.begin() + index, layer);
    update();
}

void TImageView::RemoveLayer(TViewLayer* layer) {
    FLayers.erase(std::remove(FLayers.begin(), FLayers.end(), layer), FLayers.end());
    update();
}

void TImageView::ClearLayers() {
    FLayers.clear();
    update();
}

void TImageView::SetImageSize(const QSize& size) {
    FImageSize = size;
    if (FViewStatus == vst_Fit)
        FitToWindow();
    else
        ClampOffset();
    Changed();
}

void TImageView::SetScaleLimits(double minScale, double maxScale) {
    if (!(minScale > 0) || maxScale < minScale)
        return;
    FMinScale = minScale;
    FMaxScale = maxScale;
}

void TImageView::SetViewStatus(TViewStatus status) {
    if (status == FViewStatus)
        return;
    SetViewStatusValue(status);
    if (status == vst_Fit)
        FitToWindow();
    else if (status == vst_Org)
        ApplyScale(OrgScale(), CentreImagePoint());
}

double TImageView::OrgScale() const {
    // View coordinates are device-independent: on a high-density screen one of them covers
    // several device pixels, and "100 %" must not blow every picture pixel up to several.
    return 1.0 / devicePixelRatioF();
}

void TImageView::SetViewStatusValue(TViewStatus status) {
    if (status == FViewStatus)
        return;
    FViewStatus = status;
    emit ViewStatusChanged(status);
}

void TImageView::FitToWindow() {
    if (FViewStatus != vst_Fit || FImageSize.width() < 2 || FImageSize.height() < 2 ||
        width() <= 0 || height() <= 0)
        return;
    const double scale =
        std::min(double(width()) / FImageSize.width(), double(height()) / FImageSize.height());
    FViewport.Scale = scale;
    FViewport.Offset = QPointF((width() - FImageSize.width() * scale) / 2.0,
                               (height() - FImageSize.height() * scale) / 2.0);
    Changed();
}

void TImageView::SetScale(double scale) {
    if (!(scale > 0) || !std::isfinite(scale))
        return;
    const QPointF centre = CentreImagePoint();
    SetViewStatusValue(vst_Scl);
    ApplyScale(scale, centre);
}

void TImageView::WheelZoom(int delta) {
    SetViewStatusValue(vst_Scl);
    const double scale = delta > 0 ? FViewport.Scale * WheelFactor : FViewport.Scale / WheelFactor;
    ApplyScale(std::clamp(scale, FMinScale, FMaxScale), QPointF(FAnchorImage));
}

void TImageView::TrackAnchor(const QPointF& viewPos) {
    if (std::abs(viewPos.x() - FAnchorView.x()) <= AnchorDistance &&
        std::abs(viewPos.y() - FAnchorView.y()) <= AnchorDistance)
        return;
    FAnchorView = viewPos;
    const QPointF image = FViewport.ToImage(viewPos);
    FAnchorImage = QPoint(int(std::floor(image.x())), int(std::floor(image.y())));
}

QPointF TImageView::ViewCentre() const {
    return QPointF(std::round(width() / 2.0), std::round(height() / 2.0));
}

QPointF TImageView::CentreImagePoint() const {
    return FViewport.ToImage(ViewCentre());
}

void TImageView::CentreOn(const QPointF& imagePoint) {
    if (FViewStatus == vst_Fit)
        return;
    ApplyScale(FViewport.Scale, imagePoint);
}

void TImageView::ScrollBy(const QPointF& delta) {
    if (FViewStatus == vst_Fit || delta.isNull())
        return;
    FViewport.Offset += delta;
    ClampOffset();
    Changed();
}

void TImageView::ApplyScale(double scale, const QPointF& centreImagePoint) {
    FViewport.Scale = scale;
    FViewport.Offset = ViewCentre() - centreImagePoint * scale;
    ClampOffset();
    Changed();
}

// Outside Fit any image point may be scrolled to the centre of the view, but no further: the
// picture can never be lost off the view.
void TImageView::ClampOffset() {
    if (FImageSize.isEmpty() || FViewStatus == vst_Fit)
        return;
    const QPointF centre = ViewCentre();
    const double w = FImageSize.width() * FViewport.Scale;
    const double h = FImageSize.height() * FViewport.Scale;
    FViewport.Offset.setX(std::clamp(FViewport.Offset.x(), centre.x() - w, centre.x()));
    FViewport.Offset.setY(std::clamp(FViewport.Offset.y(), centre.y() - h, centre.y()));
}

void TImageView::Changed() {
    FChangedAtSize = size();
    update();
    emit ViewChanged();
}

void TImageView::InvalidateImageRect(const QRect& imageRect) {
    if (imageRect.isEmpty()) {
        update();
        return;
    }
    InvalidateViewRect(FViewport.ToWidget(QRectF(imageRect)));
}

void TImageView::InvalidateViewRect(const QRectF& viewRect) {
    // One pixel more on each side: nearest-neighbour edges of partly covered pixels.
    const QRect r = viewRect.toAlignedRect().adjusted(-1, -1, 1, 1) & rect();
    if (!r.isEmpty())
        update(r);
}

void TImageView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    // A dark neutral surround, apart from any grey a depth map can hold at its edges.
    painter.fillRect(area, QColor(0x40, 0x40, 0x44));
    if (FImageSize.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    for (TViewLayer* layer : FLayers)
        if (layer->Visible())
            layer->Paint(painter, FViewport, QRectF(area));
}

void TImageView::resizeEvent(QResizeEvent*) {
    if (FViewStatus == vst_Fit) {
        FitToWindow();
    } else if (FChangedAtSize.isValid() && FChangedAtSize != size()) {
        // What lay at the centre stays there: a window that opens or is resized keeps showing
        // the place it was set to (the preview is centred before its window has its size). The
        // size of the last change counts, not the event's: the first one names no old size.
        ApplyScale(FViewport.Scale,
                   FViewport.ToImage(QPointF(std::round(FChangedAtSize.width() / 2.0),
                                             std::round(FChangedAtSize.height() / 2.0))));
    } else {
        ClampOffset();
    }
    emit ViewChanged();
}

void TImageView::wheelEvent(QWheelEvent* event) {
    // Pixel-only and phase events of touch pads carry no angle: they are not wheel steps.
    const QPoint angle = event->angleDelta();
    const int delta = angle.y() != 0 ? angle.y() : angle.x();
    event->accept();
    if (delta == 0)
        return;
    TrackAnchor(event->position());
    WheelZoom(delta);
    if (FSink) {
        TViewMouse m;
        m.Pos = event->position();
        m.Buttons = event->buttons();
        m.Modifiers = event->modifiers();
        m.WheelDelta = delta;
        FSink->ViewMouseWheel(m);
    }
}

void TImageView::mousePressEvent(QMouseEvent* event) {
    event->accept();
    if (FSink)
        FSink->ViewMouseDown(ViewMouseOf(*event));
}

void TImageView::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    TrackAnchor(event->position());
    if (FSink)
        FSink->ViewMouseMove(ViewMouseOf(*event));
}

void TImageView::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (FSink)
        FSink->ViewMouseUp(ViewMouseOf(*event));
}

void TImageView::enterEvent(QEnterEvent*) {
    // Keys (digits, Alt, Space) act on the view as soon as the pointer is over it.
    setFocus(Qt::MouseFocusReason);
    if (FSink)
        FSink->ViewMouseEnter();
}

void TImageView::leaveEvent(QEvent*) {
    if (FSink)
        FSink->ViewMouseLeave();
}
