#pragma once

#include "base/FloatPoint.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

// Raised when an insertion would overflow the fixed triangle list or edge buffer (3n + 6 entries
// each). The mesh fill is abandoned; nothing has been written beyond the buffers.
class EDelaunayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Incremental Bowyer-Watson triangulation with a super-triangle, points inserted in ascending x
// so that triangles whose circumcircle lies left of the sweep are marked complete and never
// examined again.
//
// Each triangle's circumcircle is computed once, when the triangle is made, and only the open
// (not complete) triangles are examined per point. Whether a triangle is removed or complete
// depends on its own circle and the point alone, so the triangles are exactly those of the
// classic list scan; only their order differs (here: the order they were made in). Triangles
// without a circle (three corners on a horizontal line, or parallel bisectors) never contain
// a point and stay to the end.
//
// Not thread-safe per instance; one instance per triangulation run.
class TDelaunayTriangulation {
public:
    // Triangulates the points and returns the triangles as index triples into `points`. Fewer
    // than three points give no triangles. Throws EDelaunayError when the buffers would
    // overflow.
    std::vector<std::array<int, 3>> Triangulate(const std::vector<TFloatPoint>& points);

    // Circumcircle of the three corners and whether p lies in it (within 1e-6). Degenerate
    // corners leave the kept centre and squared radius as they were.
    bool CircumCircle(TFloatPoint p, TFloatPoint c1, TFloatPoint c2, TFloatPoint c3);
    // The circle alone: centre and squared radius as singles; false (outputs untouched) for
    // degenerate corners.
    static bool CircleOf(TFloatPoint c1, TFloatPoint c2, TFloatPoint c3, float& xc, float& yc,
                         float& rSqr);

    float CenterX() const { return FXc; }
    float CenterY() const { return FYc; }
    float RadiusSqr() const { return FRSqr; }

private:
    float FXc = 0;
    float FYc = 0;
    float FRSqr = 0;
};
