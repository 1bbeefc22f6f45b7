#pragma once

#include "layers/ViewLayer.h"
#include "layers/Viewport.h"

#include <QSize>
#include <QWidget>

#include <vector>

// The zoomable, pannable view of the depth map. It carries a stack of layers (bitmaps and
// overlays) painted bottom to top in depth-map coordinates; the layers are not owned.
// Mouse wheel zooms around the pointer, the middle button (or the left one with Space held)
// pans, nearest-neighbour scaling throughout.
class TImageView : public QWidget {
    Q_OBJECT
public:
    explicit TImageView(QWidget* parent = nullptr);

    void AddLayer(TViewLayer* layer);
    void RemoveLayer(TViewLayer* layer);

    // Size of the depth map in pixels; an empty size hides the picture.
    void SetImageSize(const QSize& size);
    QSize ImageSize() const { return FImageSize; }

    const TViewport& Viewport() const { return FViewport; }
    double Scale() const { return FViewport.Scale; }
    bool FitMode() const { return FFit; }

    // Fit the whole picture into the widget (and keep fitting on resize).
    void ZoomFit();
    // Scale 1:1 around the widget centre.
    void ZoomOriginal();
    // Multiplies the scale by factor, keeping the image point under widgetPos in place.
    void ZoomBy(double factor, const QPointF& widgetPos);
    void PanBy(const QPointF& delta);

    // Repaint the widget area over an image rectangle (whole view when empty).
    void UpdateImageArea(const QRectF& imageArea = QRectF());

signals:
    // Image pixel under the mouse (may lie outside the picture).
    void ImageMouseMoved(const QPointF& imagePos);
    void ScaleChanged(double scale);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void ApplyFit();
    void ClampOffset();

    std::vector<TViewLayer*> FLayers;
    QSize FImageSize;
    TViewport FViewport;
    bool FFit = true;
    bool FPanning = false;
    bool FSpaceHeld = false;
    QPointF FLastPos;
};
