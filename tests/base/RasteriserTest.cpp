/*
 * Tests TRasteriser, which paints filled and stroked float polygons onto a Bitmap32 with
 * anti-aliased area coverage. A rasteriser is built on a bitmap and may be given a clip rect, and
 * each Fill or Stroke call blends the colour into the pixels by the area it covers. The file also
 * tests the geometry of thick-line outlines and the conversion from float to 16.16 fixed point.
 */
#include "base/Rasteriser.h"
#include "base/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// This colour has zero alpha and the same colour channels as kCover, so any painting shows only in
// the alpha byte.
constexpr TColor32 kBackground = 0x0000FF00;
constexpr TColor32 kCover = 0xFF00FF00;

int AlphaAt(const Bitmap32& b, int x, int y) {
    return AlphaOf(b.Pixel(x, y));
}

// Coverage in 0..1 from an alpha byte.
double Cov(const Bitmap32& b, int x, int y) {
    return AlphaAt(b, x, y) / 255.0;
}

} // namespace

TEST(Rasteriser, FillCoversExactAreas) {
    Bitmap32 b(40, 40, kBackground);
    {
        TRasteriser r(b);
        // Left edge halfway through column 10, bottom edge a quarter into row 20.
        r.FillPolygon(RectPolygon(10.5f, 10, 20, 20.25f), kCover, TFillRule::frNonZero);
    }
    const struct {
        int X, Y;
        double Coverage;
    } cases[] = {{15, 15, 1.0},  {5, 5, 0.0},     {10, 15, 0.5}, {20, 15, 0.0},
                 {15, 20, 0.25}, {10, 20, 0.125}, {15, 21, 0.0}, {15, 9, 0.0}};
    // Pixel 10,20 is half covered across and a quarter covered down, so its coverage is 0.5 x 0.25
    // = 0.125. The tolerance allows 1.5 alpha steps for rounding.
    for (const auto& c : cases)
        EXPECT_NEAR(Cov(b, c.X, c.Y), c.Coverage, 1.5 / 255) << c.X << "," << c.Y;
    // Only alpha changes on the single-colour raster.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ(b.Pixel(x, y) & 0x00FFFFFF, 0x0000FF00u) << x << "," << y;
}

TEST(Rasteriser, FillRules) {
    // Two overlapping squares of the same orientation.
    const TArrayOfArrayOfFloatPoint polys{RectPolygon(0, 0, 10, 10), RectPolygon(5, 5, 15, 15)};
    const struct {
        TFillRule Rule;
        int Overlap;
    } cases[] = {{TFillRule::frEvenOdd, 0}, {TFillRule::frNonZero, 255}};
    // Both squares wind the same way, so their overlap has winding 2. Even-odd leaves it empty,
    // while non-zero fills it.
    for (const auto& c : cases) {
        Bitmap32 b(20, 20, kBackground);
        TRasteriser(b).FillPolygons(polys, kCover, c.Rule);
        EXPECT_EQ(AlphaAt(b, 7, 7), c.Overlap);
        EXPECT_EQ(AlphaAt(b, 2, 2), 255);
        EXPECT_EQ(AlphaAt(b, 12, 12), 255);
    }
}

TEST(Rasteriser, PartialCoverageBlendsTowardTheColour) {
    // alpha' = alpha + (255 - alpha) x coverage, twice over the same half-covered column.
    Bitmap32 b(4, 4, kBackground);
    TRasteriser r(b);
    r.FillPolygon(RectPolygon(1.5f, 0, 4, 4), kCover, TFillRule::frNonZero);
    r.FillPolygon(RectPolygon(1.5f, 0, 4, 4), kCover, TFillRule::frNonZero);
    // Each pass adds half of the alpha still missing: 0 + 255 x 0.5 gives about 128, then 128 +
    // 127 x 0.5 gives about 191.
    EXPECT_NEAR(AlphaAt(b, 1, 1), 191, 2);
    EXPECT_EQ(b.Pixel(1, 1) & 0x00FFFFFF, 0x0000FF00u);

    // Opaque grey over opaque white: ordinary source-over, alpha stays 255.
    Bitmap32 w(4, 4, 0xFFFFFFFF);
    TRasteriser(w).FillPolygon(RectPolygon(1.5f, 0, 4, 4), 0xFF000000, TFillRule::frNonZero);
    EXPECT_EQ(AlphaAt(w, 1, 1), 255);
    // Half-covered black over white gives red of about 128. Column 2 is fully covered, and column
    // 0 is untouched.
    EXPECT_NEAR(RedOf(w.Pixel(1, 1)), 128, 1);
    EXPECT_EQ(w.Pixel(2, 1), 0xFF000000u);
    EXPECT_EQ(w.Pixel(0, 1), 0xFFFFFFFFu);
}

TEST(Rasteriser, OnePixelOutlineHasMiterCornersAndButtEnds) {
    Bitmap32 b(30, 30, kBackground);
    {
        TRasteriser r(b);
        // A one-pixel stroke is centred on the edge and spans x 9.5 to 10.5, so columns 9 and 10
        // are each half covered and the inside stays empty. At the corners the miter square covers
        // half of pixel 9,9 in each direction, 0.25 in all.
        r.StrokePolygons({RectPolygon(10, 10, 20, 20)}, kCover);
        // An open horizontal line: butt ends stop at the end points.
        r.StrokePolyline({{2, 26}, {12, 26}}, kCover);
    }
    const struct {
        int X, Y;
        double Coverage;
    } cases[] = {
        {9, 15, 0.5}, {10, 15, 0.5},  {15, 15, 0.0}, {8, 15, 0.0},
        {9, 9, 0.25}, {20, 20, 0.25}, // miter corners reach the square's corner pixel
        {5, 25, 0.5}, {5, 26, 0.5},   {12, 25, 0.0}, {1, 26, 0.0},
    };
    // The horizontal line spans rows 25.5 to 26.5, so rows 25 and 26 are half covered. Its butt
    // ends leave columns 1 and 12 empty. The tolerance is two alpha steps.
    for (const auto& c : cases)
        EXPECT_NEAR(Cov(b, c.X, c.Y), c.Coverage, 2.0 / 255) << c.X << "," << c.Y;
}

