#include "views/StereoView.h"

#include "views/Anaglyph.h"
#include "views/DepthShift.h"
#include "views/PreviewMaker.h"

#include "ViewsFixtures.h"

#include <gtest/gtest.h>

namespace {

// Round(sum / n), halves to even, per byte: the mean of squeezed columns.
TColor32 Mean(const Bitmap32& view, int y, int first, int end) {
    TColor32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        int sum = 0;
        for (int x = first; x < end; ++x)
            sum += int((view.Pixel(x, y) >> shift) & 0xFF);
        out |= TColor32(std::nearbyint(double(sum) / (end - first))) << shift;
    }
    return out;
}

} // namespace

TEST(StereoView, SideBySidePlacesEachViewInItsHalf) {
    const int w = 9, h = 4;
    const Bitmap32 l = MakeNoisePhoto(w, h, 1), r = MakeNoisePhoto(w, h, 2);
    struct TCase {
        TStereoMode Mode;
        const Bitmap32* First;
        const Bitmap32* Second;
    };
    for (const TCase& c : {TCase{stm_SideBySide, &l, &r}, TCase{stm_CrossEyed, &r, &l}}) {
        Bitmap32 picture;
        EXPECT_EQ(ProcessStereoView(c.Mode, false, l, r, picture, l.BoundsRect()),
                  (TRect{0, 0, 2 * w, h}));
        ASSERT_EQ(picture.Width(), 2 * w);
        ASSERT_EQ(picture.Height(), h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                ASSERT_EQ(picture.Pixel(x, y), c.First->Pixel(x, y)) << x << "," << y;
                ASSERT_EQ(picture.Pixel(w + x, y), c.Second->Pixel(x, y)) << x << "," << y;
            }
    }
    // A view alone, and wiggle's first frame, are that view.
    for (TStereoMode mode : {stm_LeftView, stm_RightView, stm_Wiggle}) {
        Bitmap32 picture;
        ProcessStereoView(mode, true, l, r, picture, l.BoundsRect());
        EXPECT_TRUE(picture.SamePixels(mode == stm_RightView ? r : l));
    }
}

TEST(StereoView, HalfWidthSqueezesEachViewByTheMeanOfItsColumns) {
    for (int w : {1, 2, 7, 10}) {
        const Bitmap32 l = MakeNoisePhoto(w, 3, 5), r = MakeNoisePhoto(w, 3, 6);
        Bitmap32 picture;
        ProcessStereoView(stm_SideBySide, true, l, r, picture, l.BoundsRect());
        ASSERT_EQ(picture.Width(), w);
        const int p0 = (w + 1) / 2, p1 = w / 2;
        for (int y = 0; y < 3; ++y) {
            for (int x = 0; x < p0; ++x)
                ASSERT_EQ(picture.Pixel(x, y), Mean(l, y, x * w / p0, (x + 1) * w / p0))
                    << w << ": " << x;
            for (int x = 0; x < p1; ++x)
                ASSERT_EQ(picture.Pixel(p0 + x, y), Mean(r, y, x * w / p1, (x + 1) * w / p1))
                    << w << ": " << x;
        }
    }
    // Two columns 1 and 2 (blue) meet in one picture pixel: 1.5 rounds to the even 2, and two
    // columns 3 and 4 give 3.5, rounded to 4.
    Bitmap32 v(4, 1);
    for (int x = 0; x < 4; ++x)
        v.SetPixel(x, 0, 0xFF000000u | TColor32(x + 1));
    Bitmap32 picture;
    ProcessStereoView(stm_LeftView, false, v, v, picture, v.BoundsRect());
    ProcessStereoView(stm_SideBySide, true, v, v, picture, v.BoundsRect());
    EXPECT_EQ(picture.Pixel(0, 0), 0xFF000002u);
    EXPECT_EQ(picture.Pixel(1, 0), 0xFF000004u);
}

