#include "paint/EdgefillerGeometry.h"
#include "paint/RunningAverage.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TArrayOfFloatPoint Rect(float l, float t, float r, float b) {
    return {{l, t}, {r, t}, {r, b}, {l, b}};
}

// A mask raster whose covered area is x < edge: cover 255 there, 0 on the open side, and
// `rim` in the one column left of the edge.
Bitmap32 HalfCovered(int w, int h, int edge, int coveredAlpha = 255, int rim = 128) {
    Bitmap32 bmp(w, h, 0x0000FF00);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < edge; ++x)
            bmp.SetPixel(x, y,
                         x == edge - 1 ? GreyWithAlpha(0, rim) : GreyWithAlpha(0, coveredAlpha));
    return bmp;
}

void ExpectNear(TFloatPoint a, TFloatPoint b, float tol = 1e-3f) {
    EXPECT_NEAR(a.X, b.X, tol);
    EXPECT_NEAR(a.Y, b.Y, tol);
}

} // namespace

TEST(EdgefillerGeometry, PointInPolygonsUsesEvenOddOverAllPolygons) {
    const TArrayOfArrayOfFloatPoint ring = {Rect(0, 0, 100, 100), Rect(25, 25, 75, 75)};
    struct Case {
        TFloatPoint P;
        bool Inside;
    };
    for (const Case& c : {Case{{10, 10}, true}, Case{{50, 50}, false}, Case{{150, 50}, false},
                          Case{{-1, 50}, false}, Case{{80, 90}, true}})
        EXPECT_EQ(TEdgefillerGeometry::PointInPolygons(c.P, ring), c.Inside)
            << c.P.X << "," << c.P.Y;
}

TEST(EdgefillerGeometry, NearestOutlinePointIncludesClosingEdgeAndKeepsFirstOfEqual) {
    const TArrayOfArrayOfFloatPoint polys = {Rect(10, 10, 50, 50)};
    // nearest to the closing edge (left side, vertex 3 -> 0)
    TOutlineHit hit = TEdgefillerGeometry::NearestOutlinePoint({2, 30}, polys);
    EXPECT_EQ(hit.Polygon, 0);
    EXPECT_EQ(hit.EdgeStart, 3);
    EXPECT_EQ(hit.EdgeEnd, 0);
    ExpectNear(hit.Point, {10, 30});
    // the corner (10, 10) is equally near to the last and the first edge: the first one wins
    hit = TEdgefillerGeometry::NearestOutlinePoint({5, 5}, polys);
    EXPECT_EQ(hit.EdgeStart, 0);
    ExpectNear(hit.Point, {10, 10});
    // no outline: the point itself
    hit = TEdgefillerGeometry::NearestOutlinePoint({7, 8}, {});
    EXPECT_EQ(hit.Polygon, -1);
    ExpectNear(hit.Point, {7, 8});
}

TEST(EdgefillerGeometry, CircleSegmentIntersectionTakesTheLargerRoot) {
    TFloatPoint out;
    // the segment passes through the circle: both roots in 0..1, the one nearer b wins
    ASSERT_TRUE(TEdgefillerGeometry::CircleSegmentIntersection({0, 0}, 5, {-10, 0}, {10, 0}, out));
    ExpectNear(out, {5, 0});
    ASSERT_TRUE(TEdgefillerGeometry::CircleSegmentIntersection({0, 0}, 5, {10, 0}, {-10, 0}, out));
    ExpectNear(out, {-5, 0});
    // from the centre outward: one crossing
    ASSERT_TRUE(TEdgefillerGeometry::CircleSegmentIntersection({0, 0}, 5, {0, 0}, {0, 20}, out));
    ExpectNear(out, {0, 5});
    EXPECT_FALSE(TEdgefillerGeometry::CircleSegmentIntersection({0, 0}, 5, {0, 0}, {0, 3}, out));
    EXPECT_FALSE(TEdgefillerGeometry::CircleSegmentIntersection({0, 0}, 5, {6, -9}, {6, 9}, out));
}

