/*
 * Draws the brush cursor over the image view and keeps its repaint area in step with it. Every
 * setter runs its edit through Change, which recomputes Extent and invalidates both the previously
 * shown area and the new one, so a moved or resized cursor leaves no trace behind. While the
 * edge-filler pen is active, the centre and half size come from the edge-filler geometry; for the
 * other pens they come from the stored position and the per-pen half sizes. Paint maps the
 * location into widget pixels and rounds it, draws a square or a circle, and for the edge-filler
 * pen adds guide lines from the geometry's reference points to its position.
 */
#include "layers/LayerPinsel.h"

#include <cmath>

namespace {

// True for the mouse usages that show the inner depth sample: the left-only and both-sides usages,
// drawing or not.
bool ShowsInner(TMouseUsage usage) {
    return usage == muse_EdgefillersL_ || usage == muse_EdgefillersLR ||
           usage == muse_EdgefillersL_Draw || usage == muse_EdgefillersLRDraw;
}

// True for the mouse usages that show the outer depth sample: the right-only and both-sides
// usages, drawing or not.
bool ShowsOuter(TMouseUsage usage) {
    return usage == muse_EdgefillersLR || usage == muse_Edgefillers_R ||
           usage == muse_EdgefillersLRDraw || usage == muse_Edgefillers_RDraw;
}

QPointF ToQPoint(TFloatPoint p) {
    return QPointF(p.X, p.Y);
}

} // namespace

TLayerPinsel::TLayerPinsel() {
    FShown = Extent();
}

// The old area is invalidated as well as the new one, because a cursor that moved or shrank must
// be erased where it was; FShown takes the new area only after both requests.
template <class F> void TLayerPinsel::Change(F change) {
    change();
    const std::optional<TLayerArea> now = Extent();
    Invalidate(FShown);
    Invalidate(now);
    FShown = now;
}

TColor32 TLayerPinsel::Colour(TPenUsage usage) {
    // Any value other than the magnet or the edge-filler pen, including penuse_Pen, falls through
    // to the pen's colour.
    switch (usage) {
    case penuse_Magnet:
        return 0xFFFFFF00u;
    case penuse_Edgefillers:
        return 0xFF00FFFFu;
    case penuse_Pen:
        break;
    }
    return 0xFF00FF00u;
}

TFloatPoint TLayerPinsel::Centre() const {
    if (FPenUsage == penuse_Edgefillers && FGeometry)
        return FGeometry->Position();
    return FPosition;
}

// The edge-filler pen's half size comes from the geometry, or 0 without one; the other pens index
// FSizeHalf, which holds only the pen and the magnet, so penuse_Edgefillers never reaches the
// array.
float TLayerPinsel::SizeHalf(TPenUsage usage) const {
    if (usage == penuse_Edgefillers)
        return FGeometry ? FGeometry->SizeHalf() : 0;
    return FSizeHalf[std::size_t(usage)];
}

int TLayerPinsel::Size() const {
    // Half sizes are stored as value / 2, so an odd size survives the round trip: SetSize(25)
    // stores 12.5, and 2 x 12.5 rounds back to 25.
    return Round(2 * SizeHalf(FPenUsage));
}

void TLayerPinsel::SetSize(int value) {
    if (FPenUsage == penuse_Edgefillers) {
        SetEdgefillersSize(value);
        return;
    }
    // An unchanged size returns before Change, so it asks for no repaint.
    if (value == Size())
        return;
    Change([&] { FSizeHalf[std::size_t(FPenUsage)] = float(value) / 2; });
}

int TLayerPinsel::EdgefillersSize() const {
    return FGeometry ? FGeometry->EdgefillersSize() : 0;
}

void TLayerPinsel::SetEdgefillersSize(int value) {
    // Without a geometry the edge-filler size cannot be set; nothing changes and no repaint is
    // asked for.
    if (FGeometry)
        Change([&] { FGeometry->SetEdgefillersSize(value); });
}

TPinselForm TLayerPinsel::PinselForm() const {
    // FPinselForm is kept while another pen is shown, so switching back to the pen restores its
    // form.
    return FPenUsage == penuse_Pen ? FPinselForm : tpf_Rund;
}

void TLayerPinsel::SetPinselForm(TPinselForm value) {
    if (value != FPinselForm)
        Change([&] { FPinselForm = value; });
}

void TLayerPinsel::SetPenUsage(TPenUsage value) {
    if (value != FPenUsage)
        Change([&] { FPenUsage = value; });
}