TEST(StereoView, OnlyPixelsWhollyInsideTheAreaAndFreeOfHolesChange) {
    const int w = 12, h = 5;
    Bitmap32 l = MakeNoisePhoto(w, h, 7);
    const Bitmap32 r = MakeNoisePhoto(w, h, 8);
    l.SetPixel(8, 2, 0); // a hole in the left view
    const TRect area{3, 1, 10, 4};
    const TColor32 old = 0xFF123456u;

    Bitmap32 full(2 * w, h, old);
    EXPECT_EQ(ProcessStereoView(stm_SideBySide, false, l, r, full, area), (TRect{3, 1, w + 10, 4}));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool inside = area.Contains(x, y);
            EXPECT_EQ(full.Pixel(x, y), inside && !(x == 8 && y == 2) ? l.Pixel(x, y) : old);
            EXPECT_EQ(full.Pixel(w + x, y), inside ? r.Pixel(x, y) : old);
        }

    // Squeezed (6 picture columns per view over pairs of view columns): columns 3..9 hold the
    // whole pairs 4-5, 6-7 and 8-9, so picture columns 2, 3 and 4 of each half; pair 8-9 of
    // the left view holds the hole in row 2.
    Bitmap32 half(w, h, old);
    EXPECT_EQ(ProcessStereoView(stm_SideBySide, true, l, r, half, area), (TRect{2, 1, 11, 4}));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < 6; ++x) {
            const bool rebuilt = y >= 1 && y < 4 && x >= 2 && x <= 4;
            EXPECT_EQ(half.Pixel(x, y),
                      rebuilt && !(x == 4 && y == 2) ? Mean(l, y, 2 * x, 2 * x + 2) : old)
                << x << "," << y;
            EXPECT_EQ(half.Pixel(6 + x, y), rebuilt ? Mean(r, y, 2 * x, 2 * x + 2) : old)
                << x << "," << y;
        }
    Bitmap32 none(2 * w, h, old);
    EXPECT_EQ(ProcessStereoView(stm_CrossEyed, false, l, r, none, TRect{20, 0, 30, 5}), TRect{});
}

TEST(StereoView, PreviewMakerBuildsTheModePicturesAndTheOverlayColour) {
    const int w = 150, h = 24;
    const Bitmap32 mono = MakeNoisePhoto(w, h, 21), depth = MakeRoughDepth(w, h, 22);
    Bitmap32 anaglyph, first, second;
    TPreviewMaker maker;
    maker.SetBitmaps(&mono, &depth, &anaglyph);
    maker.GenerateStereoscopicImages();

    Bitmap32 l, r;
    ProcessDepthShift(mono, depth, l, r, mono.BoundsRect(), float(w * kPreviewDisparity),
                      kPreviewSpiegelBreite);
    // A colour mode becomes the overlay's colour and makes the whole pair pending.
    maker.SetStereoMode(stm_DuboisGreenMagenta);
    EXPECT_EQ(maker.ModifiedArea(), mono.BoundsRect());
    maker.GenerateStereoscopicImages();
    Bitmap32 expected = anaglyph;
    ProcessAnaglyph(stm_DuboisGreenMagenta, l, r, expected, mono.BoundsRect());
    EXPECT_TRUE(anaglyph.SamePixels(expected));

    // Wiggle keeps that colour for the overlay and gives both views as its frames; they show
    // the mono image until the update.
    maker.SetStereoMode(stm_Wiggle, false, &first, &second);
    EXPECT_EQ(maker.AnaglyphColours(), stm_DuboisGreenMagenta);
    EXPECT_TRUE(first.SamePixels(mono));
    EXPECT_TRUE(second.SamePixels(mono));
    maker.GenerateStereoscopicImages();
    EXPECT_EQ(maker.PictureArea(), mono.BoundsRect());
    EXPECT_TRUE(first.SamePixels(l));
    EXPECT_TRUE(second.SamePixels(r));
    EXPECT_TRUE(anaglyph.SamePixels(expected));
}

TEST(StereoView, SqueezedPictureUpdatesReachEveryPixelTheChangeTouches) {
    // A small changed area must rebuild every squeezed pixel whose view columns it reaches, also
    // those that straddle its edge: the update shifts the area widened by the margin, and the
    // picture is the one those views give over that area, the rest unchanged.
    const int w = 121, h = 30;
    const Bitmap32 mono = MakeNoisePhoto(w, h, 31);
    Bitmap32 depth = MakeRoughDepth(w, h, 32);
    const float deviation = float(w * kPreviewDisparity);
    for (TStereoMode mode : {stm_SideBySide, stm_CrossEyed}) {
        Bitmap32 anaglyph, picture;
        TPreviewMaker maker;
        maker.SetBitmaps(&mono, &depth, &anaglyph);
        maker.SetStereoMode(mode, true, &picture);
        maker.GenerateStereoscopicImages();
        std::uint32_t seed = 99;
        for (int step = 0; step < 8; ++step) {
            const int x0 = int(NextRandom(seed) % w), y0 = int(NextRandom(seed) % h);
            const TRect stroke{x0, y0, std::min(w, x0 + 1 + step), std::min(h, y0 + 3)};
            depth.FillRect(stroke, DepthGrey(int(NextRandom(seed) % 256)));
            Bitmap32 expected = picture;
            maker.AddModifiedArea(stroke);
            maker.GenerateStereoscopicImages();

            Bitmap32 l, r;
            const TRect shifted =
                ProcessDepthShift(mono, depth, l, r, InflateRect(stroke, kStereoViewMargin, 0),
                                  deviation, kPreviewSpiegelBreite);
            EXPECT_EQ(maker.PictureArea(), ProcessStereoView(mode, true, l, r, expected, shifted));
            ASSERT_TRUE(picture.SamePixels(expected))
                << StereoModeIdent(mode).toStdString() << " step " << step;
        }
    }
}
