#pragma once

#include "layers/Viewport.h"

#include <QMarginsF>
#include <QPointF>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <optional>

// A part of the image view an overlay layer needs repainted: a rectangle of depth-map pixels
// (a point or a line of zero size counts), widened by margins in view pixels for what is drawn
// at a fixed screen size around it (pen widths, handles, labels). The view turns it into widget
// pixels with its transform of the moment, so a layer never has to know the zoom to ask for a
// repaint.
struct TLayerArea {
    QRectF Image;
    QMarginsF Margins;

    QRectF ToWidget(const TViewport& viewport) const { return viewport.ToWidget(Image) + Margins; }
};

// Bounds of drawn things in depth-map pixels; nothing drawn is no bounds at all, which is not
// the same as a single point.
using TBounds = std::optional<QRectF>;

inline TBounds Unite(const TBounds& a, const TBounds& b) {
    if (!a)
        return b;
    if (!b)
        return a;
    return QRectF(QPointF(std::min(a->left(), b->left()), std::min(a->top(), b->top())),
                  QPointF(std::max(a->right(), b->right()), std::max(a->bottom(), b->bottom())));
}

inline TBounds Unite(const TBounds& a, const QPointF& p) {
    return Unite(a, TBounds(QRectF(p, p)));
}

// Bounds of a sequence of points with X and Y members; points that are not finite are left out
// (nothing can be drawn there).
template <class Points> TBounds BoundsOf(const Points& points) {
    TBounds bounds;
    for (const auto& p : points)
        if (std::isfinite(p.X) && std::isfinite(p.Y))
            bounds = Unite(bounds, QPointF(p.X, p.Y));
    return bounds;
}