TEST(EdgefillerGeometry, BisectorPoints) {
    struct Case {
        TFloatPoint A, B, First, Second;
    };
    const float r = 10;
    const float d = 10 / std::sqrt(2.0f);
    const TFloatPoint q{50, 50};
    for (const Case& c : {
             // straight outline through q: the bisector is the normal
             Case{{50, 40}, {50, 60}, {60, 50}, {40, 50}},
             // a right angle: along the diagonal
             Case{{60, 50}, {50, 60}, {50 + d, 50 + d}, {50 - d, 50 - d}},
             // a crossing not found keeps q
             Case{q, {50, 60}, {60, 50}, {40, 50}},
             Case{{60, 50}, {60, 50}, {60, 50}, {50, 60}},
         }) {
        TFloatPoint e1, e2;
        TEdgefillerGeometry::BisectorPoints(q, c.A, c.B, r, e1, e2);
        ExpectNear(e1, c.First);
        ExpectNear(e2, c.Second);
    }
}

TEST(EdgefillerGeometry, WithoutOutlineThePenStaysAndNoSampleIsValid) {
    TEdgefillerGeometry g;
    g.SetEdgefillersSize(20);
    const Bitmap32 raster(100, 100, 0x0000FF00);
    const TFloatPoint q = g.Update({33, 44}, {}, raster);
    ExpectNear(q, {33, 44});
    ExpectNear(g.Position(), {33, 44});
    EXPECT_FALSE(g.IsEdgefillersValid(efn_WnkHlbInnen));
    EXPECT_FALSE(g.IsEdgefillersValid(efn_WnkHlbAussn));
}

TEST(EdgefillerGeometry, StraightEdgeGivesSamplesOnBothSides) {
    // covered area x < 50 (polygon from the image's left edge to x = 50)
    const TArrayOfArrayOfFloatPoint polys = {Rect(-10, -10, 50, 110)};
    const Bitmap32 raster = HalfCovered(100, 100, 50);
    TEdgefillerGeometry g;
    g.SetEdgefillersSize(20);
    const TFloatPoint q = g.Update({53, 40}, polys, raster);
    ExpectNear(q, {50, 40});
    ExpectNear(g.GetEdgefillers(efn_MaskRahmenA), {50, 30});
    ExpectNear(g.GetEdgefillers(efn_MaskRahmenB), {50, 50});
    ASSERT_TRUE(g.IsEdgefillersValid(efn_WnkHlbInnen));
    ASSERT_TRUE(g.IsEdgefillersValid(efn_WnkHlbAussn));
    // the walks reach the bisector points r away from the edge without meeting another alpha
    ExpectNear(g.GetEdgefillers(efn_WnkHlbInnen), {60, 40});
    ExpectNear(g.GetEdgefillers(efn_WnkHlbAussn), {40, 40});
    EXPECT_EQ(SelectEdgefillerModus(muse_EdgefillersLRDraw, true, true), muse_EdgefillersLRDraw);
}

TEST(EdgefillerGeometry, NarrowCoveredStripSamplesItsMiddle) {
    // covered strip 40 <= x < 50; the walk into it meets the open side again at x = 39
    const TArrayOfArrayOfFloatPoint polys = {Rect(40, -10, 50, 110)};
    Bitmap32 raster(100, 100, 0x0000FF00);
    for (int y = 0; y < 100; ++y)
        for (int x = 40; x < 50; ++x)
            raster.SetPixel(x, y, GreyWithAlpha(0, 255));
    TEdgefillerGeometry g;
    g.SetEdgefillersSize(40);
    g.Update({52, 50}, polys, raster);
    ASSERT_TRUE(g.IsEdgefillersValid(efn_WnkHlbAussn));
    ExpectNear(g.GetEdgefillers(efn_WnkHlbAussn), {44.5f, 50});
    ASSERT_TRUE(g.IsEdgefillersValid(efn_WnkHlbInnen));
    ExpectNear(g.GetEdgefillers(efn_WnkHlbInnen), {70, 50});
}

