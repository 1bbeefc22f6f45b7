/*
 * Builds mask polygons from the points the mask tools supply. The rectangle and polygon tools edit
 * FPoly directly, and the line tool replaces it with a band between two positions. The mask brush
 * unites each new band into the shape and keeps only the largest contour. Band and BrushShape read
 * the width and form set by SetBrush, so a SetBrush call changes only the shapes built after it.
 */
#include "layers/MaskShape.h"

#include "base/Geometry.h"
#include "base/Rasteriser.h"
#include "base/Rounding.h"
#include "masks/PinselMask.h"

#include <cmath>

namespace {

// The polygon of the largest area: the outer contour of a set without separate pieces.
TArrayOfFloatPoint Largest(const TArrayOfArrayOfFloatPoint& polys) {
    // Uses the absolute area, so the winding direction does not matter; on a tie the first polygon
    // wins, and an empty list gives an empty polygon.
    const TArrayOfFloatPoint* best = nullptr;
    double bestArea = -1;
    for (const TArrayOfFloatPoint& p : polys) {
        const double area = std::fabs(PolygonArea(p));
        if (area > bestArea) {
            bestArea = area;
            best = &p;
        }
    }
    return best ? *best : TArrayOfFloatPoint{};
}

} // namespace

void TMaskShape::SetRect(TLinePunktType index, TFloatPoint value) {
    if (index == lpt_First) {
        // Clearing on the first corner means no stale rectangle shows until the second corner
        // arrives.
        FPoly.clear();
        FRect[0] = value;
        return;
    }
    FRect[1] = value;
    FPoly = RectPolygon(FRect[0].X, FRect[0].Y, FRect[1].X, FRect[1].Y);
}

bool TMaskShape::SetPolyPoint(TLinePunktType index, TFloatPoint value) {
    switch (index) {
    case lpt_First:
        FPoly.assign(1, value);
        return true;
    case lpt_Add:
        FPoly.push_back(value);
        return true;
    case lpt_Add_NoDuplikate:
        // Points are compared by their rounded pixel: a last point at 10.4 and a new one at 9.6
        // both round to 10, so the new one is rejected.
        if (!FPoly.empty() && Round(FPoly.back().X) == Round(value.X) &&
            Round(FPoly.back().Y) == Round(value.Y))
            return false;
        FPoly.push_back(value);
        return true;
    case lpt_Move:
        if (FPoly.empty())
            return false;
        FPoly.back() = value;
        return true;
    }
    return false;
}

void TMaskShape::SetLinePos(TLinePunktType index, TFloatPoint value) {
    // With lpt_First both ends are the same point, so the band is the brush-sized cap at that
    // point.
    if (index == lpt_First)
        FPos1 = value;
    FPos2 = value;
    FPoly = Band(FPos1, FPos2);
    if (index == lpt_Add || index == lpt_Add_NoDuplikate)
        FPos1 = FPos2;
}

bool TMaskShape::SetPinselPos(TLinePunktType index, TFloatPoint value) {
    if (index == lpt_First) {
        FPos1 = FPos2 = value;
        FPoly = BrushShape(value);
        return true;
    }
    if (index != lpt_Move)
        return false;
    FPos2 = value;
    TArrayOfFloatPoint band = Band(FPos1, FPos2);
    // A band with fewer than 3 points encloses nothing, so the brush at the new position is used
    // instead.
    if (band.size() < 3)
        band = BrushShape(FPos2);
    // The union can yield several contours; keeping the largest drops separate pieces and holes.
    FPoly = Largest(ClipPolygons({FPoly}, {band}, TClipType::ctUnion));
    FPos1 = value;
    return true;
}

void TMaskShape::SetBrush(TPinselForm form, int size) {
    FForm = form;
    FLineWidth = size;
}

TArrayOfFloatPoint TMaskShape::Band(TFloatPoint p1, TFloatPoint p2) const {
    TStrokeStyle style;
    style.Width = FLineWidth;
    style.Cap = FForm == tpf_Eckig ? TLineCap::lcSquare : TLineCap::lcRound;
    style.Join = TLineJoin::ljRound;
    // The end points go through the fixed-point conversion and back before outlining.
    const TArrayOfFloatPoint segment{FloatPointOf(FixedPoint(p1)), FloatPointOf(FixedPoint(p2))};
    return Largest(OutlineThickLine(segment, false, style));
}

TArrayOfFloatPoint TMaskShape::BrushShape(TFloatPoint c) const {
    const float half = float(FLineWidth) / 2;
    if (FForm == tpf_Eckig)
        return RectPolygon(c.X - half, c.Y - half, c.X + half, c.Y + half);
    return CirclePolygon(c.X, c.Y, half);
}
