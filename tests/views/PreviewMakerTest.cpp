#include "views/PreviewMaker.h"

#include "views/Anaglyph.h"
#include "views/DepthShift.h"

#include "ViewsFixtures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct TPair {
    Bitmap32 Mono;
    Bitmap32 Depth;
    Bitmap32 Anaglyph;
};

TPair MakePair(int w, int h, std::uint32_t seed) {
    return TPair{MakeNoisePhoto(w, h, seed), MakeRoughDepth(w, h, seed + 1), Bitmap32()};
}

// Plane outlines stand-in: an opaque bar per eye at a fixed place, reported as painted; none
// while Showing is false (and then it says so, as the line layer does without planes).
struct TFakeOutlines {
    TFloatRect Area{20.4f, 6.6f, 30.5f, 9.2f};
    float MaxShift = -1;
    int Painted = 0;
    bool Showing = true;

    TPreviewOutlines Hooks() {
        return TPreviewOutlines{
            [this](float s) { MaxShift = s; },
            [this](Bitmap32& view, TStereoEye eye) {
                if (!Showing)
                    return TFloatRect{};
                ++Painted;
                const TRect bar{int(std::floor(Area.Left)), int(std::floor(Area.Top)),
                                int(std::ceil(Area.Right)), int(std::ceil(Area.Bottom))};
                view.FillRect(bar, eye == steye_Left ? 0xFFFF0000u : 0xFF00FFFFu);
                return Area;
            },
            [this] { return Showing; }};
    }
};

} // namespace

TEST(PreviewMaker, PendingAreaIsTheUnionOfTheReports) {
    TPreviewMaker maker;
    EXPECT_EQ(maker.ModifiedArea(), TRect{});
    maker.AddModifiedArea(TRect{10, 10, 20, 20});
    maker.AddModifiedArea(TRect{50, 50, 50, 60}); // empty: changes nothing
    maker.AddModifiedArea(TRect{30, 5, 40, 15});
    EXPECT_EQ(maker.ModifiedArea(), (TRect{10, 5, 40, 20}));

    TPreviewMaker other;
    other.AddModifiedArea(TRect{7, 7, 3, 3}); // an empty first report leaves nothing pending
    EXPECT_EQ(other.ModifiedArea(), TRect{});
}

TEST(PreviewMaker, NothingPendingChangesNoBitmap) {
    TPair p = MakePair(40, 10, 1);
    TPreviewMaker maker;
    EXPECT_TRUE(maker.GenerateStereoscopicImages().IsEmpty()); // no pair yet
    maker.SetBitmaps(&p.Mono, &p.Depth, &p.Anaglyph);
    EXPECT_FALSE(maker.GenerateStereoscopicImages().IsEmpty());
    int notified = 0;
    p.Anaglyph.OnChange = [&](const TRect&) { ++notified; };
    const Bitmap32 before = p.Anaglyph;
    EXPECT_TRUE(maker.GenerateStereoscopicImages().IsEmpty());
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(p.Anaglyph.SamePixels(before));
}

TEST(PreviewMaker, AreaOutsideTheImageIsDroppedAndCleared) {
    TPair p = MakePair(40, 10, 2);
    TPreviewMaker maker;
    maker.SetBitmaps(&p.Mono, &p.Depth, &p.Anaglyph);
    maker.GenerateStereoscopicImages();
    maker.AddModifiedArea(TRect{100, 0, 120, 5});
    EXPECT_EQ(maker.GenerateStereoscopicImages(), TRect{});
    EXPECT_EQ(maker.ModifiedArea(), TRect{});
}

TEST(PreviewMaker, OpeningShowsTheMonoImageUntilTheFirstUpdate) {
    TPair p = MakePair(200, 30, 3);
    p.Mono.SetMasterAlpha(90);
    TPreviewMaker maker;
    maker.SetBitmaps(&p.Mono, &p.Depth, &p.Anaglyph);
    EXPECT_TRUE(p.Anaglyph.SamePixels(p.Mono));
    EXPECT_EQ(p.Anaglyph.MasterAlpha(), 255);
    EXPECT_EQ(maker.ModifiedArea(), p.Depth.BoundsRect());

    // The first update builds the whole anaglyph: shift by 3 % of the width, mirror width 8.
    EXPECT_EQ(maker.GenerateStereoscopicImages(), (TRect{-3, 0, 203, 30}));
    Bitmap32 l, r, expected = p.Mono;
    ProcessDepthShift(p.Mono, p.Depth, l, r, p.Mono.BoundsRect(), float(200 * 0.03), 8);
    ProcessAnaglyph(l, r, expected, p.Mono.BoundsRect());
    EXPECT_TRUE(p.Anaglyph.SamePixels(expected));
}

TEST(PreviewMaker, OutlinesWidenTheResultAndLandInTheAnaglyph) {
    TPair p = MakePair(200, 30, 4);
    TFakeOutlines outlines;
    TPreviewMaker maker(outlines.Hooks());
    maker.SetBitmaps(&p.Mono, &p.Depth, &p.Anaglyph);
    maker.GenerateStereoscopicImages();
    EXPECT_FLOAT_EQ(outlines.MaxShift, 3.0f);

    // A change at rows 20..25 only; the outline bar lies in rows 6..9.
    maker.AddModifiedArea(TRect{100, 20, 110, 25});
    EXPECT_EQ(maker.GenerateStereoscopicImages(), (TRect{20, 7, 113, 25}));
    EXPECT_EQ(outlines.Painted, 4);
    // Both views hold the bar: red over cyan gives the Dubois colour of that pair.
    EXPECT_EQ(p.Anaglyph.Pixel(25, 7), DuboisAnaglyphPixel(0xFFFF0000u, 0xFF00FFFFu));
}

