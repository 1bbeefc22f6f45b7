#include "views/PreviewAnaglyph.h"

#include "views/Anaglyph.h"
#include "views/DepthShift.h"

#include "ViewsFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The anaglyph the whole-view stages give: the shift into empty views, then the anaglyph of
// the views over the area the shift returns.
struct TStaged {
    Bitmap32 Anaglyph;
    TRect Result;
    std::vector<TRect> Notified;
};

TStaged Staged(TStereoMode colours, const Bitmap32& mono, const Bitmap32& depth,
               const Bitmap32& before, const TRect& area, float deviation) {
    TStaged s;
    s.Anaglyph = before;
    s.Anaglyph.OnChange = [&s](const TRect& r) { s.Notified.push_back(r); };
    Bitmap32 l, r;
    s.Result =
        ProcessDepthShift(mono, depth, l, r, area, deviation, kPreviewSpiegelBreite, PoolOf(1));
    ProcessAnaglyph(colours, l, r, s.Anaglyph, s.Result, PoolOf(1));
    s.Anaglyph.OnChange = nullptr;
    return s;
}

// Noise with some fully transparent pixels: they become holes of their own after the shift.
Bitmap32 MonoWithHoles(int w, int h, std::uint32_t seed) {
    Bitmap32 b = MakeNoisePhoto(w, h, seed);
    for (std::size_t i = 0; i < b.PixelCount(); i += 37)
        b.Bits()[i] &= 0x00FFFFFFu;
    return b;
}

} // namespace

TEST(PreviewAnaglyph, SameBitsAsTheShiftFollowedByTheAnaglyph) {
    struct TCase {
        int W, H;           // mono image
        int DepthW, DepthH; // depth map (smaller ones leave rows and columns unshifted)
        TRect Area;
        float Deviation;
        TStereoMode Colours;
        int AnaglyphW, AnaglyphH; // anaglyph before the call (another size is resized)
    };
    const TCase cases[] = {
        {257, 61, 257, 61, {0, 0, 257, 61}, 24.0f, stm_DuboisRedCyan, 257, 61},
        {257, 61, 257, 61, {30, 7, 90, 50}, 24.0f, stm_DuboisRedCyan, 257, 61},
        {257, 61, 257, 61, {30, 7, 90, 50}, 7.7f, stm_HalfColourRedCyan, 257, 61},
        {120, 3, 120, 3, {0, 0, 120, 3}, 9.0f, stm_DuboisAmberBlue, 120, 3}, // few rows
        {64, 1, 64, 1, {5, 0, 40, 1}, 30.0f, stm_GreyRedCyan, 0, 0},
        {180, 50, 140, 33, {0, 0, 180, 50}, 12.0f, stm_DuboisGreenMagenta, 180, 50},
        {180, 50, 180, 50, {170, 40, 400, 90}, 12.0f, stm_DuboisRedCyan, 10, 10},    // beyond
        {180, 50, 180, 50, {180, 10, 180, 20}, 12.0f, stm_DuboisRedCyan, 180, 50},   // zero wide
        {180, 50, 180, 50, {-50, -50, -10, -10}, 12.0f, stm_DuboisRedCyan, 180, 50}, // outside
        {90, 40, 90, 40, {0, 0, 90, 40}, 0.0f, stm_DuboisRedCyan, 90, 40},           // no disparity
        // Large enough to be streamed out, with columns beyond a narrower depth map.
        {2100, 2000, 2000, 1990, {0, 0, 2100, 2000}, 30.0f, stm_DuboisRedCyan, 2100, 2000},
    };
    std::uint32_t seed = 40;
    for (const TCase& c : cases) {
        const Bitmap32 mono = MonoWithHoles(c.W, c.H, ++seed);
        const Bitmap32 depth = MakeRoughDepth(c.DepthW, c.DepthH, ++seed);
        const Bitmap32 before = MakeNoisePhoto(c.AnaglyphW, c.AnaglyphH, ++seed);
        const TStaged want = Staged(c.Colours, mono, depth, before, c.Area, c.Deviation);
        for (int workers : WorkerCounts()) {
            Bitmap32 a = before;
            std::vector<TRect> notified;
            a.OnChange = [&notified](const TRect& r) { notified.push_back(r); };
            const TRect result =
                ProcessDepthShiftAnaglyph(c.Colours, mono, depth, a, c.Area, c.Deviation,
                                          kPreviewSpiegelBreite, PoolOf(workers));
            EXPECT_EQ(result, want.Result) << c.W << "x" << c.H << ", " << workers;
            EXPECT_EQ(notified, want.Notified) << c.W << "x" << c.H << ", " << workers;
            ASSERT_TRUE(a.SamePixels(want.Anaglyph)) << c.W << "x" << c.H << ", " << workers;
        }
    }
}
