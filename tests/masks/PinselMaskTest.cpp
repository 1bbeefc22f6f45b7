#include "masks/PinselMask.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

int Grey(const Bitmap32& b, int x, int y) {
    return RedOf(b.Pixel(x, y));
}

bool AllOpaqueGrey(const Bitmap32& b) {
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x) {
            const TColor32 c = b.Pixel(x, y);
            if (AlphaOf(c) != 255 || RedOf(c) != GreenOf(c) || RedOf(c) != BlueOf(c))
                return false;
        }
    return true;
}

} // namespace

TEST(PinselMask, CreatedAsAHardDiscOf50) {
    Bitmap32 thumb(32, 32);
    TPinselMask mask(&thumb);
    const Bitmap32& stamp = mask.BmpPinselMask();
    ASSERT_EQ(stamp.Width(), 50);
    ASSERT_EQ(stamp.Height(), 50);
    EXPECT_EQ(mask.ThumbSize(), 32);
    EXPECT_EQ(mask.BorderWidth(), 0);
    EXPECT_TRUE(AllOpaqueGrey(stamp));
    EXPECT_EQ(stamp.Pixel(25, 25), 0xFF000000u);
    EXPECT_EQ(stamp.Pixel(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(stamp.Pixel(49, 49), 0xFFFFFFFFu);
    EXPECT_EQ(stamp.Pixel(1, 25), 0xFF000000u);
    // The rim at the top of the disc is anti-aliased grey.
    EXPECT_GT(Grey(stamp, 25, 0), 0);
    EXPECT_LT(Grey(stamp, 25, 0), 255);
    EXPECT_EQ(thumb.Width(), 32);
    EXPECT_EQ(thumb.Pixel(16, 16), 0xFF000000u);
}

TEST(PinselMask, BorderWidthAndTinyStamps) {
    const struct {
        int Size;
        float Grad;
        int Border;
    } cases[] = {{50, 1.0f, 25},   {51, 0.5f, 13}, {50, 0.0f, 0}, {5, 0.3f, 1},
                 {400, 1.0f, 200}, {50, -1.0f, 0}, {50, NAN, 0}};
    for (const auto& c : cases) {
        TPinselMask mask;
        mask.SetPinselSize(c.Size);
        mask.SetPinselGrad(c.Grad);
        EXPECT_EQ(mask.BorderWidth(), c.Border) << c.Size << " " << c.Grad;
    }
    // Size 1: one black pixel, whatever form and gradient.
    for (TPinselForm form : {tpf_Rund, tpf_Eckig})
        for (float grad : {0.0f, 0.5f, 1.0f}) {
            TPinselMask mask;
            mask.SetPinselForm(form);
            mask.SetPinselGrad(grad);
            mask.SetPinselSize(1);
            ASSERT_EQ(mask.BmpPinselMask().Width(), 1);
            EXPECT_EQ(mask.BmpPinselMask().Pixel(0, 0), 0xFF000000u) << form << " " << grad;
        }
    // Sizes a damaged settings file could bring are held to what can be allocated.
    TPinselMask mask;
    mask.SetPinselSize(-7);
    EXPECT_EQ(mask.PinselSize(), 1);
    mask.SetThumbSize(0);
    EXPECT_EQ(mask.ThumbSize(), 1);
}

TEST(PinselMask, HardSquareIsAllBlack) {
    TPinselMask mask;
    mask.SetPinselForm(tpf_Eckig);
    mask.SetPinselSize(7);
    const Bitmap32& stamp = mask.BmpPinselMask();
    ASSERT_EQ(stamp.Width(), 7);
    EXPECT_TRUE(stamp.SamePixels(Bitmap32(7, 7, 0xFF000000)));
}

TEST(PinselMask, SoftRimRunsFromWhiteToBlack) {
    TPinselMask mask;
    mask.SetPinselGrad(1.0f); // size 50: 26 outlines cover the outer 12.5 pixels
    const Bitmap32& stamp = mask.BmpPinselMask();
    EXPECT_TRUE(AllOpaqueGrey(stamp));
    // Along the radius to the right: solid black inside about 12 pixels, then lighter outward.
    int previous = 0;
    for (int x = 25; x < 50; ++x) {
        const int g = Grey(stamp, x, 25);
        const double r = x + 0.5 - 25.0;
        if (r < 11.5) {
            EXPECT_EQ(g, 0) << x;
        }
        EXPECT_GE(g, previous - 1) << x; // never darker outward (a little rounding aside)
        previous = g;
    }
    EXPECT_GT(Grey(stamp, 44, 25), 100);
    EXPECT_GT(Grey(stamp, 49, 25), 230);
    EXPECT_EQ(Grey(stamp, 49, 49), 255);
    EXPECT_LT(Grey(stamp, 40, 25), Grey(stamp, 46, 25));

    // A rim wider than the shape ends early and fills what is left black.
    TPinselMask small;
    small.SetPinselSize(6);
    small.SetPinselGrad(10.0f);
    EXPECT_EQ(small.BorderWidth(), 30);
    EXPECT_LT(Grey(small.BmpPinselMask(), 3, 3), 16);
    EXPECT_LT(Grey(small.BmpPinselMask(), 3, 3), Grey(small.BmpPinselMask(), 3, 1));
}

TEST(PinselMask, RebuildsOnlyOnRealChange) {
    TPinselMask mask;
    int rebuilds = 0;
    mask.OnChange = TNotifyEvent(&mask, 1, [&](TObject*) { ++rebuilds; });
    mask.SetPinselSize(50);
    mask.SetPinselForm(tpf_Rund);
    mask.SetPinselGrad(0);
    mask.SetPinselTran(0);
    mask.SetThumbSize(32);
    EXPECT_EQ(rebuilds, 0);
    mask.SetPinselTran(0.5f); // no pixel depends on it, yet it rebuilds
    mask.SetPinselSize(20);
    EXPECT_EQ(rebuilds, 2);
    EXPECT_EQ(mask.BmpPinselMask().Width(), 20);
}

// Applying a brush at once paints the stamp the four setters paint one after the other, with
// one rebuild, and none when nothing changes.
TEST(PinselMask, SettingTheBrushAtOnceGivesTheSettersStampWithOneRebuild) {
    struct TCase {
        TPinselForm Form;
        int Size;
        float Grad, Tran;
        int Rebuilds;
    } cases[] = {
        {tpf_Rund, 50, 0, 0, 0},        // the defaults: nothing changes
        {tpf_Rund, 50, 0, 0.3f, 1},     // transparency alone still rebuilds, as its setter does
        {tpf_Eckig, 37, 0.5f, 0.2f, 1}, // everything at once
        {tpf_Eckig, 9000, 0, 0, 1},     // a side beyond the limit is taken as the limit
        {tpf_Eckig, 50, NAN, 0, 1},     // a gradient that never equals itself
    };
    for (const TCase& c : cases) {
        TPinselMask one, four;
        int rebuilds = 0;
        one.OnChange = TNotifyEvent(&one, 1, [&](TObject*) { ++rebuilds; });
        one.SetPinsel(c.Form, c.Size, c.Grad, c.Tran);
        four.SetPinselForm(c.Form);
        four.SetPinselSize(c.Size);
        four.SetPinselGrad(c.Grad);
        four.SetPinselTran(c.Tran);
        EXPECT_EQ(rebuilds, c.Rebuilds) << c.Size;
        EXPECT_EQ(one.PinselSize(), four.PinselSize());
        EXPECT_EQ(one.PinselTran(), four.PinselTran());
        EXPECT_TRUE(one.BmpPinselMask().SamePixels(four.BmpPinselMask())) << c.Size;
    }
}

TEST(PinselMask, ErstelleMaske) {
    TPinselMask mask;
    Bitmap32& raster = mask.BmpPolygMask();
    raster.SetSize(60, 60, 0xFF123456);

    EXPECT_EQ(mask.ErstelleMaske({}), (TRect{0, 0, 0, 0}));
    EXPECT_TRUE(raster.SamePixels(Bitmap32(60, 60, 0xFF123456)));

    const TArrayOfFloatPoint band{{10.5f, 20.25f}, {30.75f, 20.25f}, {30.75f, 40}, {10.5f, 40}};
    const TRect r = mask.ErstelleMaske(FixedPolygon(band));
    EXPECT_EQ(r, (TRect{10, 20, 31, 40}));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            if (!r.Contains(x, y)) {
                ASSERT_EQ(raster.Pixel(x, y), 0xFF123456u) << x << "," << y;
            }
    EXPECT_EQ(raster.Pixel(20, 30), 0xFF000000u);
    EXPECT_TRUE(AllOpaqueGrey(raster.Crop(r))); // the old content inside is replaced

    // With a soft rim the inside stays black and the edge turns grey.
    mask.SetPinselGrad(0.2f); // BorderWidth 5 for size 50
    const TArrayOfFloatPoint wide{{5, 5}, {55, 5}, {55, 55}, {5, 55}};
    mask.ErstelleMaske(FixedPolygon(wide));
    EXPECT_EQ(Grey(raster, 30, 30), 0);
    EXPECT_GT(Grey(raster, 6, 30), Grey(raster, 8, 30));

    // A polygon reaching off the raster is drawn where it overlaps.
    const TArrayOfFloatPoint off{{-20, -20}, {10, -20}, {10, 10}, {-20, 10}};
    EXPECT_EQ(mask.ErstelleMaske(FixedPolygon(off)), (TRect{-20, -20, 10, 10}));
    EXPECT_EQ(Grey(raster, 2, 2), 0);
}

// A long soft line's raster is painted in row bands on all cores: it must match painting the
// same soft fill in one piece, without seams where the bands meet.
TEST(PinselMask, StrokeRasterInBandsMatchesOnePiece) {
    TPinselMask brush;
    brush.SetPinselSize(60);
    brush.SetPinselGrad(0.5f);
    brush.BmpPolygMask().SetSize(400, 301, 0xFFFFFFFF);
    TStrokeStyle style;
    style.Width = 60;
    style.Cap = TLineCap::lcRound;
    const TArrayOfArrayOfFloatPoint outline =
        OutlineThickLine({{40, 60}, {360, 240}}, false, style);
    ASSERT_EQ(outline.size(), 1u);
    const TRect rect = brush.ErstelleMaske(FixedPolygon(outline[0]));
    EXPECT_FALSE(rect.IsEmpty());

    Bitmap32 onePiece(400, 301, 0xFFFFFFFF);
    {
        TRasteriser r(onePiece);
        r.SetClipRect(IntersectRect(rect, onePiece.BoundsRect()));
        SoftFillPolygon(r, FloatPolygon(FixedPolygon(outline[0])), brush.BorderWidth());
    }
    EXPECT_TRUE(brush.BmpPolygMask().SamePixels(onePiece));
}