TEST(PreviewMaker, UpdatesMatchAFreshFullComputation) {
    // Views kept between updates (and cleared only where used, outlines included) must give the
    // anaglyph that a full clear of the views on every update gives.
    TPair p = MakePair(160, 40, 5);
    TFakeOutlines outlines;
    const TRect reports[] = {{10, 5, 30, 12}, {120, 30, 150, 40}, {0, 0, 5, 40}, {60, 0, 70, 1}};
    for (int workers : WorkerCounts()) {
        TPreviewMaker maker(outlines.Hooks(), PoolOf(workers));
        maker.SetBitmaps(&p.Mono, &p.Depth, &p.Anaglyph);
        maker.GenerateStereoscopicImages();
        Bitmap32 expected = p.Anaglyph;
        for (std::size_t i = 0; i < std::size(reports); ++i) {
            // Move the bar so that pixels it left behind would show if they were not cleared.
            outlines.Area =
                TFloatRect{float(10 * i), float(3 * i), float(10 * i + 25), float(3 * i + 4)};
            maker.AddModifiedArea(reports[i]);
            const TRect done = maker.GenerateStereoscopicImages();

            Bitmap32 l, r;
            TRect want = ProcessDepthShift(p.Mono, p.Depth, l, r, reports[i], float(160 * 0.03), 8,
                                           PoolOf(1));
            for (TStereoEye eye : {steye_Left, steye_Right}) {
                const TFloatRect a = outlines.Hooks().PaintTo(eye == steye_Left ? l : r, eye);
                want = UnionRect(
                    want, TRect{Round(a.Left), Round(a.Top), Round(a.Right), Round(a.Bottom)});
            }
            ProcessAnaglyph(l, r, expected, want, PoolOf(1));
            EXPECT_EQ(done, want);
            ASSERT_TRUE(p.Anaglyph.SamePixels(expected)) << "update " << i << ", " << workers;
        }
    }
}

TEST(PreviewMaker, OnePassAndViewUpdatesTakeTurnsWithoutATrace) {
    // Updates without outlines take the one-pass path, those with outlines build the views:
    // in any order each must give the anaglyph of the views cleared entirely on every update.
    TPair p = MakePair(170, 45, 9);
    TFakeOutlines outlines;
    const TRect reports[] = {{0, 0, 170, 45}, {10, 5, 30, 12}, {100, 20, 160, 44},
                             {0, 0, 170, 45}, {60, 0, 70, 1},  {165, 40, 300, 80}};
    const bool showing[] = {false, true, false, true, true, false};
    for (int workers : WorkerCounts()) {
        TPreviewMaker maker(outlines.Hooks(), PoolOf(workers));
        maker.SetBitmaps(&p.Mono, &p.Depth, &p.Anaglyph);
        Bitmap32 expected = p.Anaglyph;
        for (std::size_t i = 0; i < std::size(reports); ++i) {
            outlines.Showing = showing[i];
            outlines.Area =
                TFloatRect{float(9 * i), float(4 * i), float(9 * i + 20), float(4 * i + 3)};
            maker.AddModifiedArea(reports[i]);
            const TRect done = maker.GenerateStereoscopicImages();

            Bitmap32 l, r;
            // The maker clips the pending area to the image first.
            TRect want = ProcessDepthShift(p.Mono, p.Depth, l, r,
                                           IntersectRect(reports[i], p.Mono.BoundsRect()),
                                           float(170 * 0.03), 8, PoolOf(1));
            for (TStereoEye eye : {steye_Left, steye_Right}) {
                const TFloatRect a = outlines.Hooks().PaintTo(eye == steye_Left ? l : r, eye);
                if (a.Right > a.Left)
                    want = UnionRect(
                        want, TRect{Round(a.Left), Round(a.Top), Round(a.Right), Round(a.Bottom)});
            }
            ProcessAnaglyph(l, r, expected, want, PoolOf(1));
            EXPECT_EQ(done, want) << "update " << i << ", " << workers;
            ASSERT_TRUE(p.Anaglyph.SamePixels(expected)) << "update " << i << ", " << workers;
        }
    }
}

TEST(PreviewMaker, AreaTouchingTheImageIsProcessedOn) {
    // A pending area that meets the image only along its right edge leaves a zero-width area:
    // the shift still runs (over the disparity around it) and the anaglyph is recomputed over
    // the widened rectangle. One column farther the area is dropped.
    TPair p = MakePair(100, 10, 6);
    TPreviewMaker maker;
    maker.SetBitmaps(&p.Mono, &p.Depth, &p.Anaglyph);
    maker.GenerateStereoscopicImages();
    const Bitmap32 before = p.Anaglyph;
    maker.AddModifiedArea(TRect{100, 2, 120, 8});
    EXPECT_EQ(maker.GenerateStereoscopicImages(), (TRect{98, 2, 102, 8}));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 100; ++x)
            if (x < 98 || y < 2 || y >= 8) {
                ASSERT_EQ(p.Anaglyph.Pixel(x, y), before.Pixel(x, y)) << x << "," << y;
            }
    maker.AddModifiedArea(TRect{101, 2, 120, 8});
    EXPECT_EQ(maker.GenerateStereoscopicImages(), TRect{});
}
