#pragma once

#include "layers/OverlayLayer.h"

#include <QImage>

#include <gtest/gtest.h>

#include <vector>

// Paints a layer into a transparent picture as the image view would (the whole picture is the
// dirty area).
inline QImage Render(TViewLayer& layer, const TViewport& viewport, QSize size = QSize(400, 300)) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    layer.Paint(painter, viewport, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

// Everything a layer asked to repaint, in widget pixels of one viewport.
struct TRepaints {
    std::vector<TLayerArea> Areas;

    void Attach(TOverlayLayer& layer) {
        layer.OnInvalidate = [this](const TLayerArea& a) { Areas.push_back(a); };
    }
    QRectF Widget(const TViewport& viewport) const {
        QRectF all;
        for (const TLayerArea& a : Areas)
            all = all.united(a.ToWidget(viewport));
        return all;
    }
};

// The pixels that differ between two renderings; none may lie outside `allowed` (a repaint of
// only that rectangle shows the change completely). Returns how many differ.
inline int ExpectChangesInside(const QImage& before, const QImage& after, const QRectF& allowed) {
    int changed = 0;
    int outside = 0;
    QPoint first;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != after.pixel(x, y)) {
                ++changed;
                // A pixel counts as inside when any part of it is.
                if (!allowed.intersects(QRectF(x, y, 1, 1)) && outside++ == 0)
                    first = QPoint(x, y);
            }
    EXPECT_EQ(outside, 0) << "changed outside the repainted area, first at " << first.x() << ","
                          << first.y();
    return changed;
}

// Number of pixels that are not transparent.
inline int PaintedPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) != 0;
    return n;
}
