/*
 * Converts float polygon sets to the clipping library's integer paths in 1/100-pixel units and
 * back, and runs the library's set operations and offsets. ClipPolygons and OffsetPolygons both
 * pass through ToPaths on the way in and ToPolygon on the way out. OffsetPolygons also thins each
 * result path with Rdp while it is still integer. Area, point counting and the rectangle polygon
 * are plain float arithmetic.
 */
#include "base/Geometry.h"

#include <clipper.hpp>

#include <cmath>
#include <utility>

namespace {

namespace CL = ClipperLib;

// Far beyond any image, far inside the library's range, and exact in a double.
constexpr double kCoordLimit = 1e15;

CL::Paths ToPaths(const TArrayOfArrayOfFloatPoint& polys) {
    CL::Paths paths;
    paths.reserve(polys.size());
    for (const TArrayOfFloatPoint& poly : polys) {
        CL::Path path;
        path.reserve(poly.size());
        for (const TFloatPoint& p : poly)
            path.emplace_back(ToClipCoord(p.X), ToClipCoord(p.Y));
        paths.push_back(std::move(path));
    }
    return paths;
}

TArrayOfFloatPoint ToPolygon(const CL::Path& path) {
    TArrayOfFloatPoint poly;
    poly.reserve(path.size());
    for (const CL::IntPoint& p : path)
        poly.push_back(TFloatPoint{FromClipCoord(p.X), FromClipCoord(p.Y)});
    return poly;
}

TArrayOfArrayOfFloatPoint ToPolygons(const CL::Paths& paths) {
    TArrayOfArrayOfFloatPoint polys;
    polys.reserve(paths.size());
    for (const CL::Path& path : paths)
        polys.push_back(ToPolygon(path));
    return polys;
}

CL::ClipType LibClipType(TClipType op) {
    switch (op) {
    case TClipType::ctIntersection:
        return CL::ctIntersection;
    case TClipType::ctUnion:
        return CL::ctUnion;
    case TClipType::ctDifference:
        return CL::ctDifference;
    case TClipType::ctXor:
        return CL::ctXor;
    }
    return CL::ctUnion;
}

CL::JoinType LibJoinType(TOffsetJoin join) {
    switch (join) {
    case TOffsetJoin::ojRound:
        return CL::jtRound;
    case TOffsetJoin::ojMiter:
        return CL::jtMiter;
    case TOffsetJoin::ojSquare:
        return CL::jtSquare;
    }
    return CL::jtRound;
}

// Squared distance of p from the line through a and b (from a when the two coincide).
template <class P> double LineDistanceSqr(const P& p, const P& a, const P& b) {
    const double dx = double(b.X) - double(a.X);
    const double dy = double(b.Y) - double(a.Y);
    const double px = double(p.X) - double(a.X);
    const double py = double(p.Y) - double(a.Y);
    const double len2 = dx * dx + dy * dy;
    if (len2 == 0.0)
        return px * px + py * py;
    // cross is twice the area of the triangle a, b, p, so cross squared over the squared base is
    // the squared height: a=(0,0), b=(4,0), p=(1,3) give cross -12, 144/16 = 9, distance 3.
    const double cross = px * dy - py * dx;
    return cross * cross / len2;
}

// Ramer-Douglas-Peucker over an open path. An explicit stack instead of recursion: a hostile
// polygon of a million points must not exhaust the call stack.
template <class P> std::vector<P> Rdp(const std::vector<P>& path, double tolerance) {
    const std::size_t n = path.size();
    // Fewer than five points, or a tolerance that is zero, negative or NaN, returns the path as
    // given; the negated comparison also catches NaN.
    if (n < 5 || !(tolerance > 0.0))
        return path;
    const double tol2 = tolerance * tolerance;
    std::vector<char> keep(n, 0);
    // Both endpoints are kept; each stack entry is a span whose inner points are still undecided.
    keep[0] = keep[n - 1] = 1;
    std::vector<std::pair<std::size_t, std::size_t>> stack{{0, n - 1}};
    while (!stack.empty()) {
        const auto [first, last] = stack.back();
        stack.pop_back();
        if (last <= first + 1)
            continue;
        double maxD = -1.0;
        std::size_t maxI = first;
        for (std::size_t i = first + 1; i < last; ++i) {
            const double d = LineDistanceSqr(path[i], path[first], path[last]);
            if (d > maxD) {
                maxD = d;
                maxI = i;
            }
        }
        // Squared distances are compared with the squared tolerance, so no root is taken per
        // point; when even the farthest inner point is within tolerance, every inner point of the
        // span stays dropped.
        if (maxD > tol2) {
            keep[maxI] = 1;
            stack.emplace_back(first, maxI);
            stack.emplace_back(maxI, last);
        }
    }
    std::vector<P> result;
    for (std::size_t i = 0; i < n; ++i)
        if (keep[i])
            result.push_back(path[i]);
    return result;
}

} // namespace