TEST(Rasteriser, ClipRectKeepsOtherPixels) {
    Bitmap32 b(20, 20, kBackground);
    {
        TRasteriser r(b);
        r.SetClipRect({5, 5, 10, 10});
        // The polygon covers the whole bitmap, so each pixel inside the clip becomes exactly
        // kCover and every other pixel keeps the background.
        r.FillPolygon(RectPolygon(-5, -5, 25, 25), kCover, TFillRule::frNonZero);
    }
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(b.Pixel(x, y), (TRect{5, 5, 10, 10}).Contains(x, y) ? kCover : kBackground)
                << x << "," << y;
}

TEST(Rasteriser, BadPolygonsAreSkipped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Bitmap32 b(10, 10, kBackground);
    {
        TRasteriser r(b);
        // A NaN vertex, a two-point polygon and a one-point polyline are each dropped without
        // painting.
        r.FillPolygon({{nan, 0}, {5, 5}, {0, 5}}, kCover, TFillRule::frNonZero);
        r.FillPolygon({{0, 0}, {5, 5}}, kCover, TFillRule::frNonZero);
        r.StrokePolyline({{1, 1}}, kCover);
    }
    EXPECT_TRUE(b.SamePixels(Bitmap32(10, 10, kBackground)));
    // Far-away vertices are clipped by the engine, not wrapped around.
    {
        TRasteriser r(b);
        // Times 65536, a coordinate of 1e9 is far beyond the int32 range. The band from the top
        // down to y = 5 must still fill row 2 and leave row 7 empty.
        r.FillPolygon({{-1e9f, -1e9f}, {1e9f, -1e9f}, {1e9f, 5}, {-1e9f, 5}}, kCover,
                      TFillRule::frNonZero);
    }
    EXPECT_EQ(AlphaAt(b, 3, 2), 255);
    EXPECT_EQ(AlphaAt(b, 3, 7), 0);
    Bitmap32 empty;
    // A rasteriser on a bitmap of no size must still accept a painting call.
    TRasteriser(empty).FillPolygon(RectPolygon(0, 0, 5, 5), kCover, TFillRule::frNonZero);
}

TEST(Rasteriser, ThickLineOutlines) {
    const TArrayOfFloatPoint seg{{0, 0}, {10, 0}};
    const struct {
        TLineCap Cap;
        double Area;
        float Left, Right;
    } cases[] = {
        {TLineCap::lcButt, 40.0, 0, 10},
        {TLineCap::lcSquare, 56.0, -2, 12},
        {TLineCap::lcRound, 40.0 + M_PI * 4, -2, 12},
    };
    // A segment 10 long and 4 wide has a body of 40. Square caps add 2 x 2 x 4 = 16 and reach 2
    // past each end. Round caps add two half discs of radius 2, which together make pi x 4.
    for (const auto& c : cases) {
        TStrokeStyle style;
        style.Width = 4;
        style.Cap = c.Cap;
        const auto outline = OutlineThickLine(seg, false, style);
        ASSERT_EQ(outline.size(), 1u) << int(c.Cap);
        // The round caps are made of straight edges, so the area is checked only to within 0.4.
        EXPECT_NEAR(std::abs(PolygonArea(outline[0])), c.Area, 0.4) << int(c.Cap);
        float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
        for (const TFloatPoint& p : outline[0]) {
            left = std::min(left, p.X);
            right = std::max(right, p.X);
            top = std::min(top, p.Y);
            bottom = std::max(bottom, p.Y);
        }
        EXPECT_NEAR(left, c.Left, 0.01);
        EXPECT_NEAR(right, c.Right, 0.01);
        EXPECT_NEAR(top, -2, 0.01);
        EXPECT_NEAR(bottom, 2, 0.01);
        // Implicitly closed: the first point is not repeated.
        EXPECT_FALSE(outline[0].front() == outline[0].back());
    }
    // A single point yields no outline.
    EXPECT_TRUE(OutlineThickLine({{1, 1}}, false, {}).empty());
}

TEST(Rasteriser, FixedPointConversion) {
    const struct {
        float In;
        std::int32_t Out;
    } cases[] = {{1.5f, 98304},
                 {-2.0f, -131072},
                 {0.0f, 0},
                 {1e10f, 0x7FFFFFFF},
                 {-1e10f, std::numeric_limits<std::int32_t>::min()}};
    // Values are scaled by 65536, so 1.5 gives 98304. Results beyond the int32 range clamp to its
    // ends instead of wrapping.
    for (const auto& c : cases)
        EXPECT_EQ(FixedPoint({c.In, 0}).X, c.Out) << c.In;
    // The reverse conversion divides by 65536, so -32768 gives -0.5.
    EXPECT_FLOAT_EQ(FloatPointOf({98304, -32768}).Y, -0.5f);
}
