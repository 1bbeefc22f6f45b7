/*
 * Tests the numeric helpers under the bitmap code: half-to-even rounding, truncation, rectangle
 * intersection and union, and the weighted colour blend. It also tests Bitmap32's clipped copies
 * and fills, its QImage view and its blended drawing.
 */
#include "base/Bitmap32.h"
#include "base/Colour.h"
#include "base/Rect.h"
#include "base/Rounding.h"

#include <gtest/gtest.h>

TEST(Rounding, HalvesGoToEvenNeighbour) {
    const struct {
        double In;
        int Out;
    } cases[] = {{0.5, 0},  {1.5, 2},   {2.5, 2},    {3.5, 4},
                 {-0.5, 0}, {-1.5, -2}, {2.4999, 2}, {16.5, 16}};
    // Exact halves go to the even neighbour, so 2.5 and 16.5 round down while 3.5 rounds up. Trunc
    // cuts toward zero.
    for (const auto& c : cases)
        EXPECT_EQ(Round(c.In), c.Out) << c.In;
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_EQ(Trunc(2.7), 2);
}

TEST(Rect, IntersectionAndUnion) {
    EXPECT_EQ(IntersectRect({0, 0, 10, 10}, {5, 5, 20, 20}), (TRect{5, 5, 10, 10}));
    // Rects that do not touch intersect to the all-zero rect.
    EXPECT_EQ(IntersectRect({0, 0, 10, 10}, {20, 20, 30, 30}), (TRect{0, 0, 0, 0}));
    // Touching edges: empty but not inverted, so it is kept.
    EXPECT_EQ(IntersectRect({0, 0, 10, 10}, {10, 0, 20, 10}), (TRect{10, 0, 10, 10}));
    EXPECT_EQ(UnionRect({10, 10, 20, 20}, {30, 5, 40, 15}), (TRect{10, 5, 40, 20}));
    // A rect of zero width counts as empty.
    EXPECT_TRUE((TRect{5, 5, 5, 9}).IsEmpty());
}

TEST(Blend, WeightAndBytesAsTheFormula) {
    // Brute force against the formula in floating point with half-to-even rounding.
    for (int a : {0, 1, 77, 128, 254, 255})
        for (int m : {0, 1, 100, 255})
            for (int f : {0, 1, 127, 200, 255})
                for (int b : {0, 3, 128, 255}) {
                    // The pixel alpha a is scaled by the master alpha m into a weight w.
                    // Foreground and background are then weighted by w and 255 - w, and each term
                    // is rounded separately. For example, a = 128 and m = 255 give w = 128.
                    const int w = Round(a * m / 255.0);
                    const int expect = Round(w * f / 255.0) + Round((255 - w) * b / 255.0);
                    // Red and blue must both match the formula exactly.
                    const TColor32 r = BlendColor(DepthGrey(f), a, DepthGrey(b), m);
                    ASSERT_EQ(RedOf(r), expect) << a << " " << m << " " << f << " " << b;
                    ASSERT_EQ(BlueOf(r), expect);
                }
    EXPECT_EQ(BlendColor(0xFF102030, 255, 0xFF405060, 255), 0xFF102030u);
    EXPECT_EQ(BlendColor(0xFF102030, 0, 0xFF405060, 255), 0xFF405060u);
}

TEST(Bitmap32, CopyRectClipsToBothBitmaps) {
    Bitmap32 src(4, 4, 0xFF000000);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src.SetPixel(x, y, DepthGrey(y * 4 + x));
    Bitmap32 dst(3, 3, 0);
    // The source rect starts at -1,-1, so its first in-bounds pixel, source 0,0, lands at 1,1.
    // Pixel 2,2 gets source 1,1, which is grey 1 x 4 + 1 = 5.
    dst.CopyRect(src, TRect{-1, -1, 3, 3}, 0, 0); // source rect hangs off the top-left
    EXPECT_EQ(dst.Pixel(0, 0), 0u);               // nothing lands where the source was outside
    EXPECT_EQ(dst.Pixel(1, 1), DepthGrey(0));
    EXPECT_EQ(dst.Pixel(2, 2), DepthGrey(5));
    dst.SetClipRect(TRect{0, 0, 1, 1});
    // FillRect honours the clip rect, so only pixel 0,0 changes.
    dst.FillRect(dst.BoundsRect(), 0xFFFFFFFF);
    EXPECT_EQ(dst.Pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(dst.Pixel(1, 1), DepthGrey(0));
}

TEST(Bitmap32, QImageViewSharesPixels) {
    Bitmap32 bmp(5, 3, 0xFF112233);
    QImage view = bmp.AsQImage();
    // The view uses the bitmap's own buffer, so later SetPixel calls show in the QImage.
    EXPECT_EQ(view.constBits(), reinterpret_cast<const uchar*>(bmp.Bits()));
    EXPECT_EQ(view.pixel(4, 2), 0xFF112233u);
    bmp.SetPixel(4, 2, 0xFF445566);
    EXPECT_EQ(view.pixel(4, 2), 0xFF445566u);
}

TEST(Bitmap32, BlendModeUsesPixelAlphaAndMasterAlpha) {
    Bitmap32 top(1, 1, 0x80FFFFFF);
    top.SetDrawMode(TDrawMode::dmBlend);
    top.SetMasterAlpha(255);
    Bitmap32 under(1, 1, 0xFF000000);
    // Half-alpha white over opaque black gives red 128. Alpha follows the weighted formula: 128 of
    // 128 plus 127 of 255.
    top.DrawTo(under);
    EXPECT_EQ(RedOf(under.Pixel(0, 0)), 128);
    EXPECT_EQ(AlphaOf(under.Pixel(0, 0)), Round(128 * 128 / 255.0) + Round(127 * 255 / 255.0));
}
