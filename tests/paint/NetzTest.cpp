/*
 * Tests the triangle mesh used to interpolate depth between sample points. TTriangleRec fits a
 * plane through three points and gives bounds, a validity flag, an inside test and per-row pixel
 * runs that must agree with that test. TNetzData stores at most one colour point per rounded pixel
 * and triangulates them. ErstelleNetzDataAusPolygonen samples polygon outlines into points.
 * ProcessNetz writes each triangle's interpolated depth into a depth bitmap, reports the changed
 * rectangle, skips covered pixels when the mask is active, and must give the same bytes for any
 * worker count.
 */
#include "base/Rounding.h"
#include "paint/NetzData.h"
#include "paint/NetzFill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Calculate derives the plane, bounds and validity from the corners. ZValue, IsPointInTriangle and
// RowRuns read these, so it must run after the corners are set.
TTriangleRec MakeTriangle(TSpacePoint a, TSpacePoint b, TSpacePoint c) {
    TTriangleRec t;
    t.Triangle = {a, b, c};
    t.Calculate();
    return t;
}

// Points come out in the order TNetzData stores them, which the sampling tests compare against.
std::vector<TFloatPoint> PointsOf(const TNetzData& netz) {
    std::vector<TFloatPoint> out;
    for (const auto& cp : netz.ColorPoints())
        out.push_back(cp.Point);
    return out;
}

// Bounding rectangle of the pixels that differ.
TRect DiffRect(const Bitmap32& a, const Bitmap32& b) {
    // Starts empty, so identical bitmaps give an empty rectangle, which the caller checks with
    // IsEmpty.
    TRect r{};
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != b.Pixel(x, y))
                r = UnionNonEmpty(r, TRect{x, y, x + 1, y + 1});
    return r;
}

// Four corner points of a 60 x 40 area with different depths, plus a centre point.
void FillCornerMesh(TNetzData& netz) {
    netz.AddColorPoint({{5, 5}, 20});
    netz.AddColorPoint({{65, 5}, 200});
    netz.AddColorPoint({{65, 45}, 90});
    netz.AddColorPoint({{5, 45}, 250});
    netz.AddColorPoint({{35, 25}, 128});
    netz.CalculateDelauny();
}

} // namespace

// With corners reaching x = 10.2 and y = 8.9, the bounds run from 0,0 to 11,9. The plane must
// reproduce each corner's Z within 1e-3. Three collinear corners make FValid false, and ZValue
// then returns 0.
TEST(TriangleRec, PlaneThroughTheCornersAndItsBounds) {
    TTriangleRec t = MakeTriangle({0.5f, 0.25f, 10}, {10.2f, 0, 110}, {0, 8.9f, 60});
    EXPECT_EQ(t.Bounds, (TRect{0, 0, 11, 9}));
    for (const TSpacePoint& c : t.Triangle) {
        EXPECT_NEAR(t.ZValue(c.Point()), c.Z, 1e-3);
        EXPECT_TRUE(t.FValid);
    }
    EXPECT_EQ(t.TiefenColor(ebp_B), 0x006E6E6Eu);
    EXPECT_TRUE(t.IsPointInTriangle({2, 2}));
    EXPECT_FALSE(t.IsPointInTriangle({9, 8}));
    EXPECT_FALSE(t.IsPointInTriangle({-1, 1}));

    // collinear corners: a vertical plane gives no usable value
    TTriangleRec flat = MakeTriangle({0, 0, 10}, {5, 5, 50}, {10, 10, 90});
    EXPECT_EQ(flat.ZValue({3, 3}), 0.0f);
    EXPECT_FALSE(flat.FValid);
}

