#include "paint/DelaunayTriangulation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>

namespace {

constexpr double kEpsilon = 1e-6;

// Set of triangle-list slots that are not complete, scanned in ascending order.
class TOpenSlots {
public:
    explicit TOpenSlots(std::size_t capacity) : FWords((capacity + 63) / 64 + 1, 0) {}
    void Set(std::size_t i) { FWords[i >> 6] |= std::uint64_t(1) << (i & 63); }
    void Reset(std::size_t i) { FWords[i >> 6] &= ~(std::uint64_t(1) << (i & 63)); }
    // The first open slot at or after `from`, or `limit` when there is none below it.
    std::size_t Next(std::size_t from, std::size_t limit) const {
        std::size_t w = from >> 6;
        if (w >= FWords.size())
            return limit;
        std::uint64_t bits = FWords[w] & (~std::uint64_t(0) << (from & 63));
        for (;;) {
            if (bits) {
                const std::size_t i = (w << 6) + std::size_t(__builtin_ctzll(bits));
                return i < limit ? i : limit;
            }
            if (++w >= FWords.size() || (w << 6) >= limit)
                return limit;
            bits = FWords[w];
        }
    }

private:
    std::vector<std::uint64_t> FWords;
};

struct TEdge {
    int A;
    int B;
    bool Removed;
};

std::uint64_t EdgeKey(int a, int b) {
    return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
}

// Marks every edge whose reverse is also in the buffer (shared by two removed triangles): for
// each edge in buffer order, the first later unmarked reverse edge pairs with it.
void MarkSharedEdges(std::vector<TEdge>& edges,
                     std::unordered_map<std::uint64_t, std::vector<int>>& byKey) {
    const std::size_t ne = edges.size();
    if (ne <= 48) {
        for (std::size_t j = 0; j < ne; ++j) {
            if (edges[j].Removed)
                continue;
            for (std::size_t k = j + 1; k < ne; ++k) {
                if (!edges[k].Removed && edges[j].A == edges[k].B && edges[j].B == edges[k].A) {
                    edges[j].Removed = edges[k].Removed = true;
                    break;
                }
            }
        }
        return;
    }
    // Large cavities (many cocircular points): the same pairing through a hash of the edges.
    byKey.clear();
    for (std::size_t k = 0; k < ne; ++k)
        byKey[EdgeKey(edges[k].A, edges[k].B)].push_back(int(k));
    for (std::size_t j = 0; j < ne; ++j) {
        if (edges[j].Removed)
            continue;
        const auto it = byKey.find(EdgeKey(edges[j].B, edges[j].A));
        if (it == byKey.end())
            continue;
        for (int k : it->second) {
            if (std::size_t(k) > j && !edges[std::size_t(k)].Removed) {
                edges[j].Removed = edges[std::size_t(k)].Removed = true;
                break;
            }
        }
    }
}

} // namespace

bool TDelaunayTriangulation::CircumCircle(TFloatPoint p, TFloatPoint c1, TFloatPoint c2,
                                          TFloatPoint c3) {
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
    FXc = float(xc);
    FYc = float(yc);
    const double dx = x2 - double(FXc), dy = y2 - double(FYc);
    FRSqr = float(dx * dx + dy * dy);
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

    const std::size_t capacity = 3 * n + 6;
    std::vector<TTriangleVertexIndicesRec> tri;
    tri.reserve(capacity);
    TOpenSlots open(capacity);
    tri.push_back(TTriangleVertexIndicesRec{{int(n), int(n + 1), int(n + 2)}, false});
    open.Set(0);

    std::vector<TEdge> edges;
    edges.reserve(capacity);
    std::unordered_map<std::uint64_t, std::vector<int>> byKey;

    for (int idx : order) {
        const TFloatPoint p = pts[std::size_t(idx)];
        edges.clear();
        std::size_t j = open.Next(0, tri.size());
        while (j < tri.size()) {
            const std::array<int, 3> c = tri[j].Triangle;
            const bool inside = CircumCircle(p, pts[std::size_t(c[0])], pts[std::size_t(c[1])],
                                             pts[std::size_t(c[2])]);
            const double dx = double(p.X) - double(FXc);
            if (p.X > FXc && dx * dx > double(FRSqr)) {
                tri[j].Complete = true;
                open.Reset(j);
                j = open.Next(j + 1, tri.size());
                continue;
            }
            if (inside) {
                if (edges.size() + 3 > capacity)
                    throw EDelaunayError(
                        "uMyDelaunayTriangulation.Triangulate: edge buffer overflow (3n + 6)");
                edges.push_back(TEdge{c[0], c[1], false});
                edges.push_back(TEdge{c[1], c[2], false});
                edges.push_back(TEdge{c[2], c[0], false});
                const std::size_t last = tri.size() - 1;
                if (j != last) {
                    tri[j] = tri[last];
                    tri[j].Complete = false;
                    open.Set(j);
                }
                open.Reset(last);
                tri.pop_back();
                continue; // the moved triangle is examined next
            }
            j = open.Next(j + 1, tri.size());
        }

        MarkSharedEdges(edges, byKey);
        for (const TEdge& e : edges) {
            if (e.Removed)
                continue;
            if (tri.size() + 1 > capacity)
                throw EDelaunayError(
                    "uMyDelaunayTriangulation.Triangulate: triangle list overflow (3n + 6)");
            tri.push_back(TTriangleVertexIndicesRec{{e.A, e.B, idx}, false});
            open.Set(tri.size() - 1);
        }
    }

    // Drop the triangles that touch the super-triangle.
    std::size_t j = 0;
    while (j < tri.size()) {
        const auto& c = tri[j].Triangle;
        if (c[0] >= int(n) || c[1] >= int(n) || c[2] >= int(n)) {
            tri[j] = tri.back();
            tri.pop_back();
        } else {
            ++j;
        }
    }
    result.reserve(tri.size());
    for (const auto& t : tri)
        result.push_back(t.Triangle);
    return result;
}
