/*
 * Tests the JPEG reader on streams built by MakeJpeg. Baseline, progressive, grey, inverted CMYK
 * and progressive inverted YCCK files all decode to 16 x 16 pictures whose quadrant samples lie
 * within 4 steps of the expected opaque colours; grey files are expected as DepthGrey of the red
 * channel. A stereo file, two JPEG streams back to back named .mpo or .jps, loads as its first
 * picture, with the same pixels through LoadPictureFile and LoadJpeg.
 */
#include "CodecFixtures.h"
#include "files/PictureFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Four 8 x 8 quadrants of one colour each; pixels away from the block edges survive the
// lossy round trip within a few steps.
constexpr TColor32 kQuadrants[4] = {Color32(255, 0, 0), Color32(0, 200, 0), Color32(20, 40, 250),
                                    Color32(128, 128, 128)};

int QuadrantOf(int x, int y) {
    // Quadrants are numbered 0 top-left, 1 top-right, 2 bottom-left and 3 bottom-right; for
    // example (12, 3) gives 1.
    return (y >= 8 ? 2 : 0) + (x >= 8 ? 1 : 0);
}

std::vector<int> RgbSamples(int x, int y) {
    const TColor32 c = kQuadrants[QuadrantOf(x, y)];
    return {RedOf(c), GreenOf(c), BlueOf(c)};
}

// Adobe-style CMYK as Photoshop stores it: inverted, 255 meaning no ink.
std::vector<int> InvertedCmykSamples(int x, int y) {
    const TColor32 c = kQuadrants[QuadrantOf(x, y)];
    // k, the largest channel, becomes the fourth sample, and each ink is its channel scaled
    // against k. For the grey quadrant k = 128 and each ink is (32640+64)/128 = 255, giving
    // 255,255,255,128. For red the samples are 255,0,0,255.
    const int k = std::max({RedOf(c), GreenOf(c), BlueOf(c)});
    // The k == 0 guard keeps a black pixel from dividing by zero.
    const auto ink = [k](int v) { return k == 0 ? 0 : (255 * v + k / 2) / k; };
    return {ink(RedOf(c)), ink(GreenOf(c)), ink(BlueOf(c)), k};
}

TJpegSpec Jpeg(int width, int height, TJpegKind kind = TJpegKind::Rgb, bool progressive = false) {
    TJpegSpec spec;
    spec.Width = width;
    spec.Height = height;
    spec.Kind = kind;
    spec.Progressive = progressive;
    return spec;
}

} // namespace

TEST(JpegRead, BaselineProgressiveGreyAndCmykDecodeToOpaqueColours) {
    const struct {
        const char* Name;
        TJpegSpec Spec;
        TSampleFn Samples;
        bool Grey;
    } cases[] = {
        {"baseline", Jpeg(16, 16, TJpegKind::Rgb, false), RgbSamples, false},
        {"progressive", Jpeg(16, 16, TJpegKind::Rgb, true), RgbSamples, false},
        {"grey", Jpeg(16, 16, TJpegKind::Grey, false),
         [](int x, int y) { return std::vector<int>{RedOf(kQuadrants[QuadrantOf(x, y)])}; }, true},
        {"inverted cmyk", Jpeg(16, 16, TJpegKind::Cmyk, false), InvertedCmykSamples, false},
        {"inverted ycck, progressive", Jpeg(16, 16, TJpegKind::Ycck, true), InvertedCmykSamples,
         false},
    };
    TTestDir dir;
    for (const auto& c : cases) {
        const QString path = dir.path("case.jpg");
        ASSERT_TRUE(WriteBytes(path, MakeJpeg(c.Spec, c.Samples))) << c.Name;
        Bitmap32 b;
        QString error;
        ASSERT_TRUE(LoadPictureFile(b, path, &error)) << c.Name << ": " << error.toStdString();
        ASSERT_EQ(b.Width(), 16) << c.Name;
        ASSERT_EQ(b.Height(), 16) << c.Name;
        for (int q = 0; q < 4; ++q) {
            // Positions 3 and 12 sit inside each 8 x 8 quadrant, away from the block edges where
            // lossy error is largest.
            const int x = (q & 1) ? 12 : 3, y = (q & 2) ? 12 : 3;
            const TColor32 want = c.Grey ? DepthGrey(RedOf(kQuadrants[q])) : kQuadrants[q];
            EXPECT_TRUE(NearColour(b.Pixel(x, y), want, 4))
                << c.Name << " quadrant " << q << ": " << std::hex << b.Pixel(x, y) << " vs "
                << want;
        }
    }
}

TEST(JpegRead, StereoFileGivesTheFirstPictureItHolds) {
    // JPS and MPO files are several JPEG pictures in a row; the first one is the picture.
    const QByteArray first = MakeJpeg(Jpeg(16, 16), RgbSamples);
    // The second picture differs in size and colour, so reading it instead of the first would show
    // in the checks below.
    const QByteArray second = MakeJpeg(Jpeg(32, 8), [](int, int) {
        return std::vector<int>{0, 0, 0};
    });
    TTestDir dir;
    for (const char* name : {"pair.mpo", "pair.jps"}) {
        ASSERT_TRUE(WriteBytes(dir.path(name), first + second));
        Bitmap32 b;
        ASSERT_TRUE(LoadPictureFile(b, dir.path(name))) << name;
        EXPECT_EQ(b.Width(), 16) << name;
        EXPECT_EQ(b.Height(), 16) << name;
        EXPECT_TRUE(NearColour(b.Pixel(3, 3), kQuadrants[0], 4)) << name;
        Bitmap32 viaJpeg;
        EXPECT_TRUE(LoadJpeg(viaJpeg, dir.path(name))) << name;
        // LoadJpeg must take the stereo names too and agree pixel for pixel with LoadPictureFile.
        EXPECT_TRUE(viaJpeg.SamePixels(b)) << name;
    }
}
