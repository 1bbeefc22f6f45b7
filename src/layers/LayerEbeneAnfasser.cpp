/*
 * Draws and hit-tests the handle of one plane corner and follows the corner through the plane's
 * position event, which SetEbeneData hooks and which only this handle unhooks. Every change of
 * plane, position or mouse-over goes through Change, which repaints the area round FShownPos
 * before and after the change, while Paint and HitTest read the corner from the plane itself.
 */
#include "layers/LayerEbeneAnfasser.h"

#include "layers/LayerText.h"
#include "texts/Text.h"

#include <cmath>

TLayerEbeneAnfasser::TLayerEbeneAnfasser(TEbenenPunkt punkt, TMouseUsage mouseUsage)
    : FEbenenPunkt(punkt), FMouseUsage(mouseUsage) {
    TViewLayer::SetVisible(false);
}

TLayerEbeneAnfasser::~TLayerEbeneAnfasser() {
    // The event is cleared only while it is still this handle's, so a listener that someone else
    // set stays.
    if (FEbeneData && FEbeneData->OnPktPosChange(FEbenenPunkt) == PosEvent())
        FEbeneData->SetOnPktPosChange(FEbenenPunkt, nullptr);
}

QString TLayerEbeneAnfasser::CornerName() const {
    // FEbenenPunkt indexes this table, so it has to be 0, 1 or 2.
    static const TTextBez names[3] = {t_ebp_A, t_ebp_B, t_ebp_C};
    return Txt(names[FEbenenPunkt]);
}

template <class F> void TLayerEbeneAnfasser::Change(F change) {
    const std::optional<TLayerArea> before = Extent();
    change();
    // FShownPos is refreshed only after the change, so before is measured at the old place and
    // size and Extent() at the new; with the plane gone FShownPos keeps its old value and Extent()
    // gives nothing.
    if (FEbeneData)
        FShownPos = FEbeneData->PunktPosition(FEbenenPunkt);
    Invalidate(before);
    Invalidate(Extent());
}

void TLayerEbeneAnfasser::SetEbeneData(TEbeneData* value) {
    if (value == FEbeneData)
        return;
    if (FEbeneData && FEbeneData->OnPktPosChange(FEbenenPunkt) == PosEvent())
        FEbeneData->SetOnPktPosChange(FEbenenPunkt, nullptr);
    Change([&] { FEbeneData = value; });
    if (FEbeneData)
        FEbeneData->SetOnPktPosChange(FEbenenPunkt, PosEvent());
    SetVisible(FEbeneData != nullptr);
}

void TLayerEbeneAnfasser::HandlerPosChange(TObject*) {
    Change([] {});
}

bool TLayerEbeneAnfasser::HitTest(const QPointF& viewPoint, const TViewport& viewport) {
    bool hit = false;
    if (FEbeneData && Visible()) {
        const TFloatPoint p = FEbeneData->PunktPosition(FEbenenPunkt);
        const QPointF corner = viewport.ToWidget(QPointF(p.X, p.Y));
        // The bounds are strict: with the corner at (100, 100) view pixels, (105.9, 94.1) hits and
        // (106, 100) does not.
        hit = std::fabs(viewPoint.x() - corner.x()) < HitDistance &&
              std::fabs(viewPoint.y() - corner.y()) < HitDistance;
    }
    if (hit != FMouseOver) {
        // This goes through Change so that the repaint covers the square at its new half side (4
        // to 6 or back) before OnMouseOver runs.
        Change([&] { FMouseOver = hit; });
        if (OnMouseOver)
            OnMouseOver(*this);
    }
    return hit;
}

void TLayerEbeneAnfasser::MoveTo(TFloatPoint newPos, int tiefe) {
    if (!FEbeneData)
        return;
    // The depth value is stored before the position, so whatever SetPunktPosition sets off already
    // finds it.
    FEbeneData->SetPunktTMapValMove(FEbenenPunkt, tiefe);
    FEbeneData->SetPunktPosition(FEbenenPunkt, newPos);
}

std::optional<TLayerArea> TLayerEbeneAnfasser::Extent() const {
    if (!FEbeneData || !std::isfinite(FShownPos.X) || !std::isfinite(FShownPos.Y))
        return std::nullopt;
    const QFontMetricsF metrics = LayerFontMetrics();
    const double h = HalfSize();
    const double halfText = metrics.horizontalAdvance(CornerName()) / 2;
    // The name is centred 2 h right of the corner, a third of a line below the square.
    const QMarginsF margins(std::max(h, halfText - 2 * h) + 2, h + 2, 2 * h + halfText + 3,
                            h + metrics.height() * 4 / 3 + 3);
    return TLayerArea{QRectF(QPointF(FShownPos.X, FShownPos.Y), QSizeF(0, 0)), margins};
}

void TLayerEbeneAnfasser::Paint(QPainter& painter, const TViewport& viewport,
                                const QRectF& /*widgetArea*/) {
    if (!FEbeneData || !Visible())
        return;
    const TFloatPoint p = FEbeneData->PunktPosition(FEbenenPunkt);
    const QPointF corner = viewport.ToWidget(QPointF(p.X, p.Y));
    if (!std::isfinite(corner.x()) || !std::isfinite(corner.y()))
        return;
    const double h = HalfSize();
    const QRectF square(corner - QPointF(h, h), QSizeF(2 * h, 2 * h));
    const TColor32 colour = FEbeneData->PunktColor(FEbenenPunkt);
    // These are the Rec. 601 luma weights: pure green (0, 255, 0) gives 149.7 and a black outline,
    // and pure blue gives 29.1 and a white one.
    const double luminance =
        0.299 * RedOf(colour) + 0.587 * GreenOf(colour) + 0.114 * BlueOf(colour);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(square, QColor::fromRgba(colour));
    painter.setPen(luminance > 128 ? Qt::black : Qt::white);
    painter.setBrush(Qt::NoBrush);
    // Without antialiasing, a 1-pixel outline of a rectangle reaches one pixel past its right and
    // bottom edges, so shrinking it by one keeps the outline on the filled square.
    painter.drawRect(square.adjusted(0, 0, -1, -1));
    painter.restore();
    const QString name = CornerName();
    const QFontMetricsF metrics = LayerFontMetrics();
    const QPointF text(square.right() + h - metrics.horizontalAdvance(name) / 2,
                       square.bottom() + metrics.height() / 3);
    DrawShadowText(painter, text, name);
}
