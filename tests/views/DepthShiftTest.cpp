#include "views/DepthShift.h"

#include "ViewsFixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace {

constexpr TColor32 kBlack = 0xFF000000u;
constexpr TColor32 kGrey = 0xFF7F7F7Fu;
constexpr TColor32 kGarbage = 0xFF123456u;

struct TViews {
    Bitmap32 L;
    Bitmap32 R;
    TRect Result;
};

// The preview's parameters: disparity 3 % of the width, mirror width 8.
TViews Shift(const Bitmap32& mono, const Bitmap32& depth, const TRect& area, TBandPool& pool,
             float maxDeviation = -1) {
    TViews v;
    v.L = Bitmap32(mono.Width(), mono.Height(), kGarbage);
    v.R = v.L;
    if (maxDeviation < 0)
        maxDeviation = float(mono.Width() * kPreviewDisparity);
    v.Result =
        ProcessDepthShift(mono, depth, v.L, v.R, area, maxDeviation, kPreviewSpiegelBreite, pool);
    return v;
}

bool IsHole(TColor32 c) {
    return AlphaOf(c) == 0;
}

} // namespace

TEST(DepthShift, NearestDepthGivesTheMonoImageWithoutHoles) {
    const Bitmap32 mono = MakeCodedPhoto(300, 7);
    const Bitmap32 depth = MakeFlatDepth(300, 7, 255);
    for (int workers : WorkerCounts()) {
        const TViews v = Shift(mono, depth, mono.BoundsRect(), PoolOf(workers));
        EXPECT_TRUE(v.L.SamePixels(mono)) << workers << " workers";
        EXPECT_TRUE(v.R.SamePixels(mono)) << workers << " workers";
        EXPECT_EQ(v.Result, (TRect{-4, 0, 304, 7})); // Round(4.5) = 4
    }
}

TEST(DepthShift, FarthestDepthMovesBothViewsAndFillsTheBorderRuns) {
    // 1000 pixels wide: each view moves by 15; the opened border run is filled with black from
    // the outside and with mirrored pixels from the inside, the fronts meeting in the middle.
    const Bitmap32 mono = MakeCodedPhoto(1000, 5);
    const Bitmap32 depth = MakeFlatDepth(1000, 5, 0);
    const TViews v = Shift(mono, depth, mono.BoundsRect(), TBandPool::Shared());
    EXPECT_EQ(v.Result, (TRect{-15, 0, 1015, 5}));
    for (int y = 0; y < 5; ++y) {
        const TColor32* M = mono.Row(y);
        const TColor32* R = v.R.Row(y);
        const TColor32* L = v.L.Row(y);
        for (int x = 15; x < 1000; ++x)
            ASSERT_EQ(R[x], M[x - 15]) << x;
        for (int x = 0; x < 985; ++x)
            ASSERT_EQ(L[x], M[x + 15]) << x;
        // Right view, run 0..14: black from the left end, a mirror of columns 16.. from the
        // right end.
        for (int x = 0; x <= 6; ++x)
            EXPECT_EQ(R[x], kBlack) << x;
        EXPECT_EQ(R[7], R[21]);
        for (int k = 0; k <= 6; ++k)
            EXPECT_EQ(R[14 - k], R[16 + k]) << k;
        // Left view, run 985..999: a mirror of columns ..983 from the left end, black from
        // the right end.
        for (int k = 0; k <= 6; ++k)
            EXPECT_EQ(L[985 + k], L[983 - k]) << k;
        for (int x = 992; x < 1000; ++x)
            EXPECT_EQ(L[x], kBlack) << x;
    }
}

TEST(DepthShift, HalfPixelShiftRoundsToEvenColumns) {
    // 1100 pixels wide: s = 16.5 exactly, so every pixel lands on an even column and each odd
    // column is a one-pixel hole that ends with its right neighbour's colour.
    const Bitmap32 mono = MakeCodedPhoto(1100, 3);
    const Bitmap32 depth = MakeFlatDepth(1100, 3, 0);
    const TViews v = Shift(mono, depth, mono.BoundsRect(), TBandPool::Shared());
    EXPECT_EQ(v.Result, (TRect{-16, 0, 1116, 3}));
    for (int y = 0; y < 3; ++y) {
        const TColor32* M = mono.Row(y);
        const TColor32* R = v.R.Row(y);
        const TColor32* L = v.L.Row(y);
        for (int t = 16; t <= 1098; t += 2)
            ASSERT_EQ(R[t], M[t - 16]) << t; // the even source, the larger of the two
        for (int t = 17; t <= 1097; t += 2)
            ASSERT_EQ(R[t], R[t + 1]) << t;
        EXPECT_EQ(R[1099], kBlack); // its right neighbour lies outside the image
        for (int t = 0; t <= 1082; t += 2)
            ASSERT_EQ(L[t], M[t + 16]) << t; // the even source, the smaller of the two
        for (int t = 1; t <= 1081; t += 2)
            ASSERT_EQ(L[t], L[t + 1]) << t;
    }
}

