/*
 * Draws a measurement-point marker: a crossed disc that grows and turns fully opaque under the
 * mouse, with the point's name and the depth read from the map beneath it. Each setter goes
 * through Change, which invalidates the extent before and after, so old and new areas repaint. The
 * handlers copy state from a sending measurement point, and HitTest sets the hover state that
 * Paint and Extent depend on.
 */
#include "layers/LayerAnfasserMesspunkt.h"

#include "base/Rounding.h"
#include "layers/LayerText.h"
#include "model/MesspunktData.h"

#include <algorithm>
#include <cmath>

namespace {

// A disc of the given radius centred in a transparent square of side `side`, with the middle
// row and column cut out: the point shows through the cross.
QImage CrossedDisc(int side, double radius, QColor colour) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(QPointF(side / 2.0, side / 2.0), radius, radius);
    painter.end();
    // With side 17, middle is 8, so row and column 8 span the disc's centre at 8.5. Writing 0 into
    // a premultiplied image leaves those pixels fully transparent.
    const int middle = side / 2;
    for (int i = 0; i < side; ++i) {
        image.setPixel(i, middle, 0);
        image.setPixel(middle, i, 0);
    }
    return image;
}

TMesspunktData* AsMesspunkt(TObject* sender) {
    return dynamic_cast<TMesspunktData*>(sender);
}

} // namespace

TLayerAnfasserMesspunkt::TLayerAnfasserMesspunkt(const QString& name, TMouseUsage mouseUsage)
    : FName(name), FMouseUsage(mouseUsage) {
    DrawIcons();
}

void TLayerAnfasserMesspunkt::DrawIcons() {
    QColor solid = QColor::fromRgba(FColor);
    QColor faint = solid;
    // An alpha of 191 makes the resting icon about three quarters opaque. The hot icon is solid
    // and two pixels wider.
    faint.setAlpha(191);
    FIcon = CrossedDisc(17, 7.5, faint);
    FIconHot = CrossedDisc(19, 8.5, solid);
}

template <class F> void TLayerAnfasserMesspunkt::Change(F change) {
    // Both extents are invalidated because a change of position or hover can move or grow the
    // drawn area.
    const std::optional<TLayerArea> before = Extent();
    change();
    const std::optional<TLayerArea> after = Extent();
    Invalidate(before);
    Invalidate(after);
}

int TLayerAnfasserMesspunkt::GetTiefe() const {
    if (!FTiefenmap || FTiefenmap->Empty())
        return -1;
    // Maps a coordinate to a pixel index: NaN and non-positive values give 0, and others are
    // rounded and capped at size - 1. For example, X = 99.6 on width 100 rounds to 100 and becomes
    // 99.
    const auto index = [](float v, int size) {
        if (!(v > 0.0f))
            return 0;
        return std::min(size - 1, Round(std::min(v, float(size))));
    };
    return RedOf(FTiefenmap->Pixel(index(FPosition.X, FTiefenmap->Width()),
                                   index(FPosition.Y, FTiefenmap->Height())));
}

void TLayerAnfasserMesspunkt::UpdateLabel() {
    const int depth = GetTiefe();
    if (depth == FTiefe)
        return;
    FTiefe = depth;
    FHotText = QStringLiteral("Tiefe: %1").arg(depth);
}

void TLayerAnfasserMesspunkt::SetPosition(TFloatPoint value) {
    Change([&] {
        FPosition = value;
        UpdateLabel();
    });
}

void TLayerAnfasserMesspunkt::SetColor(TColor32 value) {
    if (value == FColor)
        return;
    Change([&] {
        FColor = value;
        DrawIcons();
    });
}

void TLayerAnfasserMesspunkt::SetMouseOver(bool value) {
    if (value == FMouseOver)
        return;
    Change([&] {
        FMouseOver = value;
        // Entering hover recomputes the label, so it shows the depth the map holds now even if the
        // point has not moved.
        if (value)
            UpdateLabel();
    });
    if (OnMouseOver)
        OnMouseOver(*this);
}