std::int64_t ToClipCoord(float v) {
    if (!std::isfinite(v))
        return 0;
    const double scaled = double(v) * 100.0;
    // The limits are tested on the scaled double before any conversion, so the cast to int64 stays
    // defined.
    if (scaled >= kCoordLimit)
        return std::int64_t(kCoordLimit);
    if (scaled <= -kCoordLimit)
        return -std::int64_t(kCoordLimit);
    const auto nearest = std::int64_t(std::nearbyint(scaled));
    // Round-trip check: 10.12f scales to about 1011.99999, nearest is 1012, and
    // FromClipCoord(1012) equals 10.12f, so 1012 is kept; any other value is truncated toward
    // zero.
    if (FromClipCoord(nearest) == v)
        return nearest;
    return std::int64_t(scaled);
}

float FromClipCoord(std::int64_t v) {
    return float(double(v) * 0.01);
}

TArrayOfArrayOfFloatPoint ClipPolygons(const TArrayOfArrayOfFloatPoint& subject,
                                       const TArrayOfArrayOfFloatPoint& clip, TClipType op) {
    CL::Clipper clipper;
    clipper.AddPaths(ToPaths(subject), CL::ptSubject, true);
    clipper.AddPaths(ToPaths(clip), CL::ptClip, true);
    CL::Paths solution;
    // Both sets use the non-zero rule, so overlapping polygons within one set count as one covered
    // area instead of cancelling.
    clipper.Execute(LibClipType(op), solution, CL::pftNonZero, CL::pftNonZero);
    return ToPolygons(solution);
}

TArrayOfArrayOfFloatPoint OffsetPolygons(const TArrayOfArrayOfFloatPoint& polys, double delta,
                                         const TOffsetOptions& options) {
    // The miter limit is a ratio and goes to the library unchanged; the delta and the tolerance
    // below are distances and are scaled by 100 into units.
    CL::ClipperOffset offset(options.MiterLimit);
    offset.AddPaths(ToPaths(polys), LibJoinType(options.Join), CL::etClosedPolygon);
    CL::Paths solution;
    offset.Execute(solution, delta * 100.0);
    const double tolerance = options.SimplifyTolerance * 100.0;
    TArrayOfArrayOfFloatPoint result;
    result.reserve(solution.size());
    for (const CL::Path& path : solution)
        result.push_back(ToPolygon(Rdp(path, tolerance)));
    return result;
}

TArrayOfFloatPoint SimplifyPath(const TArrayOfFloatPoint& path, double tolerance) {
    return Rdp(path, tolerance);
}

double PolygonArea(const TArrayOfFloatPoint& poly) {
    const std::size_t n = poly.size();
    if (n < 3)
        return 0.0;
    double a = 0.0;
    // j trails i by one and starts at the last point, so the closing edge from last to first is
    // part of the sum.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
        a += double(poly[j].X) * double(poly[i].Y) - double(poly[i].X) * double(poly[j].Y);
    // For the square (0,0),(1,0),(1,1),(0,1) the terms are 0, 0, 1 and 1, so the area is 1.
    return a * 0.5;
}

double PolygonsArea(const TArrayOfArrayOfFloatPoint& polys) {
    double a = 0.0;
    for (const TArrayOfFloatPoint& poly : polys)
        a += PolygonArea(poly);
    return a;
}

std::size_t PointCount(const TArrayOfArrayOfFloatPoint& polys) {
    std::size_t n = 0;
    for (const TArrayOfFloatPoint& poly : polys)
        n += poly.size();
    return n;
}

TArrayOfFloatPoint RectPolygon(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}