TEST(DepthShift, OnlyTheWorkingRectangleIsWritten) {
    const Bitmap32 mono = MakeCodedPhoto(1000, 6);
    const Bitmap32 depth = MakeFlatDepth(1000, 6, 0);
    const TViews v = Shift(mono, depth, TRect{400, 2, 420, 4}, TBandPool::Shared());
    EXPECT_EQ(v.Result, (TRect{385, 2, 435, 4}));
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 1000; ++x) {
            // The sources are columns 370..449; nothing lands farther than 15 from them.
            const bool mayHold = y >= 2 && y < 4 && x >= 355 && x < 465;
            if (!mayHold) {
                ASSERT_TRUE(IsHole(v.L.Pixel(x, y))) << x << "," << y;
                ASSERT_TRUE(IsHole(v.R.Pixel(x, y))) << x << "," << y;
            }
        }
    for (int x = 400; x < 420; ++x) {
        EXPECT_EQ(v.R.Pixel(x, 2), mono.Pixel(x - 15, 2));
        EXPECT_EQ(v.L.Pixel(x, 3), mono.Pixel(x + 15, 3));
    }
}

TEST(DepthShift, EmptyOrOutsideAreaClearsTheViewsAndStillWidens) {
    const Bitmap32 mono = MakeCodedPhoto(100, 4);
    const Bitmap32 depth = MakeFlatDepth(100, 4, 0);
    struct TCase {
        TRect Area;
        TRect Result;
    };
    const TCase cases[] = {
        {{20, 2, 40, 2}, {18, 2, 42, 2}},          // no rows
        {{20, 3, 40, 1}, {18, 3, 42, 1}},          // rows upside down
        {{500, 0, 600, 4}, {498, 0, 602, 4}},      // right of the image
        {{-50, -20, -10, -1}, {-52, -20, -8, -1}}, // above and left of it
    };
    for (const TCase& c : cases) {
        const TViews v = Shift(mono, depth, c.Area, TBandPool::Shared());
        EXPECT_EQ(v.Result, c.Result);
        EXPECT_TRUE(v.L.SamePixels(Bitmap32(100, 4, 0)));
        EXPECT_TRUE(v.R.SamePixels(Bitmap32(100, 4, 0)));
    }
}

TEST(DepthShift, ZeroWidthAreaShiftsTheDisparityAroundIt) {
    // The working rectangle is the area widened by the full disparity (3 here), so even an area
    // without columns shifts the columns 7..12 that may land on it.
    const Bitmap32 mono = MakeCodedPhoto(100, 4);
    const Bitmap32 depth = MakeFlatDepth(100, 4, 0);
    const TViews v = Shift(mono, depth, TRect{10, 1, 10, 3}, TBandPool::Shared());
    EXPECT_EQ(v.Result, (TRect{8, 1, 12, 3}));
    EXPECT_EQ(v.R.Pixel(10, 1), mono.Pixel(9, 1)); // 8 and 9 land on 10, the larger stays
    EXPECT_EQ(v.L.Pixel(10, 2), mono.Pixel(11, 2));
    for (int x = 0; x < 100; ++x) {
        EXPECT_TRUE(IsHole(v.L.Pixel(x, 0)) && IsHole(v.R.Pixel(x, 3)));
        if (x < 5 || x >= 15) {
            EXPECT_TRUE(IsHole(v.L.Pixel(x, 1)) && IsHole(v.R.Pixel(x, 2))) << x;
        }
    }
}

TEST(DepthShift, ViewsTakeTheMonoSize) {
    const Bitmap32 mono = MakeCodedPhoto(40, 3);
    const Bitmap32 depth = MakeFlatDepth(40, 3, 255);
    Bitmap32 l(7, 9, kGarbage);
    Bitmap32 r;
    ProcessDepthShift(mono, depth, l, r, mono.BoundsRect(), 1.2f, 8);
    EXPECT_TRUE(l.SamePixels(mono));
    EXPECT_TRUE(r.SamePixels(mono));
}

