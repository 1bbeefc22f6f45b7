#pragma once

#include "app/ViewMouseSink.h"
#include "editor/DataModulTypes.h"
#include "layers/ViewLayer.h"
#include "layers/Viewport.h"

#include <QSize>
#include <QWidget>

#include <vector>

// The zoomable view of the depth map and its overlays. It paints its layers (not owned) bottom
// to top, nearest-neighbour, and only over the part of the widget that needs it: a change of
// the picture repaints just the changed rectangle (InvalidateImageRect), and each layer scales
// only the source pixels under that rectangle, never the whole bitmap.
//
// Zoom (the controller's view status): in vst_Fit the picture is fitted and centred and stays so
// when the widget is resized; vst_Org is one picture pixel per device pixel; vst_Scl is whatever
// the wheel made. Each wheel event multiplies the scale by 1.1 (or divides by it, whatever the size
// of the delta), clamps it to the scale limits and centres the view on the anchor: an image pixel
// taken under the pointer whenever the pointer is more than 50 view pixels away from where the
// anchor was last taken, so a series of wheel steps zooms about one image point. The picture may be
// scrolled until any of its points lies at the centre. Every mouse event goes to the mouse sink:
// the tool dispatch decides what a button does, panning included (it scrolls the view through
// ScrollBy).
//
// User-interface thread only.
class TImageView : public QWidget {
    Q_OBJECT
public:
    static constexpr double WheelFactor = 1.1;
    static constexpr double AnchorDistance = 50;

    explicit TImageView(QWidget* parent = nullptr);

    // Layers in drawing order, bottom first. A layer is added once.
    void AddLayer(TViewLayer* layer);
    void InsertLayer(int index, TViewLayer* layer);
    void RemoveLayer(TViewLayer* layer);
    void ClearLayers();
    const std::vector<TViewLayer*>& Layers() const { return FLayers; }

    // Size of the depth map in pixels; an empty size shows no picture.
    void SetImageSize(const QSize& size);
    QSize ImageSize() const { return FImageSize; }

    const TViewport& Viewport() const { return FViewport; }
    double Scale() const { return FViewport.Scale; }
    double MinScale() const { return FMinScale; }
    double MaxScale() const { return FMaxScale; }
    void SetScaleLimits(double minScale, double maxScale);

    TViewStatus ViewStatus() const { return FViewStatus; }
    // Does nothing when the mode is already set; Fit fits, Org goes to one picture pixel per
    // device pixel (OrgScale) about the centre of the view, Scl keeps the current scale and lets
    // the picture scroll.
    void SetViewStatus(TViewStatus status);
    // The scale of "100 %": 1 / devicePixelRatio (1 on an ordinary screen).
    double OrgScale() const;
    // In Fit, with a picture of at least 2 x 2 pixels: the largest scale that shows all of it,
    // centred.
    void FitToWindow();
    // A free scale about the centre of the view; the mode becomes Scl. Only the wheel keeps to
    // the scale limits: a view that follows another one takes its scale as it is.
    void SetScale(double scale);
    // One wheel step: Scl, scale x 1.1 for a positive delta, / 1.1 otherwise, clamped, and the
    // anchor's image point moved to the centre.
    void WheelZoom(int delta);

    // The anchor rule: called with every pointer position over the view.
    void TrackAnchor(const QPointF& viewPos);
    QPointF AnchorViewPos() const { return FAnchorView; }
    QPoint AnchorImagePoint() const { return FAnchorImage; }

    // The centre of the view in view pixels (half the size, rounded) and the image point there.
    QPointF ViewCentre() const;
    QPointF CentreImagePoint() const;
    // Scrolls so that the image point lies at the centre of the view (not in Fit).
    void CentreOn(const QPointF& imagePoint);
    // Moves the picture by delta view pixels (not in Fit).
    void ScrollBy(const QPointF& delta);

    // Repaints the view over a rectangle of depth-map pixels (the whole view when empty).
    void InvalidateImageRect(const QRect& imageRect);
    // Repaints a rectangle of view pixels (for layers that know where they drew).
    void InvalidateViewRect(const QRectF& viewRect);

    void SetMouseSink(IViewMouseSink* sink) { FSink = sink; }

signals:
    // Scale or scroll position changed (the preview window follows the main view on this).
    void ViewChanged();
    // The mode changed, by a call or by the wheel.
    void ViewStatusChanged(TViewStatus status);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void SetViewStatusValue(TViewStatus status);
    void ApplyScale(double scale, const QPointF& centreImagePoint);
    void ClampOffset();
    void Changed();

    std::vector<TViewLayer*> FLayers;
    QSize FImageSize;
    TViewport FViewport;
    // The size of the view when its viewport last changed: the viewport belongs to that size.
    QSize FChangedAtSize;
    TViewStatus FViewStatus = vst_Unknown;
    double FMinScale = 0.01;
    double FMaxScale = 10;
    QPointF FAnchorView{-1e9, -1e9};
    QPoint FAnchorImage;
    IViewMouseSink* FSink = nullptr;
};
