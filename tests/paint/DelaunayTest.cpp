#include "paint/DelaunayTriangulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

double SignedArea(TFloatPoint a, TFloatPoint b, TFloatPoint c) {
    return (double(b.X - a.X) * double(c.Y - a.Y) - double(b.Y - a.Y) * double(c.X - a.X)) / 2;
}

// Area of the convex hull (monotone chain).
double HullArea(std::vector<TFloatPoint> p) {
    std::sort(p.begin(), p.end(),
              [](TFloatPoint a, TFloatPoint b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    std::vector<TFloatPoint> h(2 * p.size());
    std::size_t k = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && SignedArea(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (std::size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && SignedArea(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    double a = 0;
    for (std::size_t i = 1; i + 1 < h.size(); ++i)
        a += SignedArea(h[0], h[i], h[i + 1]);
    return a;
}

// No flat triangles, no point strictly inside a triangle's circumcircle, no overlap (the areas
// add up to at most the hull). The finite super-triangle may leave thin slivers along the hull
// out, so only a grid is required to cover its hull exactly.
void ExpectDelaunay(const std::vector<TFloatPoint>& pts,
                    const std::vector<std::array<int, 3>>& tris, bool coversHull) {
    double sum = 0;
    for (const auto& t : tris) {
        const TFloatPoint a = pts[std::size_t(t[0])], b = pts[std::size_t(t[1])],
                          c = pts[std::size_t(t[2])];
        const double area = std::fabs(SignedArea(a, b, c));
        ASSERT_GT(area, 1e-9) << "flat triangle";
        sum += area;
        // circumcentre in double
        const double d = 2 * (a.X * (b.Y - c.Y) + b.X * (c.Y - a.Y) + c.X * (a.Y - b.Y));
        const double ux =
            ((a.X * a.X + a.Y * a.Y) * (b.Y - c.Y) + (b.X * b.X + b.Y * b.Y) * (c.Y - a.Y) +
             (c.X * c.X + c.Y * c.Y) * (a.Y - b.Y)) /
            d;
        const double uy =
            ((a.X * a.X + a.Y * a.Y) * (c.X - b.X) + (b.X * b.X + b.Y * b.Y) * (a.X - c.X) +
             (c.X * c.X + c.Y * c.Y) * (b.X - a.X)) /
            d;
        const double r2 = (a.X - ux) * (a.X - ux) + (a.Y - uy) * (a.Y - uy);
        for (const TFloatPoint& p : pts) {
            const double d2 = (p.X - ux) * (p.X - ux) + (p.Y - uy) * (p.Y - uy);
            ASSERT_GE(d2, r2 * (1 - 1e-6)) << "point inside a circumcircle";
        }
    }
    const double hull = HullArea(pts);
    EXPECT_LE(sum, hull * (1 + 1e-6));
    if (coversHull)
        EXPECT_NEAR(sum, hull, 1e-6 * hull);
    else
        EXPECT_GT(sum, 0.9 * hull);
}

} // namespace

TEST(Delaunay, FewerThanThreePointsGiveNoTriangles) {
    TDelaunayTriangulation t;
    EXPECT_TRUE(t.Triangulate({}).empty());
    EXPECT_TRUE(t.Triangulate({{0, 0}, {10, 5}}).empty());
}

TEST(Delaunay, CollinearPointsGiveNoUsableTriangle) {
    const std::vector<std::vector<TFloatPoint>> cases = {
        {{0, 0}, {5, 0}, {10, 0}},
        {{0, 0}, {5, 5}, {10, 10}, {20, 20}},
        {{3, 0}, {3, 4}, {3, 9}},
    };
    for (const auto& pts : cases) {
        TDelaunayTriangulation t;
        for (const auto& tri : t.Triangulate(pts))
            EXPECT_NEAR(SignedArea(pts[std::size_t(tri[0])], pts[std::size_t(tri[1])],
                                   pts[std::size_t(tri[2])]),
                        0.0, 1e-9);
    }
}

TEST(Delaunay, SquareGridIsCoveredOnceWithTwoTrianglesPerCell) {
    // Every cell's four corners are cocircular: the hard case for the circle test.
    for (int g : {2, 3, 7, 25}) {
        std::vector<TFloatPoint> pts;
        for (int y = 0; y < g; ++y)
            for (int x = 0; x < g; ++x)
                pts.push_back(TFloatPoint{float(x * 10), float(y * 7)});
        TDelaunayTriangulation t;
        const auto tris = t.Triangulate(pts);
        EXPECT_EQ(tris.size(), std::size_t(2 * (g - 1) * (g - 1))) << g;
        ExpectDelaunay(pts, tris, true);
    }
}

TEST(Delaunay, RandomPixelPointsGiveADelaunayTriangulation) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> coord(0, 299);
    for (int n : {3, 4, 50, 400}) {
        std::vector<TFloatPoint> pts;
        std::vector<char> used(300 * 300, 0);
        while (int(pts.size()) < n) {
            const int x = coord(rng), y = coord(rng);
            if (used[std::size_t(y * 300 + x)])
                continue;
            used[std::size_t(y * 300 + x)] = 1;
            pts.push_back(TFloatPoint{float(x), float(y)});
        }
        TDelaunayTriangulation t;
        ExpectDelaunay(pts, t.Triangulate(pts), false);
    }
}

TEST(Delaunay, OverflowOfTheFixedBuffersIsReportedNotWritten) {
    // Points on a circular arc followed by one point inside the circle: the last insertion's
    // cavity takes nearly every triangle, which the 3n + 6 buffers cannot hold.
    const int n = 40;
    std::vector<TFloatPoint> pts;
    for (int i = 0; i < n - 1; ++i) {
        const double a = 3.14159265358979 / 2 + 3.14159265358979 * (i + 0.5) / (n - 1);
        pts.push_back(TFloatPoint{float(100 + 50 * std::cos(a)), float(100 + 50 * std::sin(a))});
    }
    pts.push_back(TFloatPoint{120, 100});
    TDelaunayTriangulation t;
    try {
        t.Triangulate(pts);
        FAIL() << "no error";
    } catch (const EDelaunayError& e) {
        EXPECT_NE(std::string(e.what()).find("uMyDelaunayTriangulation"), std::string::npos);
    }
}

TEST(Delaunay, DegenerateCircleKeepsThePreviousCentre) {
    TDelaunayTriangulation t;
    EXPECT_TRUE(t.CircumCircle({1, 1}, {0, 0}, {2, 0}, {0, 2}));
    EXPECT_FLOAT_EQ(t.CenterX(), 1);
    EXPECT_FLOAT_EQ(t.CenterY(), 1);
    EXPECT_FLOAT_EQ(t.RadiusSqr(), 2);
    // three corners on one horizontal line: not inside, centre and radius unchanged
    EXPECT_FALSE(t.CircumCircle({1, 1}, {0, 5}, {3, 5}, {9, 5}));
    EXPECT_FLOAT_EQ(t.CenterX(), 1);
    EXPECT_FLOAT_EQ(t.RadiusSqr(), 2);
    // two corners on a horizontal line take the other bisector
    EXPECT_TRUE(t.CircumCircle({5, 1}, {0, 0}, {10, 0}, {10, 10}));
    EXPECT_FLOAT_EQ(t.CenterX(), 5);
    EXPECT_FLOAT_EQ(t.CenterY(), 5);
}