// The corners come from 300 random triangles and six hand-made ones. For rows -2..61 and columns
// 0..59, a pixel must lie in one of at most two runs exactly when IsPointInTriangle says it is
// inside.
TEST(TriangleRec, RowRunsAreExactlyThePixelsThatTestInside) {
    // thin, flat, huge, fractional and degenerate triangles against the per-pixel test
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> coord(-20.0f, 80.0f);
    std::vector<std::array<TFloatPoint, 3>> shapes = {
        {{{10, 10}, {50, 11}, {12, 60}}},
        {{{0.5f, 0.5f}, {40.5f, 0.5f}, {0.5f, 40.5f}}}, // corners on pixel centres
        {{{3, 3}, {3, 40}, {4, 20}}},                   // one column wide
        {{{0, 5}, {70, 5.0001f}, {35, 5.5f}}},          // nearly flat
        {{{5, 5}, {20, 20}, {35, 35}}},                 // collinear
        {{{-1000, -1000}, {1000, 30}, {10, 1000}}},     // far beyond the area
    };
    for (int i = 0; i < 300; ++i)
        shapes.push_back(
            {{{coord(rng), coord(rng)}, {coord(rng), coord(rng)}, {coord(rng), coord(rng)}}});
    for (const auto& c : shapes) {
        TTriangleRec t =
            MakeTriangle({c[0].X, c[0].Y, 1}, {c[1].X, c[1].Y, 2}, {c[2].X, c[2].Y, 3});
        for (int y = -2; y < 62; ++y) {
            int runs[2][2];
            // Each run is half-open: runs[r][0] is the first pixel inside and runs[r][1] the first
            // pixel after it.
            const int n = t.RowRuns(y, 0, 60, runs);
            for (int x = 0; x < 60; ++x) {
                bool inRun = false;
                for (int r = 0; r < n; ++r)
                    inRun = inRun || (x >= runs[r][0] && x < runs[r][1]);
                ASSERT_EQ(inRun, t.IsPointInTriangle({float(x), float(y)}))
                    << x << "," << y << " in (" << c[0].X << "," << c[0].Y << ") (" << c[1].X << ","
                    << c[1].Y << ") (" << c[2].X << "," << c[2].Y << ")";
            }
        }
    }
}

// Points are keyed by their rounded pixel, with halves rounding to even. (10.4, 3) and (9.6, 2.6)
// both land on (10, 3), 10.5 rounds to 10 and 11.5 to 12. A NaN coordinate is refused. Only two
// points are kept, and after ClearNetz pixel (10, 3) is free again.
TEST(NetzData, OnePointPerPixelTheFirstWins) {
    TNetzData netz("Netz");
    struct Case {
        TFloatPoint P;
        bool Added;
    };
    for (const Case& c :
         {Case{{10.4f, 3.0f}, true}, Case{{9.6f, 2.6f}, false}, // pixel (10, 3) again
          Case{{10.5f, 3.0f}, false},                           // 10.5 rounds to the even 10
          Case{{11.5f, 3.0f}, true},                            // 11.5 rounds to 12
          Case{{12.4f, 3.4f}, false}, Case{{std::nanf(""), 3.0f}, false}})
        EXPECT_EQ(netz.AddColorPoint({c.P, 7}), c.Added) << c.P.X << "," << c.P.Y;
    EXPECT_EQ(netz.ColorPoints().size(), std::size_t(2));
    netz.ClearNetz();
    EXPECT_TRUE(netz.ColorPoints().empty());
    EXPECT_TRUE(netz.AddColorPoint({{10, 3}, 1}));
}

// With only two points no triangle can form, so both Triangles and Points stay empty.
TEST(NetzData, FewerThanThreePointsGiveNoTriangles) {
    TNetzData netz("Netz");
    netz.AddColorPoint({{1, 1}, 5});
    netz.AddColorPoint({{9, 1}, 5});
    netz.CalculateDelauny();
    EXPECT_TRUE(netz.Triangles().empty());
    EXPECT_TRUE(netz.Points().empty());
}

TEST(NetzSampling, ShortEdgesAddVerticesWhereTheWalkedLengthReachesTheSpacing) {
    // a 4 x 4 square of edges 4 < D = 10: p0, then the vertex where 12 >= 10 is walked
    TNetzData netz("Netz");
    ErstelleNetzDataAusPolygonen(netz, {{{20, 20}, {24, 20}, {24, 24}, {20, 24}}}, 7, 100, 100, 10);
    // The walked length is 4, 8 and then 12 at (20, 24), where it first reaches 10, so only the
    // start and that vertex are kept. Each point carries the tag 7.
    EXPECT_EQ(PointsOf(netz), (std::vector<TFloatPoint>{{20, 20}, {20, 24}}));
    for (const auto& cp : netz.ColorPoints())
        EXPECT_EQ(cp.Color32, 7u);
}

TEST(NetzSampling, LongEdgesAreSubdividedButNotAlongTheImageBorder) {
    TNetzData netz("Netz");
    // the top edge lies on the image border (y = 0), the others do not
    ErstelleNetzDataAusPolygonen(netz, {{{0, 0}, {30, 0}, {30, 25}}}, 1, 100, 100, 10);
    // The closing edge from (30,25) to (0,0) has the length sqrt(900 + 625) = 39.05. Its steps of
    // 10 fall at (30,25) minus 10 x (30,25) / 39.05, which is (22.318, 18.598), then at 20 and 30
    // along the edge.
    const std::vector<TFloatPoint> expected = {
        {0, 0},
        {30, 0}, // no points along the border edge; its end is 30 >= 10 away
        {30, 10},
        {30, 20}, // 25 / 10 -> two points; 5 left to the vertex
        // closing edge (30, 25) -> (0, 0), length 39.05: three points, none on the vertex
        {22.3177f, 18.5981f},
        {14.6354f, 12.1962f},
        {6.9531f, 5.7942f},
    };
    const auto got = PointsOf(netz);
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].X, expected[i].X, 1e-3) << i;
        EXPECT_NEAR(got[i].Y, expected[i].Y, 1e-3) << i;
    }
}

