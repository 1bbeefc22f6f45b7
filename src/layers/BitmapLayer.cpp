#include "layers/BitmapLayer.h"

#include <cmath>

void TBitmapLayer::Paint(QPainter& painter, const TViewport& viewport, const QRectF& widgetArea) {
    if (!FBitmap || FBitmap->Empty() || FOpacity == 0)
        return;
    const QImage image = FBitmap->AsQImage();
    // Only the source pixels under the repainted area are scaled: whole source pixels, so the
    // nearest-neighbour grid stays aligned while panning.
    const QRectF wanted = viewport.ToImage(widgetArea).intersected(QRectF(image.rect()));
    if (wanted.isEmpty())
        return;
    const QRect source(
        QPoint(int(std::floor(wanted.left())), int(std::floor(wanted.top()))),
        QPoint(int(std::ceil(wanted.right())) - 1, int(std::ceil(wanted.bottom())) - 1));
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.setOpacity(FOpacity / 255.0);
    painter.drawImage(viewport.ToWidget(QRectF(source)), image, source);
    painter.restore();
}
