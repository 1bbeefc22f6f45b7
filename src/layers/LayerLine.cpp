/*
 * Keeps the figures of the line layer and repaints only what each change touches. Each setter runs
 * its change through ChangeFigure with the bounds function of the one figure it alters, and
 * ChangeFigure invalidates the union of that figure's bounds before and after, widened by
 * kPenMargins; FPlanes reports its own moves through OnMoved. Paint maps each figure from
 * depth-map pixels to widget pixels and draws it with a pen of its own.
 */
#include "layers/LayerLine.h"

#include <cmath>
#include <vector>

namespace {

// Room round a figure for the 1-pixel pen, in view pixels.
const QMarginsF kPenMargins(2, 2, 2, 2);

void Map(const TArrayOfFloatPoint& points, const TViewport& viewport, std::vector<QPointF>& out) {
    // Refills out while keeping its capacity, so Paint can reuse one vector for every figure.
    out.clear();
    out.reserve(points.size());
    for (const TFloatPoint& p : points)
        out.push_back(viewport.ToWidget(QPointF(p.X, p.Y)));
}

} // namespace

TLayerLine::TLayerLine() {
    // The planes report the depth-map area they moved, and it is repainted with the same pen room
    // as every other figure.
    FPlanes.OnMoved = [this](const TBounds& area) { Invalidate(area, kPenMargins); };
}

template <class Change>
void TLayerLine::ChangeFigure(TBounds (TLayerLine::*figure)() const, Change change) {
    TBounds before = (this->*figure)();
    // The line also takes in where it stood before SetPos1 moved it without a repaint; resetting
    // FLineBefore makes that area repaint only once.
    if (figure == &TLayerLine::LineBounds) {
        before = Unite(before, FLineBefore);
        FLineBefore.reset();
    }
    change();
    // Both areas go in one request: a width-4 line from (0, 0) to (10, 0) spans (-3, -3)..(13, 3),
    // so moving Pos2 to (20, 0) repaints (-3, -3)..(23, 3) plus 2 view pixels.
    Invalidate(Unite(before, (this->*figure)()), kPenMargins);
}

TBounds TLayerLine::LineBounds() const {
    if (!FLinePos1Pos2Visible)
        return std::nullopt;
    // Square ends reach half the width along the line and across it.
    const double reach = 0.75 * FShape.LineWidth();
    // The 0.75 above covers a square end turned along the line, whose corners lie up to 0.707
    // widths from the end point: width 4 gives 2.83 against a reach of 3. A non-finite end is left
    // out, and with both ends non-finite there is nothing.
    const TBounds ends = BoundsOf(TArrayOfFloatPoint{FPos1, FPos2});
    if (!ends)
        return std::nullopt;
    return ends->adjusted(-reach, -reach, reach, reach);
}

TBounds TLayerLine::ShapeBounds() const {
    // A single point is not drawn (Paint needs two), so it has no bounds.
    if (!FMaskPolyVisible || FShape.Poly().size() < 2)
        return std::nullopt;
    return BoundsOf(FShape.Poly());
}

TBounds TLayerLine::UmrissBounds() const {
    if (!FMaskUmrissVisible)
        return std::nullopt;
    TBounds bounds;
    for (const TArrayOfFloatPoint& p : FMaskUmriss)
        if (p.size() >= 2)
            bounds = Unite(bounds, BoundsOf(p));
    return bounds;
}

TBounds TLayerLine::FillBereichBounds() const {
    if (!FMaskFillBereichVisible || FMaskFillBereich.size() < 2)
        return std::nullopt;
    return BoundsOf(FMaskFillBereich);
}

std::optional<TLayerArea> TLayerLine::Extent() const {
    const TBounds all = Unite(Unite(Unite(LineBounds(), FPlanes.Bounds()), ShapeBounds()),
                              Unite(UmrissBounds(), FillBereichBounds()));
    if (!all)
        return std::nullopt;
    return TLayerArea{*all, kPenMargins};
}

void TLayerLine::SetMaskRect(TLinePunktType index, TFloatPoint value) {
    ChangeFigure(&TLayerLine::ShapeBounds, [&] {
        FShape.SetRect(index, value);
        // Setting the first corner leaves the shape's visibility as it is; every other index shows
        // the shape.
        if (index != lpt_First)
            FMaskPolyVisible = true;
    });
}

void TLayerLine::SetMaskPolyPoint(TLinePunktType index, TFloatPoint value) {
    ChangeFigure(&TLayerLine::ShapeBounds, [&] {
        FShape.SetPolyPoint(index, value);
        // Only adding a point shows the shape; other indices keep its visibility.
        if (index == lpt_Add || index == lpt_Add_NoDuplikate)
            FMaskPolyVisible = true;
    });
}

void TLayerLine::SetMaskLinePos(TLinePunktType index, TFloatPoint value) {
    ChangeFigure(&TLayerLine::ShapeBounds, [&] {
        FShape.SetLinePos(index, value);
        FMaskPolyVisible = true;
    });
}

void TLayerLine::SetMaskPinselPos(TLinePunktType index, TFloatPoint value) {
    ChangeFigure(&TLayerLine::ShapeBounds, [&] {
        if (FShape.SetPinselPos(index, value))
            FMaskPolyVisible = true;
    });
}

