/*
 * Checks ProcessSobelEdgeDetection against ReferenceEdges, a direct per-pixel Sobel on the channel
 * average whose magnitude is limited to 255 and compared with the threshold. That gives white for
 * edges, black otherwise and 0 on the one-pixel border. Cases cover band pools of several sizes,
 * thresholds outside 0..255, uniform, stepped and tiny images, a target that is also the source,
 * and the single change notification.
 */
#include "masks/SobelFilter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

constexpr TColor32 kWhite = 0xFFFFFFFFu;
constexpr TColor32 kBlack = 0xFF000000u;

Bitmap32 NoiseImage(int w, int h, std::uint32_t seed) {
    Bitmap32 bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            // Mostly smooth with some steps, so every threshold sees both outcomes.
            const int base = (x * 7 + y * 3) % 256;
            // When the top two bits of the seed are zero, about one pixel in four, a random jump
            // of up to 255 is added to red, and the uint8_t cast wraps the sum.
            const int jump = (seed >> 30) == 0 ? int((seed >> 8) & 0xFF) : 0;
            bmp.SetPixel(x, y,
                         Color32(std::uint8_t(base + jump), std::uint8_t((seed >> 12) & 0xFF),
                                 std::uint8_t(base)));
        }
    return bmp;
}

// The edge map written out pixel by pixel the plain way: float magnitude, limited, compared.
Bitmap32 ReferenceEdges(const Bitmap32& mono, int threshold) {
    const int w = mono.Width();
    const int h = mono.Height();
    // The target starts all 0, so the border keeps a value that is neither kBlack nor kWhite,
    // which ExpectBorderClear relies on.
    Bitmap32 out(w, h, 0);
    const int kx[3][3] = {{-1, 0, 1}, {-2, 0, 2}, {-1, 0, 1}};
    const int ky[3][3] = {{1, 2, 1}, {0, 0, 0}, {-1, -2, -1}};
    for (int y = 1; y < h - 1; ++y)
        for (int x = 1; x < w - 1; ++x) {
            int gx = 0;
            int gy = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const TColor32 c = mono.Pixel(x + dx, y + dy);
                    // Grey is the truncated integer average, for example (255 + 0 + 0) / 3 = 85,
                    // before the kernels weight it.
                    const int g = (RedOf(c) + GreenOf(c) + BlueOf(c)) / 3;
                    gx += g * kx[dy + 1][dx + 1];
                    gy += g * ky[dy + 1][dx + 1];
                }
            float m = std::sqrt(float(gx) * float(gx) + float(gy) * float(gy));
            if (m > 255.0f)
                m = 255.0f;
            // Only a threshold strictly above the magnitude gives black: threshold 0 or below
            // marks every interior pixel white even at magnitude 0, and 256 marks none, since m
            // never exceeds 255.
            out.SetPixel(x, y, float(threshold) > m ? kBlack : kWhite);
        }
    return out;
}

void ExpectBorderClear(const Bitmap32& edge) {
    for (int y = 0; y < edge.Height(); ++y)
        for (int x = 0; x < edge.Width(); ++x) {
            if (x == 0 || y == 0 || x == edge.Width() - 1 || y == edge.Height() - 1) {
                ASSERT_EQ(edge.Pixel(x, y), 0u) << "border pixel " << x << "," << y;
            }
        }
}

} // namespace

TEST(SobelFilter, MatchesPlainFormulaForEveryWorkerCount) {
    const Bitmap32 mono = NoiseImage(37, 29, 7);
    // The list crosses both ends of the range: -5, 0, 255 and 256 test the comparison with the
    // limited magnitude.
    for (int threshold : {-5, 0, 1, 40, 127, 254, 255, 256}) {
        const Bitmap32 expected = ReferenceEdges(mono, threshold);
        for (int workers : {1, 2, 8}) {
            TBandPool pool(workers);
            // Start from a dirty target of the right size: every pixel must be rewritten.
            Bitmap32 edge(37, 29, 0x12345678u);
            ProcessSobelEdgeDetection(mono, edge, threshold, pool);
            EXPECT_TRUE(edge.SamePixels(expected))
                << "threshold " << threshold << ", " << workers << " workers";
        }
    }
}

