#pragma once

#include "app/ViewMouseSink.h"

#include <QImage>
#include <QWidget>

#include <vector>

class Bitmap32;
class TViewLayer;

// The depth scale beside the tool panels: the depth values 0 (top) to 255 (bottom) as a grey
// strip at two pixel rows per value, numbered every 20, with the topographic legend over the
// strip, the pointer's depth marker and any further marker layers (the measurement points) on
// top. The scale is drawn once (Init); markers repaint only their rows.
//
// Mouse events over the scale go to the mouse sink (picking a depth from the strip); the pointer
// entering the scale gives it the keyboard focus, as the image view does.
class TFrameTiefe : public QWidget {
    Q_OBJECT
public:
    static constexpr int ScaleHeight = 510;
    static constexpr int StripLeft = 40;
    static constexpr int StripRight = 140;

    explicit TFrameTiefe(QWidget* parent = nullptr);

    // Draws the scale: background, grey strip, ticks and numbers.
    void Init();
    const QImage& ScaleImage() const { return FScale; }

    // The row of a depth value's marker (two rows per value).
    static int RowOf(int depth) { return 2 * depth; }

    // The pointer's depth marker; hidden when the pointer is off the picture.
    void SetPointerDepth(int depth);
    void HidePointerDepth();
    int PointerDepth() const { return FPointerDepth; }

    // The topographic legend (100 x 510, not owned) drawn over the strip; null hides it.
    void SetLegend(const Bitmap32* legend);
    // Marker layers in drawing order (not owned), painted in scale pixels.
    void AddLayer(TViewLayer* layer);
    void RemoveLayer(TViewLayer* layer);
    // Repaints the rows of the scale (after a marker or the legend changed).
    void InvalidateRows(int top, int bottom);

    void SetMouseSink(IViewMouseSink* sink) { FSink = sink; }

    QSize sizeHint() const override { return QSize(150, ScaleHeight); }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void Forward(void (IViewMouseSink::*handler)(const TViewMouse&), QMouseEvent* event);
    void UpdateMarkerRows(int depth);

    QImage FScale;
    const Bitmap32* FLegend = nullptr;
    std::vector<TViewLayer*> FLayers;
    int FPointerDepth = -1;
    IViewMouseSink* FSink = nullptr;
};