void TLayerLine::SetMaskPoly(const TArrayOfFloatPoint& poly) {
    ChangeFigure(&TLayerLine::ShapeBounds, [&] { FShape.SetPoly(poly); });
}

void TLayerLine::SetMaskPolyVisible(bool value) {
    if (value != FMaskPolyVisible)
        ChangeFigure(&TLayerLine::ShapeBounds, [&] { FMaskPolyVisible = value; });
}

void TLayerLine::MaskClear() {
    // These are two changes, so the old area of each figure is repainted.
    ChangeFigure(&TLayerLine::ShapeBounds, [&] { FShape.Clear(); });
    ChangeFigure(&TLayerLine::UmrissBounds, [&] { FMaskUmriss.clear(); });
}

void TLayerLine::SetMaskUmriss(const TArrayOfArrayOfFloatPoint& polys) {
    ChangeFigure(&TLayerLine::UmrissBounds, [&] { FMaskUmriss = polys; });
}

void TLayerLine::SetMaskUmrissVisible(bool value) {
    if (value != FMaskUmrissVisible)
        ChangeFigure(&TLayerLine::UmrissBounds, [&] { FMaskUmrissVisible = value; });
}

void TLayerLine::SetMaskFillBereichPoly(const TArrayOfFloatPoint& poly) {
    ChangeFigure(&TLayerLine::FillBereichBounds, [&] { FMaskFillBereich = poly; });
}

void TLayerLine::SetMaskFillBereichVisible(bool value) {
    if (value != FMaskFillBereichVisible)
        ChangeFigure(&TLayerLine::FillBereichBounds, [&] { FMaskFillBereichVisible = value; });
}

void TLayerLine::SetPos1(TFloatPoint value) {
    // No repaint yet; the next change of the line repaints where it was too.
    FLineBefore = Unite(FLineBefore, LineBounds());
    // FLineBefore gathers every place the line has had since the last repaint: two SetPos1 calls
    // followed by SetPos2 repaint the union of all three lines.
    FPos1 = value;
}

void TLayerLine::SetPos2(TFloatPoint value) {
    ChangeFigure(&TLayerLine::LineBounds, [&] { FPos2 = value; });
}

void TLayerLine::SetLinePos1Pos2Visible(bool value) {
    if (value != FLinePos1Pos2Visible)
        ChangeFigure(&TLayerLine::LineBounds, [&] { FLinePos1Pos2Visible = value; });
}

void TLayerLine::HandlerPinselDataChanged(const TPinselData& pinsel) {
    // This goes through LineBounds because the brush size changes the band's width and so its
    // reach.
    ChangeFigure(&TLayerLine::LineBounds, [&] { FShape.SetBrush(pinsel.Form(), pinsel.Size()); });
}

TPreviewOutlines TLayerLine::PreviewOutlines() {
    TPreviewOutlines outlines;
    // The lambdas hold this, so the returned functions must not be called after the layer is gone.
    outlines.SetMaxShift = [this](float maxShift) { FPlanes.SetMaxShift(maxShift); };
    outlines.PaintTo = [this](Bitmap32& view, TStereoEye eye) {
        return FPlanes.PaintTo(view, eye);
    };
    outlines.Painting = [this] { return FPlanes.AnyPlane(); };
    return outlines;
}

void TLayerLine::Paint(QPainter& painter, const TViewport& viewport, const QRectF& widgetArea) {
    std::vector<QPointF> points;
    const auto flush = [&painter](TStipplePen& pen) { pen.Flush(painter); };

    if (FLinePos1Pos2Visible) {
        TStipplePen pen(gstpat_Linie);
        // Below one view pixel of width, the band is drawn as an open line between the two points:
        // width 3 at scale 0.25 gives 0.75 and a line, while at scale 1 it gives 3 and the closed
        // band outline.
        if (FShape.LineWidth() * viewport.Scale <= 1) {
            Map({FPos1, FPos2}, viewport, points);
            pen.Polyline(points.data(), points.size(), false, widgetArea);
        } else {
            Map(FShape.Band(FPos1, FPos2), viewport, points);
            pen.Polyline(points.data(), points.size(), true, widgetArea);
        }
        flush(pen);
    }
    {
        TStipplePen pen(gstpat_Ebene);
        FPlanes.Paint(pen, viewport, widgetArea);
        flush(pen);
    }
    if (FMaskPolyVisible && FShape.Poly().size() > 1) {
        TStipplePen pen(gstpat_Linie);
        Map(FShape.Poly(), viewport, points);
        pen.Polyline(points.data(), points.size(), true, widgetArea);
        flush(pen);
    }
    if (FMaskUmrissVisible && !FMaskUmriss.empty()) {
        // One pen serves all outline parts and is flushed once after them.
        TStipplePen pen(gstpat_Maske);
        for (const TArrayOfFloatPoint& poly : FMaskUmriss) {
            Map(poly, viewport, points);
            pen.Polyline(points.data(), points.size(), true, widgetArea);
        }
        flush(pen);
    }
    if (FMaskFillBereichVisible) {
        TStipplePen pen(gstpat_Bereich);
        Map(FMaskFillBereich, viewport, points);
        pen.Polyline(points.data(), points.size(), true, widgetArea);
        flush(pen);
    }
}