TEST(DepthShift, SmallerDepthMapNeverReadsBeyondIt) {
    // A depth map narrower and lower than the mono image: only the common part is shifted, and
    // holes next to the missing depths are filled without reading past the map.
    const Bitmap32 mono = MakeCodedPhoto(60, 6);
    const Bitmap32 depth = MakeRoughDepth(41, 4, 7);
    Bitmap32 l, r;
    const TRect result = ProcessDepthShift(mono, depth, l, r, mono.BoundsRect(), 12.0f, 8);
    EXPECT_EQ(result, (TRect{-6, 0, 66, 6}));
    for (int y = 4; y < 6; ++y)
        for (int x = 0; x < 60; ++x)
            ASSERT_TRUE(IsHole(l.Pixel(x, y)) && IsHole(r.Pixel(x, y)));
}

TEST(DepthShift, FillColourStartsGreyAndIsCarriedDownTheRows) {
    // Row 1 fills a hole by a copy, which sets the fill colour. Rows 2 to 4 have a single-pixel
    // depth spike at column 10 whose hole no neighbour may fill, so it takes the colour carried
    // down from row 1 - whatever band of rows a worker gets. In row 2 a later hole at 12..13
    // copies that colour from column 10 and passes it on. Alone, a spike row ends with the
    // starting grey.
    const int w = 40;
    const Bitmap32 mono = MakeCodedPhoto(w, 6);
    Bitmap32 depth = MakeFlatDepth(w, 6, 255);
    for (int x = 30; x < w; ++x)
        depth.SetPixel(x, 1, DepthGrey(245)); // one column of shift, within the depth tolerance
    for (int y = 2; y <= 4; ++y)
        depth.SetPixel(10, y, DepthGrey(0)); // a spike: far from both neighbours
    depth.SetPixel(12, 2, DepthGrey(5));     // near the spike's depth: may copy from it
    depth.SetPixel(13, 2, DepthGrey(5));

    const TColor32 carried = mono.Pixel(30, 1);
    for (int workers : WorkerCounts()) {
        const TViews v = Shift(mono, depth, mono.BoundsRect(), PoolOf(workers), 40.0f);
        // The right view's hole at column 30 of row 1 is filled last, from its right neighbour.
        EXPECT_EQ(v.R.Pixel(30, 1), carried) << workers;
        for (int y = 2; y <= 4; ++y) {
            EXPECT_EQ(v.L.Pixel(10, y), carried) << "row " << y << ", " << workers << " workers";
            EXPECT_EQ(v.R.Pixel(10, y), carried) << "row " << y << ", " << workers << " workers";
        }
        EXPECT_EQ(v.R.Pixel(12, 2), carried) << workers << " workers";
        EXPECT_EQ(v.R.Pixel(13, 2), carried) << workers << " workers";
    }
    const TViews alone = Shift(mono, depth, TRect{0, 3, w, 4}, PoolOf(1), 40.0f);
    EXPECT_EQ(alone.L.Pixel(10, 3), kGrey);
    EXPECT_EQ(alone.R.Pixel(10, 3), kGrey);
}

TEST(DepthShift, SameViewsForAnyNumberOfWorkers) {
    struct TCase {
        int W, H;
        TRect Area;
    };
    const TCase cases[] = {
        {257, 61, {0, 0, 257, 61}},
        {257, 61, {30, 7, 90, 50}},
        {120, 3, {0, 0, 120, 3}}, // fewer rows than workers
        {64, 1, {5, 0, 40, 1}},
    };
    std::uint32_t seed = 1;
    for (const TCase& c : cases) {
        const Bitmap32 mono = MakeNoisePhoto(c.W, c.H, ++seed);
        const Bitmap32 depth = MakeRoughDepth(c.W, c.H, ++seed);
        const TViews ref = Shift(mono, depth, c.Area, PoolOf(1), 24.0f);
        for (int workers : WorkerCounts()) {
            const TViews v = Shift(mono, depth, c.Area, PoolOf(workers), 24.0f);
            EXPECT_TRUE(v.L.SamePixels(ref.L)) << c.W << "x" << c.H << ", " << workers;
            EXPECT_TRUE(v.R.SamePixels(ref.R)) << c.W << "x" << c.H << ", " << workers;
            EXPECT_EQ(v.Result, ref.Result);
        }
    }
}