void TLayerPinsel::SetMouseUsage(TMouseUsage value) {
    if (value != FMouseUsage)
        Change([&] { FMouseUsage = value; });
}

void TLayerPinsel::SetPosition(TFloatPoint value) {
    // Unlike the other setters, this one repaints even when the position is unchanged.
    Change([&] { FPosition = value; });
}

void TLayerPinsel::SetEdgefillerGeometry(TEdgefillerGeometry* geometry) {
    Change([&] { FGeometry = geometry; });
}

void TLayerPinsel::EdgefillersChanged() {
    // An empty change: it only re-reads the extent from the geometry and repaints the old and new
    // areas.
    Change([] {});
}

// For example, centre (100, 100) with half size 25 gives the square (75, 75) to (125, 125).
QRectF TLayerPinsel::Location() const {
    const TFloatPoint c = Centre();
    const double h = SizeHalf(FPenUsage);
    return QRectF(QPointF(c.X - h, c.Y - h), QPointF(c.X + h, c.Y + h));
}

std::optional<TLayerArea> TLayerPinsel::Extent() const {
    const QRectF location = Location();
    // A non-finite centre or size gives no extent, so no repaint is asked for.
    if (!std::isfinite(location.left()) || !std::isfinite(location.top()))
        return std::nullopt;
    TBounds bounds = location;
    // The four reference points are included so that the guide lines drawn to them lie inside the
    // repainted area.
    if (FPenUsage == penuse_Edgefillers && FGeometry)
        for (TEdgefillerNormal n :
             {efn_MaskRahmenA, efn_MaskRahmenB, efn_WnkHlbInnen, efn_WnkHlbAussn})
            bounds = Unite(bounds, BoundsOf(TArrayOfFloatPoint{FGeometry->GetEdgefillers(n)}));
    // Rounding to whole view pixels and the 1-pixel pen.
    return TLayerArea{*bounds, QMarginsF(2, 2, 2, 2)};
}

void TLayerPinsel::Paint(QPainter& painter, const TViewport& viewport,
                         const QRectF& /*widgetArea*/) {
    if (!Visible())
        return;
    const QRectF widget = viewport.ToWidget(Location());
    // A location that maps to non-finite widget coordinates draws nothing.
    if (!std::isfinite(widget.left()) || !std::isfinite(widget.top()) ||
        !std::isfinite(widget.right()) || !std::isfinite(widget.bottom()))
        return;
    // The location in whole view pixels.
    const QRectF r(QPointF(std::round(widget.left()), std::round(widget.top())),
                   QPointF(std::round(widget.right()), std::round(widget.bottom())));
    const QColor colour = QColor::fromRgba(Colour(FPenUsage));
    painter.save();
    // The square is drawn without anti-aliasing; shrinking it by one pixel keeps the 1-pixel
    // outline inside the rounded rectangle, so a rectangle 50 pixels wide draws pixels 0 to 49.
    if (PinselForm() == tpf_Eckig) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(colour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(r.adjusted(0, 0, -1, -1));
    } else {
        painter.setRenderHint(QPainter::Antialiasing, true);
        QPen pen(colour, 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        pen.setMiterLimit(4.0);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The radius is two pixels less than half the height, so a height of 50 gives a radius of
        // 24 and the anti-aliased edge stays within the square.
        const double radius = (r.height() - 2) / 2;
        painter.drawEllipse(r.center(), radius, radius);
    }
    // Guide lines are drawn unsmoothed from each reference point to the geometry's position: the
    // two mask-outline points always, the samples only as the mouse usage chooses.
    if (FPenUsage == penuse_Edgefillers && FGeometry) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        const QPointF p = viewport.ToWidget(ToQPoint(FGeometry->Position()));
        const auto line = [&](TEdgefillerNormal n, const QColor& c) {
            painter.setPen(QPen(c, 1));
            painter.drawLine(viewport.ToWidget(ToQPoint(FGeometry->GetEdgefillers(n))), p);
        };
        line(efn_MaskRahmenA, colour);
        line(efn_MaskRahmenB, colour);
        // A sample point shows once it was found: an old one would point at nothing.
        if (ShowsInner(FMouseUsage) && FGeometry->IsEdgefillersValid(efn_WnkHlbInnen))
            line(efn_WnkHlbInnen, QColor(0xFF, 0, 0));
        if (ShowsOuter(FMouseUsage) && FGeometry->IsEdgefillersValid(efn_WnkHlbAussn))
            line(efn_WnkHlbAussn, QColor(0, 0, 0xFF));
    }
    // Restores the render hints, pen and brush for the layers painted after this one.
    painter.restore();
}