TEST(EdgefillerGeometry, OneSidedSamplesAndModeSelection) {
    // the covered side never reaches full cover within the pen: no outer sample
    const TArrayOfArrayOfFloatPoint polys = {Rect(-10, -10, 50, 110)};
    const Bitmap32 raster = HalfCovered(100, 100, 50, 200, 128);
    TEdgefillerGeometry g;
    g.SetEdgefillersSize(20);
    g.Update({50, 40}, polys, raster);
    EXPECT_TRUE(g.IsEdgefillersValid(efn_WnkHlbInnen));
    EXPECT_FALSE(g.IsEdgefillersValid(efn_WnkHlbAussn));

    struct Case {
        TMouseUsage Usage;
        bool Innen, Aussn;
        TMouseUsage Result;
    };
    for (const Case& c : {Case{muse_EdgefillersLRDraw, true, false, muse_Edgefillers_RDraw},
                          Case{muse_EdgefillersLRDraw, false, true, muse_EdgefillersL_Draw},
                          Case{muse_EdgefillersLRDraw, false, false, muse_Unknown},
                          Case{muse_EdgefillersL_Draw, true, false, muse_Unknown},
                          Case{muse_EdgefillersL_Draw, false, true, muse_EdgefillersL_Draw},
                          Case{muse_Edgefillers_RDraw, true, false, muse_Edgefillers_RDraw},
                          Case{muse_Edgefillers_RDraw, false, true, muse_Unknown}})
        EXPECT_EQ(SelectEdgefillerModus(c.Usage, c.Innen, c.Aussn), c.Result) << int(c.Usage);
}

TEST(EdgefillerGeometry, DepthReadBetweenPixels) {
    Bitmap32 bmp(3, 3, DepthGrey(0));
    bmp.SetPixel(0, 0, DepthGrey(0));
    bmp.SetPixel(1, 0, DepthGrey(255));
    bmp.SetPixel(0, 1, DepthGrey(100));
    bmp.SetPixel(1, 1, DepthGrey(100));
    struct Case {
        TFloatPoint P;
        int Depth;
    };
    for (const Case& c : {
             Case{{0, 0}, 0},
             Case{{1, 0}, 255},
             Case{{0.5f, 0}, 128},     // weights 127 and 128 of 255
             Case{{0, 0.25f}, 25},     // 64 / 255 of the way to 100
             Case{{-0.001f, 0}, 0},    // rounds to -0: inside
             Case{{-0.01f, 0}, 0},     // outside
             Case{{2, 0}, 0},          // the last column counts as outside
             Case{{0, 2}, 0},          // the last row too
             Case{{1.0f / 512, 0}, 0}, // 0.5 / 256 rounds to the even 0
             Case{{3.0f / 512, 0}, 2}, // 1.5 / 256 rounds to 2 / 256
             // the border test is on the rounded position: column 0 of row 1 holds 100
             Case{{-0.001f, 1}, 100},     // -0.256 / 256 rounds to 0
             Case{{-1.0f / 512, 1}, 100}, // -0.5 / 256 rounds to the even 0
             Case{{-3.0f / 512, 1}, 0},   // -1.5 / 256 rounds to -2 / 256: outside
             Case{{1, -1.0f / 512}, 255}, // the same above row 0
             Case{{1, -0.005f}, 0},
         })
        EXPECT_EQ(SampleTiefe256(bmp, c.P), c.Depth) << c.P.X << "," << c.P.Y;
}

TEST(RunningAverage, KeepsTheLastValuesOfItsSize) {
    TRunningAverage av(3);
    EXPECT_EQ(av.GetAverage(), 0);
    EXPECT_EQ(av.GetAVAsColor(), 0xFF000000u);
    av.AddValue(10);
    av.AddValue(20);
    EXPECT_DOUBLE_EQ(av.GetAverage(), 15);
    av.AddValue(30);
    av.AddValue(100); // replaces 10
    EXPECT_DOUBLE_EQ(av.GetAverage(), 50);
    EXPECT_EQ(av.GetAVAsColor(), 0xFF323232u);
    av.AddValue(1); // replaces 20: (30 + 100 + 1) / 3 = 43.67
    EXPECT_EQ(av.GetAVAsColor(), 0xFF2C2C2Cu);
    av.Clear();
    EXPECT_EQ(av.Count(), 0);
    av.AddValue(7);
    EXPECT_DOUBLE_EQ(av.GetAverage(), 7);
}
