#include "paint/DelaunayTriangulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>

namespace {

constexpr double kEpsilon = 1e-6;

struct TEdge {
    int A;
    int B;
    bool Removed;
};

// Marks every edge whose reverse is also in the buffer (shared by two removed triangles): for
// each edge in buffer order, the first later unmarked reverse edge pairs with it.
void MarkSharedEdges(std::vector<TEdge>& edges,
                     std::vector<std::pair<std::uint64_t, std::uint32_t>>& byPair) {
    const std::size_t ne = edges.size();
    const auto pairUp = [&](std::size_t j, std::size_t k) {
        if (!edges[j].Removed && !edges[k].Removed && edges[j].A == edges[k].B &&
            edges[j].B == edges[k].A)
            edges[j].Removed = edges[k].Removed = true;
    };
    if (ne <= 48) {
        for (std::size_t j = 0; j < ne; ++j)
            for (std::size_t k = j + 1; k < ne && !edges[j].Removed; ++k)
                pairUp(j, k);
        return;
    }
    // Large cavities: only edges between the same two points can pair, so sort the edges by
    // their unordered point pair (then by position) and pair within each run.
    byPair.resize(ne);
    for (std::size_t k = 0; k < ne; ++k) {
        const auto lo = std::uint32_t(std::min(edges[k].A, edges[k].B));
        const auto hi = std::uint32_t(std::max(edges[k].A, edges[k].B));
        byPair[k] = {(std::uint64_t(lo) << 32) | hi, std::uint32_t(k)};
    }
    std::sort(byPair.begin(), byPair.end());
    for (std::size_t run = 0; run < ne;) {
        std::size_t end = run + 1;
        while (end < ne && byPair[end].first == byPair[run].first)
            ++end;
        for (std::size_t j = run; j < end; ++j)
            for (std::size_t k = j + 1; k < end; ++k)
                pairUp(byPair[j].second, byPair[k].second);
        run = end;
    }
}

} // namespace

bool TDelaunayTriangulation::CircleOf(TFloatPoint c1, TFloatPoint c2, TFloatPoint c3, float& xcOut,
                                      float& ycOut, float& rSqrOut) {
    const double x1 = c1.X, y1 = c1.Y, x2 = c2.X, y2 = c2.Y, x3 = c3.X, y3 = c3.Y;
    const bool flat12 = std::fabs(y1 - y2) < kEpsilon;
    const bool flat23 = std::fabs(y2 - y3) < kEpsilon;
    if (flat12 && flat23)
        return false;
    double xc = 0, yc = 0;
    if (flat12) {
        const double m2 = -(x3 - x2) / (y3 - y2);
        const double mx2 = (x2 + x3) / 2, my2 = (y2 + y3) / 2;
        xc = (x1 + x2) / 2;
        yc = m2 * (xc - mx2) + my2;
    } else if (flat23) {
        const double m1 = -(x2 - x1) / (y2 - y1);
        const double mx1 = (x1 + x2) / 2, my1 = (y1 + y2) / 2;
        xc = (x2 + x3) / 2;
        yc = m1 * (xc - mx1) + my1;
    } else {
        const double m1 = -(x2 - x1) / (y2 - y1);
        const double m2 = -(x3 - x2) / (y3 - y2);
        if (std::fabs(m1 - m2) < kEpsilon)
            return false;
        const double mx1 = (x1 + x2) / 2, my1 = (y1 + y2) / 2;
        const double mx2 = (x2 + x3) / 2, my2 = (y2 + y3) / 2;
        xc = (m1 * mx1 - m2 * mx2 + my2 - my1) / (m1 - m2);
        yc =
            std::fabs(y1 - y2) > std::fabs(y2 - y3) ? m1 * (xc - mx1) + my1 : m2 * (xc - mx2) + my2;
    }
    xcOut = float(xc);
    ycOut = float(yc);
    const double dx = x2 - double(xcOut), dy = y2 - double(ycOut);
    rSqrOut = float(dx * dx + dy * dy);
    return true;
}

bool TDelaunayTriangulation::CircumCircle(TFloatPoint p, TFloatPoint c1, TFloatPoint c2,
                                          TFloatPoint c3) {
    if (!CircleOf(c1, c2, c3, FXc, FYc, FRSqr))
        return false;
    const double px = double(p.X) - double(FXc), py = double(p.Y) - double(FYc);
    return px * px + py * py - double(FRSqr) <= kEpsilon;
}

