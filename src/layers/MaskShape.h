#pragma once

#include "base/FloatPoint.h"
#include "model/LinePunktType.h"
#include "model/PinselData.h"

#include <array>

// The mask shape the rectangle, polygon, line and mask-brush tools build point by point, in
// depth-map pixels; the mask operations apply it as it stands. The line tool's shape is the band
// of the brush's width around the last segment, the mask brush's the union of bands along its
// trace (its outer contour: going back over the trace leaves no holes). Bands have round ends
// for a round brush and square ends for a square one.
class TMaskShape {
public:
    const TArrayOfFloatPoint& Poly() const { return FPoly; }
    void SetPoly(const TArrayOfFloatPoint& poly) { FPoly = poly; }
    void Clear() { FPoly.clear(); }

    // lpt_First empties the shape and takes the first corner; any other index takes the second
    // corner and makes the shape the rectangle (x1, y1), (x2, y1), (x2, y2), (x1, y2).
    void SetRect(TLinePunktType index, TFloatPoint value);
    // Corner 0 or 1.
    TFloatPoint Rect(int index) const { return FRect[index == 0 ? 0 : 1]; }

    // lpt_First starts anew with the point, lpt_Add appends it, lpt_Add_NoDuplikate appends it
    // unless it rounds to the pixel of the last point, lpt_Move replaces the last point (none:
    // nothing). Returns whether the shape changed.
    bool SetPolyPoint(TLinePunktType index, TFloatPoint value);

    // Line tool: lpt_First puts both ends at the point, any other index the second end; the shape
    // becomes the band between them. After lpt_Add the next segment starts at this end.
    void SetLinePos(TLinePunktType index, TFloatPoint value);
    // Mask brush: lpt_First puts both positions at the point and the shape becomes the brush
    // there; lpt_Move unites the band from the last position to the point (or the brush at the
    // point when the band is empty) into the shape. Returns false for other indices (no change).
    bool SetPinselPos(TLinePunktType index, TFloatPoint value);
    TFloatPoint PinselPos1() const { return FPos1; }
    TFloatPoint PinselPos2() const { return FPos2; }

    // The brush the bands and the mask brush take their width and ends from.
    void SetBrush(TPinselForm form, int size);
    int LineWidth() const { return FLineWidth; }
    TPinselForm Form() const { return FForm; }

    // The band of the brush's width around the segment p1-p2, through 16.16 fixed point as the
    // thick-line outliner takes it; empty when the outliner gives nothing.
    TArrayOfFloatPoint Band(TFloatPoint p1, TFloatPoint p2) const;
    // The brush at c: the square c +- size / 2, or the circle of radius size / 2.
    TArrayOfFloatPoint BrushShape(TFloatPoint c) const;

private:
    TArrayOfFloatPoint FPoly;
    std::array<TFloatPoint, 2> FRect{};
    TFloatPoint FPos1;
    TFloatPoint FPos2;
    int FLineWidth = 10;
    TPinselForm FForm = tpf_Rund;
};
