/*
 * Tests TDepthCrop, which stores a rectangle of a Bitmap32 and later writes it back at a chosen
 * position. The main test runs many pixel kinds and widths through one-worker and three-worker
 * band pools and compares each restore with a plain CopyRect. The others bound the stored size for
 * opaque grey, check clipping on both store and restore, and check that copies stand apart from
 * the crop they came from.
 */
#include "history/DepthCrop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace {

using TPixelFn = std::function<TColor32(int x, int y)>;

// Calls fn once for each pixel, row by row.
Bitmap32 MakeBitmap(int w, int h, const TPixelFn& fn) {
    Bitmap32 bmp(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            bmp.SetPixel(x, y, fn(x, y));
    return bmp;
}

// Mixes both coordinates into a 32-bit value that is the same on every run, so the noise inputs
// can be reproduced; grey noise uses its low 8 bits, colour noise all 32.
std::uint32_t Hash(int x, int y) {
    std::uint32_t v = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u;
    v ^= v >> 13;
    v *= 0x5bd1e995u;
    return v ^ (v >> 15);
}

struct TPixelKind {
    const char* Name;
    TPixelFn Fn;
};

// Content with long runs (plateaus), no runs (noise), varying alpha, and full colour. In "grey
// with alpha" the second argument is 255 except on rows that are multiples of 7, where it is the
// row number.
const TPixelKind kKinds[] = {
    {"grey ramp", [](int x, int y) { return DepthGrey((x + 2 * y) & 0xFF); }},
    {"grey plateaus", [](int x, int y) { return DepthGrey(x / 37 * 40 + y / 50); }},
    {"grey noise", [](int x, int y) { return DepthGrey(int(Hash(x, y) & 0xFF)); }},
    {"grey with alpha", [](int x, int y) { return GreyWithAlpha(x & 0xFF, y % 7 ? 255 : y); }},
    {"colour noise", [](int x, int y) { return TColor32(Hash(x, y)); }},
    {"colour in a few rows",
     [](int x, int y) { return y == 5 ? Color32(10, 200, 30, 128) : DepthGrey(x ^ y); }},
};

} // namespace

TEST(DepthCrop, StoresAndRestoresEveryPixelExactly) {
    // One worker and three workers must give back the same pixels, so splitting into bands cannot
    // change the result.
    TBandPool pool1(1), pool3(3);
    // Widths around the longest run a packed row holds (130) leave short tails.
    const int widths[] = {517, 262, 261, 131, 7};
    for (TBandPool* pool : {&pool1, &pool3}) {
        for (const int width : widths) {
            for (const TPixelKind& kind : kKinds) {
                // The source is 6 columns wider than the crop and r starts at x 3, so 3 unstored
                // columns lie on each side; r covers rows 7 to 299, 293 rows.
                const Bitmap32 src = MakeBitmap(width + 6, 301, kind.Fn);
                const TRect r{3, 7, 3 + width, 300};
                TDepthCrop crop;
                crop.Store(src, r, *pool);
                ASSERT_EQ(crop.Width(), r.Width());
                ASSERT_EQ(crop.Height(), r.Height());
                // The odd fill differs from every stored pixel, so a pixel written outside r or
                // left unwritten inside it shows as a difference from expected.
                Bitmap32 dst(src.Width(), 301, 0x12345678);
                crop.Restore(dst, r.Left, r.Top, *pool);
                Bitmap32 expected(src.Width(), 301, 0x12345678);
                expected.CopyRect(src, r, r.Left, r.Top);
                EXPECT_TRUE(dst.SamePixels(expected)) << kind.Name << ", width " << width << ", "
                                                      << pool->WorkerCount() << " workers";
            }
        }
    }
}

// Bounds the stored bytes for 600 by 400 opaque grey: noise at most 240000 bytes, plateaus at most
// 24000.
TEST(DepthCrop, OpaqueGreyCostsAtMostOneBytePerPixel) {
    struct TCase {
        const char* Name;
        TPixelFn Fn;
        double MaxBytesPerPixel;
    };
    const TCase cases[] = {
        {"noise", [](int x, int y) { return DepthGrey(int(Hash(x, y) & 0xFF)); }, 1.0},
        {"plateaus", [](int x, int y) { return DepthGrey(x / 50 * 20 + y / 100); }, 0.1},
    };
    TBandPool pool(2);
    for (const TCase& c : cases) {
        const Bitmap32 src = MakeBitmap(600, 400, c.Fn);
        TDepthCrop crop;
        crop.Store(src, src.BoundsRect(), pool);
        EXPECT_LE(double(crop.ByteSize()), c.MaxBytesPerPixel * 600 * 400) << c.Name;
    }
}

TEST(DepthCrop, ClipsToSourceAndTarget) {
    const Bitmap32 src = MakeBitmap(40, 30, kKinds[2].Fn);
    TDepthCrop crop;
    crop.Store(src, TRect{-5, 20, 50, 45}); // clipped to (0, 20, 40, 30)
    ASSERT_EQ(crop.Width(), 40);
    ASSERT_EQ(crop.Height(), 10);
    // Restored partly off the target: only the part on it is written.
    Bitmap32 dst(20, 20, 0xFF000000);
    // Crop column c lands at x c - 10, so dst columns 0 to 19 take source x + 10. Crop row k lands
    // at y 15 + k, so only dst rows 15 to 19 are written, from source rows 20 to 24.
    crop.Restore(dst, -10, 15);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool inside = y >= 15;
            const TColor32 want = inside ? src.Pixel(x + 10, y - 15 + 20) : 0xFF000000;
            ASSERT_EQ(dst.Pixel(x, y), want) << x << "," << y;
        }
    TDepthCrop none;
    // A rectangle wholly outside the source leaves nothing to store.
    none.Store(src, TRect{50, 50, 60, 60});
    EXPECT_TRUE(none.IsEmpty());
    none.Restore(dst, 0, 0); // nothing to do, no crash
}

TEST(DepthCrop, CopiesAreIndependent) {
    const Bitmap32 src = MakeBitmap(300, 300, kKinds[0].Fn);
    TDepthCrop a;
    a.Store(src, src.BoundsRect());
    // Clearing a afterwards must not take pixels from b.
    TDepthCrop b = a;
    a.Clear();
    Bitmap32 dst(300, 300);
    b.Restore(dst, 0, 0);
    EXPECT_TRUE(dst.SamePixels(src));
}
