#pragma once

#include "layers/Viewport.h"

#include <QPainter>
#include <QRectF>

// One layer of the image view. Layers are painted bottom to top; each paints only what lies in
// the widget's dirty rectangle. Layers live in the UI thread.
class TViewLayer {
public:
    virtual ~TViewLayer() = default;

    bool Visible() const { return FVisible; }
    // Overlay layers also ask the view to repaint what appears or disappears.
    virtual void SetVisible(bool visible) { FVisible = visible; }

    // widgetArea: the part of the widget to repaint, in widget pixels.
    virtual void Paint(QPainter& painter, const TViewport& viewport, const QRectF& widgetArea) = 0;

private:
    bool FVisible = true;
};