// The first polygon puts a point with tag 100 on pixel (10, 10). The second polygon's start at
// (10.2, 9.8) rounds to the same pixel, so exactly one point stays there and it keeps tag 100.
TEST(NetzSampling, TheMaskAddedFirstKeepsASharedPixel) {
    TNetzData netz("Netz");
    ErstelleNetzDataAusPolygonen(netz, {{{10, 10}, {50, 10}, {50, 50}}}, 100, 200, 200, 10);
    ErstelleNetzDataAusPolygonen(netz, {{{10.2f, 9.8f}, {80, 80}, {10, 80}}}, 200, 200, 200, 10);
    int at1010 = 0;
    for (const auto& cp : netz.ColorPoints())
        if (Round(cp.Point.X) == 10 && Round(cp.Point.Y) == 10) {
            ++at1010;
            EXPECT_EQ(cp.Color32, 100u);
        }
    EXPECT_EQ(at1010, 1);
}

// Every changed pixel must lie inside the returned area. Every pixel inside a triangle must get a
// depth between its lowest and highest corner, with one extra for rounding, and full alpha.
TEST(NetzFill, ValuesLieBetweenTheCornerDepthsAndTheAreaCoversEveryChange) {
    TNetzData netz("Netz");
    FillCornerMesh(netz);
    ASSERT_EQ(netz.Triangles().size(), 4u);
    Bitmap32 depth(80, 60, DepthGrey(3));
    const Bitmap32 before = depth;
    const Bitmap32 noMask;
    TRect bereich{};
    TBandPool pool(3);
    ProcessNetz(depth, noMask, netz, false, bereich, pool);
    const TRect diff = DiffRect(before, depth);
    ASSERT_FALSE(diff.IsEmpty());
    // The intersection equals diff only when diff lies fully inside bereich.
    EXPECT_EQ(IntersectRect(diff, bereich), diff) << "a written pixel lies outside the area";
    for (const TTriangleRec& t : netz.Triangles()) {
        float lo = 255, hi = 0;
        for (const TSpacePoint& c : t.Triangle) {
            lo = std::min(lo, c.Z);
            hi = std::max(hi, c.Z);
        }
        for (int y = t.Bounds.Top; y <= t.Bounds.Bottom; ++y)
            for (int x = t.Bounds.Left; x <= t.Bounds.Right; ++x)
                if (t.IsPointInTriangle({float(x), float(y)})) {
                    const TColor32 px = depth.Pixel(x, y);
                    EXPECT_GE(DepthOf(px), int(lo)) << x << "," << y;
                    EXPECT_LE(DepthOf(px), int(hi) + 1) << x << "," << y;
                    EXPECT_EQ(AlphaOf(px), 255);
                }
    }
    // outside every triangle nothing changed
    EXPECT_EQ(depth.Pixel(2, 2), DepthGrey(3));
    EXPECT_EQ(depth.Pixel(70, 50), DepthGrey(3));
}

TEST(NetzFill, HugeTagsKeepTheLowByteOfTheRoundedDepth) {
    // Legs of 16 make the plane's normal a power of two, so the depth over the flat triangle is
    // the tag itself, also where a float step is 128 or 256.
    const struct {
        // Tag is the value on all three corners, and Expect is the low byte the depth must show.
        // 300 - 256 = 44, and 2147483520 ends in the byte 0x80 = 128.
        TColor32 Tag;
        int Expect;
    } cases[] = {
        {300, 44},
        {2147483520u, 128}, // the largest float below 2^31
        {2147483648u, 0},   // 2^31, the largest depth a plane may hold
        {0xFFFFFFFFu, 0},   // 2^32 as a float: no usable depth
    };
    for (const auto& c : cases) {
        TNetzData netz("Netz");
        for (TFloatPoint p : {TFloatPoint{0, 0}, TFloatPoint{16, 0}, TFloatPoint{0, 16}})
            netz.AddColorPoint({p, c.Tag});
        netz.CalculateDelauny();
        ASSERT_EQ(netz.Triangles().size(), 1u);
        Bitmap32 depth(20, 20, DepthGrey(3));
        TRect r{};
        ProcessNetz(depth, Bitmap32(), netz, false, r);
        EXPECT_EQ(DepthOf(depth.Pixel(4, 4)), c.Expect) << c.Tag;
        EXPECT_EQ(depth.Pixel(15, 15), DepthGrey(3)) << "outside the triangle";
        // the corner marks of the mesh layer: 2^32 ends in a zero byte as well
        EXPECT_EQ(netz.Triangles()[0].TiefenColor(ebp_A), TColor32(c.Expect) * 0x010101u);
    }
}

