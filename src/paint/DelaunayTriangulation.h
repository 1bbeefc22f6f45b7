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

// Working record of the triangulation: three point indices and whether the triangle's
// circumcircle lies wholly left of the current sweep position.
struct TTriangleVertexIndicesRec {
    std::array<int, 3> Triangle{};
    bool Complete = false;
};

// Incremental Bowyer-Watson triangulation with a super-triangle, points inserted in ascending x
// so that triangles whose circumcircle lies left of the sweep are marked complete and never
// examined again.
//
// The triangle list keeps the classic order semantics (a removed triangle is replaced by the
// last one, which is examined next), because with cocircular points - common for points on a
// pixel grid - the result depends on that order. The scan over the list skips complete triangles
// through a bit set, so the cost per insertion follows the open front, not the whole list.
//
// Not thread-safe per instance; one instance per triangulation run.
class TDelaunayTriangulation {
public:
    // Triangulates the points and returns the triangles as index triples into `points`. Fewer
    // than three points give no triangles. Throws EDelaunayError when the buffers would
    // overflow.
    std::vector<std::array<int, 3>> Triangulate(const std::vector<TFloatPoint>& points);

    // Circumcircle of the three corners and whether p lies in it. Degenerate corners leave the
    // kept centre and squared radius as they were (they survive from call to call).
    bool CircumCircle(TFloatPoint p, TFloatPoint c1, TFloatPoint c2, TFloatPoint c3);

    float CenterX() const { return FXc; }
    float CenterY() const { return FYc; }
    float RadiusSqr() const { return FRSqr; }

private:
    float FXc = 0;
    float FYc = 0;
    float FRSqr = 0;
};