std::vector<std::array<int, 3>>
TDelaunayTriangulation::Triangulate(const std::vector<TFloatPoint>& points) {
    std::vector<std::array<int, 3>> result;
    const std::size_t n = points.size();
    if (n < 3)
        return result;
    if (n > std::size_t((INT32_MAX - 6) / 3))
        throw EDelaunayError("uMyDelaunayTriangulation.Triangulate: too many points");

    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return points[std::size_t(a)].X < points[std::size_t(b)].X;
    });

    float xmin = points[0].X, ymin = points[0].Y, xmax = xmin, ymax = ymin;
    for (const TFloatPoint& p : points) {
        xmin = std::min(xmin, p.X);
        xmax = std::max(xmax, p.X);
        ymin = std::min(ymin, p.Y);
        ymax = std::max(ymax, p.Y);
    }
    const float dmax = std::max(xmax - xmin, ymax - ymin);
    const float f = 30.0f * dmax;
    const float xm = (xmin + xmax) / 2, ym = (ymin + ymax) / 2;

    std::vector<TFloatPoint> pts(points);
    pts.push_back(TFloatPoint{xm - f, ym - f});
    pts.push_back(TFloatPoint{xm + f, ym});
    pts.push_back(TFloatPoint{xm, ym + f});

    // Every triangle made, with its circumcircle computed once when it is made (the same
    // computation a scan would repeat). A triangle is removed when a point falls into its
    // circle and complete once the sweep has passed the circle's right end; both depend on the
    // triangle and the point alone, so examining only open triangles whose circle can reach the
    // point, in any order, removes exactly the triangles the full list scan removes.
    //
    // To find those, the open triangles are kept in horizontal bands of the point area, on
    // levels of band heights doubling from level to level: each triangle on the finest level
    // where its circle spans at most two bands. A point examines its own band on every level;
    // entries of removed or complete triangles are dropped from a band when it is next examined.
    struct TTri {
        std::array<int, 3> C;
        bool Alive;
    };
    struct TCircleRef {
        float Xc, Yc, RSqr;
        int Tri;
    };
    const std::size_t capacity = 3 * n + 6;
    std::vector<TTri> tris;
    tris.reserve(2 * n + 8);
    std::size_t alive = 0;

    const int finestBands = std::clamp(int(std::sqrt(double(n))), 1, 4096);
    const double finestHeight = std::max(double(ymax - ymin) / finestBands, 1e-3);
    std::vector<std::vector<std::vector<TCircleRef>>> levels;
    std::vector<double> levelHeight;
    for (int count = finestBands, level = 0;; ++level) {
        levels.emplace_back(static_cast<std::size_t>(count));
        levelHeight.push_back(finestHeight * double(1 << level));
        if (count == 1)
            break;
        count = (count + 1) / 2;
    }
    const auto bandOf = [&](std::size_t level, double y) {
        const double b = std::floor((y - double(ymin)) / levelHeight[level]);
        return int(std::clamp(b, 0.0, double(levels[level].size() - 1)));
    };

    const auto make = [&](int a, int b, int c) {
        const int index = int(tris.size());
        tris.push_back(TTri{{a, b, c}, true});
        ++alive;
        TCircleRef ref{0, 0, 0, index};
        if (!CircleOf(pts[std::size_t(a)], pts[std::size_t(b)], pts[std::size_t(c)], ref.Xc, ref.Yc,
                      ref.RSqr))
            return; // no circle: never contains a point, stays to the end
        // the rows a point inside (within the tolerance) can lie in, with a margin for rounding
        const double reach = std::sqrt(double(ref.RSqr) + kEpsilon) + 1e-3;
        for (std::size_t level = 0; level < levels.size(); ++level) {
            const int b0 = bandOf(level, double(ref.Yc) - reach);
            const int b1 = bandOf(level, double(ref.Yc) + reach);
            if (b1 - b0 <= 1 || level + 1 == levels.size()) {
                for (int k = b0; k <= b1; ++k)
                    levels[level][std::size_t(k)].push_back(ref);
                return;
            }
        }
    };
    make(int(n), int(n + 1), int(n + 2));

    std::vector<TEdge> edges;
    edges.reserve(capacity);
    std::vector<std::pair<std::uint64_t, std::uint32_t>> byPair;

    const auto examine = [&](std::vector<TCircleRef>& list, TFloatPoint p) {
        const double px = p.X, py = p.Y;
        for (std::size_t k = 0; k < list.size();) {
            const TCircleRef& ref = list[k];
            TTri& t = tris[std::size_t(ref.Tri)];
            if (!t.Alive) {
                list[k] = list.back();
                list.pop_back();
                continue;
            }
            const double dx = px - double(ref.Xc);
            if (p.X > ref.Xc && dx * dx > double(ref.RSqr)) {
                list[k] = list.back(); // complete: the sweep has passed its circle
                list.pop_back();
                continue;
            }
            const double dy = py - double(ref.Yc);
            if (dx * dx + dy * dy - double(ref.RSqr) <= kEpsilon) {
                if (edges.size() + 3 > capacity)
                    throw EDelaunayError(
                        "uMyDelaunayTriangulation.Triangulate: edge buffer overflow (3n + 6)");
                edges.push_back(TEdge{t.C[0], t.C[1], false});
                edges.push_back(TEdge{t.C[1], t.C[2], false});
                edges.push_back(TEdge{t.C[2], t.C[0], false});
                t.Alive = false;
                --alive;
                list[k] = list.back();
                list.pop_back();
                continue;
            }
            ++k;
        }
    };

    for (int idx : order) {
        const TFloatPoint p = pts[std::size_t(idx)];
        edges.clear();
        for (std::size_t level = 0; level < levels.size(); ++level)
            examine(levels[level][std::size_t(bandOf(level, double(p.Y)))], p);

        MarkSharedEdges(edges, byPair);
        for (const TEdge& e : edges) {
            if (e.Removed)
                continue;
            if (alive + 1 > capacity)
                throw EDelaunayError(
                    "uMyDelaunayTriangulation.Triangulate: triangle list overflow (3n + 6)");
            make(e.A, e.B, idx);
        }
    }

    // The triangles that do not touch the super-triangle, in the order they were made.
    result.reserve(alive);
    for (const TTri& t : tris) {
        if (!t.Alive)
            continue;
        if (t.C[0] >= int(n) || t.C[1] >= int(n) || t.C[2] >= int(n))
            continue;
        result.push_back(t.C);
    }
    return result;
}