TEST(DepthShift, KeptViewsMatchFullyClearedOnes) {
    // A run of updates over changing areas: views kept between calls (cleared only where they
    // were used) must equal views cleared entirely on every call.
    const Bitmap32 mono = MakeNoisePhoto(180, 50, 11);
    const Bitmap32 depth = MakeRoughDepth(180, 50, 12);
    const TRect areas[] = {{0, 0, 180, 50}, {40, 10, 60, 20},  {100, 30, 170, 49},
                           {0, 0, 0, 0},    {-30, 45, 10, 80}, {170, 0, 300, 5}};
    for (int workers : WorkerCounts()) {
        Bitmap32 keptL, keptR;
        TRect used;
        for (const TRect& area : areas) {
            Bitmap32 fullL(180, 50, kGarbage), fullR(180, 50, kGarbage);
            const TRect a =
                ProcessDepthShift(mono, depth, fullL, fullR, area, 9.0f, 8, PoolOf(workers));
            const TRect b = ProcessDepthShiftTracked(mono, depth, keptL, keptR, area, 9.0f, 8, used,
                                                     PoolOf(workers));
            EXPECT_EQ(a, b);
            ASSERT_TRUE(keptL.SamePixels(fullL)) << workers << " workers";
            ASSERT_TRUE(keptR.SamePixels(fullR)) << workers << " workers";
        }
    }
}

TEST(DepthShift, AbsurdParametersStayInsideTheViews) {
    const Bitmap32 mono = MakeNoisePhoto(50, 4, 3);
    const Bitmap32 depth = MakeRoughDepth(50, 4, 4);
    const float deviations[] = {1e30f, -5.0f, std::numeric_limits<float>::quiet_NaN(), 400.0f};
    const int mirrors[] = {-3, 0, 1 << 30};
    for (float dev : deviations)
        for (int mirror : mirrors) {
            Bitmap32 l, r;
            ProcessDepthShift(mono, depth, l, r, TRect{INT_MIN, INT_MIN, INT_MAX, INT_MAX}, dev,
                              mirror);
            EXPECT_EQ(l.Width(), 50);
            EXPECT_EQ(r.Height(), 4);
        }
}

TEST(DepthShift, DepthToleranceOfTenDecidesWhichNeighbourFillsAHole) {
    // One row, half shift 10: depths 243..255 stay put, 217..242 move one column. Column 10
    // (depth D) and the columns right of it (depth E) move one column on, so the right view
    // has a one-pixel hole at 10 between the unmoved column 9 (depth L) and column 11, which
    // holds mono column 10. Each neighbour may fill the hole only if its depth differs from
    // the hole's depth by at most 10. When neither may, the hole takes the fill colour: the
    // left view, filled first, left it at mono column 19 (its border hole at 19 copied it from
    // column 18).
    const int w = 20;
    const Bitmap32 mono = MakeCodedPhoto(w, 1);
    const TColor32 fromLeft = mono.Pixel(9, 0);
    const TColor32 fromRight = mono.Pixel(10, 0);
    const TColor32 fillColour = mono.Pixel(19, 0);
    struct TCase {
        int L, D, E;
        TColor32 Hole;
    };
    const TCase cases[] = {
        {252, 242, 230, fromLeft},   // left differs by exactly 10, right by 12
        {253, 242, 230, fillColour}, // left by 11, right by 12
        {255, 242, 232, fromRight},  // left by 13, right by exactly 10
        {255, 242, 231, fillColour}, // left by 13, right by 11
        {252, 242, 232, fromRight},  // both by 10: the right one comes second and stays
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "L " << c.L << ", D " << c.D << ", E " << c.E);
        Bitmap32 depth(w, 1);
        for (int x = 0; x < w; ++x)
            depth.SetPixel(x, 0, DepthGrey(x < 10 ? c.L : x == 10 ? c.D : c.E));
        const TViews v = Shift(mono, depth, mono.BoundsRect(), PoolOf(1), 20.0f);
        for (int x = 0; x < 10; ++x)
            ASSERT_EQ(v.R.Pixel(x, 0), mono.Pixel(x, 0)) << x;
        for (int x = 11; x < w; ++x)
            ASSERT_EQ(v.R.Pixel(x, 0), mono.Pixel(x - 1, 0)) << x;
        EXPECT_EQ(v.L.Pixel(18, 0), mono.Pixel(19, 0));
        EXPECT_EQ(v.L.Pixel(19, 0), kBlack);
        EXPECT_EQ(v.R.Pixel(10, 0), c.Hole);
    }
}