// One worker gives the reference. 2, 3 and 8 workers must give the same pixels and the same area,
// including 8 workers on only four triangles.
TEST(NetzFill, SameResultForAnyWorkerCountAndMoreWorkersThanTriangles) {
    TNetzData netz("Netz");
    FillCornerMesh(netz);
    Bitmap32 reference(80, 60, DepthGrey(3));
    TRect r1{};
    TBandPool one(1);
    ProcessNetz(reference, Bitmap32(), netz, false, r1, one);
    for (int workers : {2, 3, 8}) {
        Bitmap32 depth(80, 60, DepthGrey(3));
        TRect r{};
        TBandPool pool(workers);
        ProcessNetz(depth, Bitmap32(), netz, false, r, pool);
        EXPECT_TRUE(depth.SamePixels(reference)) << workers << " workers";
        EXPECT_EQ(r, r1);
    }
}

// Many triangles with steep, unrelated depths share many edge pixels: each gets the value of
// the later triangle, the same bytes for any number of workers, every time.
TEST(NetzFill, SharedEdgesGiveTheSameBytesForAnyWorkerCount) {
    TNetzData netz("Netz");
    std::uint32_t seed = 12345;
    // A fixed linear congruential generator keeps the points the same on every run. Its upper 24
    // bits are used.
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    // The four image corners take part, so the triangulation covers the whole 120 x 90 image.
    for (TFloatPoint corner :
         {TFloatPoint{0, 0}, TFloatPoint{119, 0}, TFloatPoint{0, 89}, TFloatPoint{119, 89}})
        netz.AddColorPoint({corner, 128});
    for (int i = 0; i < 150; ++i)
        netz.AddColorPoint({TFloatPoint{float(next() % 1190) / 10, float(next() % 890) / 10},
                            TColor32(next() % 256)});
    netz.CalculateDelauny();
    ASSERT_GT(netz.Triangles().size(), 200u);
    Bitmap32 reference(120, 90, DepthGrey(3));
    TRect r1{};
    TBandPool one(1);
    ProcessNetz(reference, Bitmap32(), netz, false, r1, one);
    // Five rounds repeat each worker count, so an order of writes that varies between runs on
    // shared edge pixels would show up as differing bytes.
    for (int round = 0; round < 5; ++round)
        for (int workers : {2, 3, 4, 7}) {
            Bitmap32 depth(120, 90, DepthGrey(3));
            TRect r{};
            TBandPool pool(workers);
            ProcessNetz(depth, Bitmap32(), netz, false, r, pool);
            ASSERT_TRUE(depth.SamePixels(reference)) << workers << " workers, round " << round;
        }
}

// The mask covers x < 35 with full alpha and leaves the rest open. Only with the mask active does
// the covered pixel (20, 25) keep 3, and the open pixel (50, 25) is written either way.
TEST(NetzFill, CoveredPixelsAreSkippedWhenTheMaskIsActive) {
    TNetzData netz("Netz");
    FillCornerMesh(netz);
    Bitmap32 mask(80, 60, 0x0000FF00);
    mask.FillRect(TRect{0, 0, 35, 60}, 0xFF00FF00);
    for (bool aktiv : {true, false}) {
        Bitmap32 depth(80, 60, DepthGrey(3));
        TRect r{};
        ProcessNetz(depth, mask, netz, aktiv, r);
        EXPECT_EQ(depth.Pixel(20, 25) == DepthGrey(3), aktiv);
        EXPECT_NE(depth.Pixel(50, 25), DepthGrey(3));
    }
}

TEST(NetzFill, CollinearPointsWriteNothing) {
    TNetzData netz("Netz");
    for (int i = 0; i < 5; ++i)
        netz.AddColorPoint({{float(10 + 10 * i), float(5 + 8 * i)}, TColor32(40 * i)});
    netz.CalculateDelauny();
    Bitmap32 depth(80, 60, DepthGrey(3));
    const Bitmap32 before = depth;
    TRect r{};
    ProcessNetz(depth, Bitmap32(), netz, false, r);
    EXPECT_TRUE(depth.SamePixels(before));
}