TEST(SobelFilter, ThresholdZeroMarksEveryInteriorPixel) {
    Bitmap32 edge;
    // Called without a pool on an empty target, which must come out at the source's 9 x 6 size.
    ProcessSobelEdgeDetection(Bitmap32(9, 6, 0xFF336699u), edge, 0);
    ASSERT_EQ(edge.Width(), 9);
    ASSERT_EQ(edge.Height(), 6);
    ExpectBorderClear(edge);
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 8; ++x)
            ASSERT_EQ(edge.Pixel(x, y), kWhite) << x << "," << y;
}

TEST(SobelFilter, UniformImageHasNoEdges) {
    Bitmap32 edge;
    // A uniform image has magnitude 0 everywhere, and threshold 1 is above it, so every interior
    // pixel is black.
    ProcessSobelEdgeDetection(Bitmap32(9, 6, 0xFF336699u), edge, 1);
    ExpectBorderClear(edge);
    for (int y = 1; y < 5; ++y)
        for (int x = 1; x < 8; ++x)
            ASSERT_EQ(edge.Pixel(x, y), kBlack) << x << "," << y;
}

TEST(SobelFilter, VerticalStepGivesTwoWhiteColumns) {
    // Black columns 0..4, white columns 5..9: the magnitude next to the step is 4 * 255,
    // limited to 255, so even threshold 255 marks the two columns beside the step.
    Bitmap32 mono(10, 7, kBlack);
    mono.FillRect(TRect{5, 0, 10, 7}, kWhite);
    for (int threshold : {1, 127, 255}) {
        Bitmap32 edge;
        ProcessSobelEdgeDetection(mono, edge, threshold);
        ExpectBorderClear(edge);
        for (int y = 1; y < 6; ++y)
            for (int x = 1; x < 9; ++x)
                ASSERT_EQ(edge.Pixel(x, y), (x == 4 || x == 5) ? kWhite : kBlack)
                    << "threshold " << threshold << " at " << x << "," << y;
    }
}

TEST(SobelFilter, ImagesWithoutInteriorAreClear) {
    struct Size {
        int W, H;
    };
    for (Size s : {Size{0, 0}, Size{1, 1}, Size{2, 9}, Size{9, 2}, Size{1, 5}}) {
        // The target starts 4 x 4 and white, so each size checks that it is resized and that no
        // old pixel survives.
        Bitmap32 edge(4, 4, kWhite);
        ProcessSobelEdgeDetection(Bitmap32(s.W, s.H, kWhite), edge, 0);
        EXPECT_EQ(edge.Width(), s.W > 0 && s.H > 0 ? s.W : 0);
        EXPECT_EQ(edge.Height(), s.W > 0 && s.H > 0 ? s.H : 0);
        ExpectBorderClear(edge);
    }
    // 3 x 3: exactly one interior pixel.
    Bitmap32 edge;
    ProcessSobelEdgeDetection(Bitmap32(3, 3, kWhite), edge, 0);
    ExpectBorderClear(edge);
    // Threshold 0 marks the single interior pixel even though the image is uniform.
    EXPECT_EQ(edge.Pixel(1, 1), kWhite);
}

TEST(SobelFilter, MoreWorkersThanInteriorRows) {
    const Bitmap32 mono = NoiseImage(12, 4, 3); // two interior rows on eight workers
    TBandPool pool(8);
    Bitmap32 edge;
    ProcessSobelEdgeDetection(mono, edge, 60, pool);
    EXPECT_TRUE(edge.SamePixels(ReferenceEdges(mono, 60)));
}

TEST(SobelFilter, SourceAndTargetMayBeTheSameBitmap) {
    Bitmap32 bmp = NoiseImage(15, 11, 5);
    // The reference is taken before the call, because the call overwrites bmp, which is also its
    // source.
    const Bitmap32 expected = ReferenceEdges(bmp, 90);
    ProcessSobelEdgeDetection(bmp, bmp, 90);
    EXPECT_TRUE(bmp.SamePixels(expected));
}

TEST(SobelFilter, ReportsTheChange) {
    Bitmap32 edge;
    int calls = 0;
    edge.OnChange = [&](const TRect& r) {
        ++calls;
        // Exactly one notification is expected, covering the whole 6 x 5 target, border included.
        EXPECT_EQ(r, (TRect{0, 0, 6, 5}));
    };
    ProcessSobelEdgeDetection(Bitmap32(6, 5, kWhite), edge, 127);
    EXPECT_EQ(calls, 1);
}