bool TLayerAnfasserMesspunkt::HitTest(const QPointF& viewPoint, const TViewport& viewport) {
    const QPointF centre = viewport.ToWidget(QPointF(FPosition.X, FPosition.Y));
    const QRectF location(centre - QPointF(HalfSize, HalfSize), QSizeF(2 * HalfSize, 2 * HalfSize));
    // QRectF::contains includes the far edges, so the extra checks make the box half-open on the
    // right and bottom.
    const bool hit = FEnabled && !FLock && Visible() && location.contains(viewPoint) &&
                     viewPoint.x() < location.right() && viewPoint.y() < location.bottom();
    // Each hit test sets the hover state, so a miss ends the hover.
    SetMouseOver(hit);
    return hit;
}

void TLayerAnfasserMesspunkt::HandlerNewPosition(TObject* sender) {
    if (TMesspunktData* mp = AsMesspunkt(sender))
        SetPosition(mp->Position());
}

void TLayerAnfasserMesspunkt::HandlerNewColor(TObject* sender) {
    if (TMesspunktData* mp = AsMesspunkt(sender))
        SetColor(mp->Color());
}

void TLayerAnfasserMesspunkt::HandlerNewEditLocked(TObject* sender) {
    TMesspunktData* mp = AsMesspunkt(sender);
    if (mp && mp->EditLocked() != FLock)
        Change([&] { FLock = mp->EditLocked(); });
}

void TLayerAnfasserMesspunkt::HandlerNewVisible(TObject* sender) {
    if (TMesspunktData* mp = AsMesspunkt(sender))
        SetVisible(mp->Visible());
}

void TLayerAnfasserMesspunkt::HandlerNewEnabled(TObject* sender) {
    if (TMesspunktData* mp = AsMesspunkt(sender))
        FEnabled = mp->Enabled();
}

std::optional<TLayerArea> TLayerAnfasserMesspunkt::Extent() const {
    if (!std::isfinite(FPosition.X) || !std::isfinite(FPosition.Y))
        return std::nullopt;
    // Icons reach HalfSize (+ 1 rounding, + 2 for the larger icon) round the position.
    QMarginsF margins(HalfSize + 1, HalfSize + 1, HalfSize + 3, HalfSize + 3);
    // While hovered, the two text lines widen the margins. The text's start offset from the
    // position can push the left margin out, its far end sets the right margin, and the bottom
    // reaches a line height past the second baseline.
    if (FMouseOver) {
        const QFontMetricsF metrics = LayerFontMetrics();
        const double h = metrics.height();
        const double left = 2 * HalfSize - metrics.horizontalAdvance(FHotText) / 2;
        const double width =
            std::max(metrics.horizontalAdvance(FName), metrics.horizontalAdvance(FHotText));
        margins.setLeft(std::max(margins.left(), -left + 2));
        margins.setRight(std::max(margins.right(), left + width + 2));
        margins.setBottom(std::max(margins.bottom(), HalfSize - h / 3 + 3 * h + 2));
    }
    return TLayerArea{QRectF(QPointF(FPosition.X, FPosition.Y), QSizeF(0, 0)), margins};
}

void TLayerAnfasserMesspunkt::Paint(QPainter& painter, const TViewport& viewport,
                                    const QRectF& /*widgetArea*/) {
    if (!Visible())
        return;
    const QPointF centre = viewport.ToWidget(QPointF(FPosition.X, FPosition.Y));
    if (!std::isfinite(centre.x()) || !std::isfinite(centre.y()))
        return;
    // Rounding to whole pixels draws the icon unscaled. The hot icon shares this corner, so it
    // grows right and down, which the larger right and bottom margins in Extent cover.
    const QPointF topLeft(std::round(centre.x() - HalfSize), std::round(centre.y() - HalfSize));
    painter.drawImage(topLeft, FMouseOver ? FIconHot : FIcon);
    if (!FMouseOver)
        return;
    const QFontMetricsF metrics = LayerFontMetrics();
    const double h = metrics.height();
    // The text starts 2*HalfSize right of the centre, less half the depth text's width, which is
    // the same offset Extent uses.
    const double x = HalfSize + (centre.x() + HalfSize) - metrics.horizontalAdvance(FHotText) / 2;
    const double b = (centre.y() + HalfSize) - h / 3;
    DrawShadowText(painter, QPointF(x, b + h), FName);
    DrawShadowText(painter, QPointF(x, b + 2 * h), FHotText);
}
