/*
 * Tests the masked fill (FillMaske) and the polygon fill (TThreadManagerDraw::ProcessDraw), which
 * write a tool's depth into a depth bitmap and mark a status bitmap. Cases start from the
 * per-pixel weighted blend and move to whole fills. They check clamping into 0..255 with over- and
 * underflow marks, and the returned modified rectangle. They also check weighting of soft rim
 * pixels, plane tools, and relative modes within one stroke. Results must be byte-identical for
 * any worker count in a TBandPool. A failing tool must raise EPaintError that names the changed
 * area and leaves the pool usable.
 */
#include "paint/DepthPixel.h"
#include "paint/FillMaske.h"
#include "paint/PaintTestSupport.h"
#include "paint/ThreadManagerDraw.h"

#include <gtest/gtest.h>

using TFillTest = TPaintTest;

// V is the value, W the weight and B the base pixel. Weight 0 returns the base unchanged. Weight
// 255 writes V into every colour byte, and the result is opaque even from a base alpha of 0x80. In
// the last case each byte is weighted separately, for example 10 becomes Round((51 x 100 + 204 x
// 10) / 255) = 28 and 30 becomes Round((5100 + 6120) / 255) = 44.
TEST(DepthBlend, WeightsAndOpacity) {
    struct Case {
        int V, W;
        TColor32 B, Result;
    };
    for (const Case& c :
         {Case{200, 0, 0xFF101010u, 0xFF101010u}, Case{200, 255, 0x80101010u, 0xFFC8C8C8u},
          // w = 127: Round(127 x 255 / 255) + Round(128 x 0 / 255)
          Case{255, 127, 0xFF000000u, 0xFF7F7F7Fu},
          // a half-written pixel of a soft rim stays opaque
          Case{0, 128, 0xFFFFFFFFu, 0xFF7F7F7Fu},
          // each colour byte on its own
          Case{100, 51, 0xFF0A141Eu, 0xFF1C242Cu}})
        EXPECT_EQ(BlendDepth(c.V, c.W, c.B), c.Result) << c.V << " w " << c.W;
}

// The tool's value plus offset is clamped. 300 becomes 255 and is marked kOverflow, 100 - 120 =
// -20 becomes 0 and is marked kUnderflow, and 0 + 255 stays in range. With the whole raster open,
// every pixel gets the clamped depth and the status, and the whole bounds come back as the area.
TEST_F(TFillTest, MaskedFillClampsAndMarksStatus) {
    struct Case {
        int Wert, Offset;
        int Depth;
        TColor32 Status;
    };
    for (const Case& c : {Case{300, 0, 255, kOverflow}, Case{100, -120, 0, kUnderflow},
                          Case{100, 5, 105, kInRange}, Case{0, 255, 255, kInRange}}) {
        auto tool = KonstTool(c.Wert, tfm_Fill, c.Offset);
        Bitmap32 depth = Depth(6, 4, 50), status(6, 4, 0);
        const TRect area =
            FillMaske(depth, MaskRaster(6, 4), status, *tool, 255, depth.BoundsRect(), true);
        EXPECT_EQ(area, depth.BoundsRect());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x) {
                ASSERT_EQ(depth.Pixel(x, y), DepthGrey(c.Depth)) << c.Wert << "+" << c.Offset;
                ASSERT_EQ(status.Pixel(x, y), c.Status) << c.Wert << "+" << c.Offset;
            }
    }
}

// Everything is covered except the rectangle Open. The returned area must be exactly that
// rectangle, or empty when nothing is open. Only pixels in it change from 50 to 9, with 1 worker
// and with 8.
TEST_F(TFillTest, MaskedFillModifiedArea) {
    auto tool = KonstTool(9);
    struct Case {
        const char* Name;
        TRect Open; // everything else covered
        TRect Expected;
    };
    for (const Case& c :
         {Case{"single pixel", {0, 0, 1, 1}, {0, 0, 1, 1}},
          Case{"columns 3-7 of rows 2-4", {3, 2, 8, 5}, {3, 2, 8, 5}}, Case{"all covered", {}, {}},
          Case{"last pixel", {11, 9, 12, 10}, {11, 9, 12, 10}}}) {
        Bitmap32 mask = MaskRaster(12, 10, TRect{0, 0, 12, 10});
        // Alpha is the mask's cover, so a zero-alpha value opens the rectangle.
        mask.FillRect(c.Open, 0x0000FF00u);
        Bitmap32 depth = Depth(12, 10, 50), status(12, 10, 0);
        const Bitmap32 before = depth;
        for (int workers : {1, 8}) {
            // The depth is reset so the 8-worker run starts from 50 again and cannot pass on
            // pixels the 1-worker run wrote.
            depth = before;
            TBandPool pool(workers);
            const TRect area =
                FillMaske(depth, mask, status, *tool, 255, depth.BoundsRect(), false, pool);
            EXPECT_EQ(area, c.Expected) << c.Name << ", " << workers << " workers";
            if (c.Expected.IsEmpty()) {
                EXPECT_TRUE(area.IsEmpty());
            }
            for (int y = 0; y < 10; ++y)
                for (int x = 0; x < 12; ++x)
                    ASSERT_EQ(depth.Pixel(x, y),
                              c.Open.Contains(x, y) ? DepthGrey(9) : DepthGrey(50))
                        << c.Name << " " << x << "," << y;
        }
    }
}

// Pixel 0 is half covered, pixel 1 fully covered and pixel 2 open. Only smoothing weights the
// half-covered pixel. The fully covered pixel keeps its depth and its status stays zero, and the
// open one always gets 255.
TEST_F(TFillTest, MaskedFillEdgeSmoothingWeightsTheRim) {
    auto tool = KonstTool(255);
    Bitmap32 mask = MaskRaster(3, 1);
    mask.SetPixel(0, 0, 0x8000FF00u); // cover 128
    mask.SetPixel(1, 0, 0xFF00FF00u); // covered
    for (bool smoothing : {true, false}) {
        Bitmap32 depth = Depth(3, 1, 0), status(3, 1, 0);
        FillMaske(depth, mask, status, *tool, 255, depth.BoundsRect(), smoothing);
        // opacity 255 - 128 = 127 with smoothing, full without
        EXPECT_EQ(depth.Pixel(0, 0), smoothing ? DepthGrey(127) : DepthGrey(255));
        EXPECT_EQ(depth.Pixel(1, 0), DepthGrey(0));
        EXPECT_EQ(depth.Pixel(2, 0), DepthGrey(255));
        EXPECT_EQ(status.Pixel(1, 0), 0u);
    }
}

// The three plane points give a slope of 200 / 100 = 2 along x, so z = 2x - 40. At x = 20 the
// depth is 0, x = 147 gives 254 and x = 148 gives 256, which is clamped to 255 and marked
// kOverflow. Every row gets the same values, checked here on rows 1 and 2 with three workers.
TEST_F(TFillTest, MaskedFillWithAPlaneWritesItsRoundedClampedValue) {
    // depth = 2x - 40 along x, the same in every row
    auto tool = PlaneTool({{0, 0, -40}, {100, 0, 160}, {0, 100, -40}});
    Bitmap32 depth = Depth(160, 3, 7), status(160, 3, 0);
    TBandPool pool(3);
    FillMaske(depth, MaskRaster(160, 3), status, *tool, 255, depth.BoundsRect(), true, pool);
    for (int x = 0; x < 160; ++x) {
        const int v = 2 * x - 40;
        EXPECT_EQ(DepthOf(depth.Pixel(x, 1)), Clamp(v, 0, 255)) << x;
        EXPECT_EQ(status.Pixel(x, 2), v < 0 ? kUnderflow : v > 255 ? kOverflow : kInRange) << x;
    }
}

// An unknown fill mode makes the tool fail. The error text must name TToolData.GetWertFrom, and
// every pixel outside the error's ModifiedArea must equal its value before the call.
TEST_F(TFillTest, MaskedFillFailureStillNamesTheChangedArea) {
    auto tool = KonstTool(9);
    tool->SetFillMode(tfm_Unknown);
    Bitmap32 depth = Depth(5, 5, 50), status(5, 5, 0);
    const Bitmap32 before = depth;
    try {
        FillMaske(depth, MaskRaster(5, 5), status, *tool, 255, depth.BoundsRect(), true);
        // Reached only when FillMaske returns without throwing.
        FAIL() << "no error";
    } catch (const EPaintError& e) {
        EXPECT_NE(std::string(e.what()).find("TToolData.GetWertFrom"), std::string::npos);
        // nothing changed outside the reported area
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                if (!e.ModifiedArea().Contains(x, y)) {
                    EXPECT_EQ(depth.Pixel(x, y), before.Pixel(x, y));
                }
    }
}

namespace {

// A polygon raster: white outside, black in the rectangle `inside`, grey 128 in the column
// left of it (a soft rim pixel: opacity 127).
Bitmap32 PolyRaster(int w, int h, const TRect& inside) {
    Bitmap32 p(w, h, 0xFFFFFFFFu);
    p.FillRect(inside, 0xFF000000u);
    // The rim column lies directly left of the black rectangle, x from inside.Left - 1 to
    // inside.Left, over the same rows.
    p.FillRect(TRect{inside.Left - 1, inside.Top, inside.Left, inside.Bottom}, 0xFF808080u);
    return p;
}

} // namespace

TEST_F(TFillTest, PolygonFillBandsForAnyWorkerCount) {
    // 3 rows on 8 workers: seven empty bands, the last takes all rows
    auto tool = KonstTool(200);
    // The polygon is black for x 3..14 and y 4..6, and its rim pixel column is x = 2. The draw
    // area starts at x = 2, so the rim is painted too.
    const Bitmap32 poly = PolyRaster(20, 10, TRect{3, 4, 15, 7});
    Bitmap32 reference;
    for (int workers : {1, 2, 3, 8}) {
        Bitmap32 depth = Depth(20, 10, 10), status(20, 10, 0);
        TBandPool pool(workers);
        TThreadManagerDraw mgr(pool);
        mgr.ProcessDraw(depth, poly, MaskRaster(20, 10), status, *tool, 255, TRect{2, 4, 15, 7},
                        false);
        EXPECT_EQ(depth.Pixel(3, 4), DepthGrey(200)) << workers;
        EXPECT_EQ(depth.Pixel(14, 6), DepthGrey(200)) << workers;
        // The rim pixel moves 127/255 of the way from 10 to 200. That is 10 plus 127 x 190 / 255
        // rounded, so 10 + 95 = 105.
        EXPECT_EQ(DepthOf(depth.Pixel(2, 5)), 10 + Div255Round(127 * 190)) << workers;
        EXPECT_EQ(depth.Pixel(15, 5), DepthGrey(10)) << workers;
        EXPECT_EQ(depth.Pixel(5, 3), DepthGrey(10)) << workers;
        // The first worker count's result becomes the reference, and every later count must match
        // it byte for byte.
        if (reference.Empty())
            reference = depth;
        EXPECT_TRUE(depth.SamePixels(reference)) << workers;
    }
}

// The polygon is open from x = 1 with its rim column at x = 0, and the mask covers x 10..19. The
// requested area lies far outside the bitmap and must be clipped to it. With the mask flag set,
// the covered pixel (10, 0) keeps 10 and its status stays zero. Without the flag it gets 200.
TEST_F(TFillTest, PolygonFillAreaIsClippedAndTheMaskBlocks) {
    auto tool = KonstTool(200);
    const Bitmap32 poly = PolyRaster(20, 10, TRect{1, 0, 20, 10});
    Bitmap32 depth = Depth(20, 10, 10), status(20, 10, 0);
    const Bitmap32 mask = MaskRaster(20, 10, TRect{10, 0, 20, 10});
    TThreadManagerDraw mgr;
    mgr.ProcessDraw(depth, poly, mask, status, *tool, 255, TRect{-50, -50, 500, 500}, true);
    EXPECT_EQ(depth.Pixel(5, 9), DepthGrey(200));
    EXPECT_EQ(depth.Pixel(10, 0), DepthGrey(10));
    EXPECT_EQ(status.Pixel(10, 0), 0u);
    // without the mask flag the covered side is painted too
    mgr.ProcessDraw(depth, poly, mask, status, *tool, 255, TRect{-50, -50, 500, 500}, false);
    EXPECT_EQ(depth.Pixel(10, 0), DepthGrey(200));
}

// The same manager runs two draws over the same pixels. The expected values show that relative
// modes apply once, so raise and swivel give 50 + 10 = 60 rather than 70, while set gives 10 both
// times.
TEST_F(TFillTest, PolygonFillRelativeModesActOncePerStroke) {
    const Bitmap32 poly = PolyRaster(10, 2, TRect{1, 0, 10, 2});
    struct Case {
        const char* Name;
        TToolFillModus Mode;
        int Second; // depth after two fills over the same place
    };
    for (const Case& c :
         {Case{"set", tfm_Fill, 10}, Case{"raise", tfm_Move, 60}, Case{"swivel", tfm_Swiv, 60}}) {
        std::unique_ptr<TToolData> tool;
        // For swivel, the source plane is a constant 100 and the destination plane a constant 110.
        // Their difference of 10 is what moves the depth.
        if (c.Mode == tfm_Swiv) {
            // destination plane 10 above the source everywhere
            tool = KonstTool(0, tfm_Swiv);
            TEbeneData& src = NewPlane({{0, 0, 100}, {50, 0, 100}, {0, 50, 100}});
            tool->SetValueSrc(dfms_Swiv, tfvs_Ebene);
            tool->SetEbeneID(dfms_Swiv, src.EbeneID());
            MakeKonstPlane(*tool->SwivelEbeneData(), {{0, 0, 110}, {50, 0, 110}, {0, 50, 110}});
        } else {
            tool = KonstTool(10, c.Mode);
        }
        Bitmap32 depth = Depth(10, 2, 50), status(10, 2, 0);
        TThreadManagerDraw mgr;
        for (int i = 0; i < 2; ++i)
            mgr.ProcessDraw(depth, poly, MaskRaster(10, 2), status, *tool, 255, TRect{1, 0, 10, 2},
                            false);
        EXPECT_EQ(DepthOf(depth.Pixel(4, 1)), c.Second) << c.Name;
    }
}

// The throwing job must not leave the four-worker pool or the manager unusable. The next
// ProcessDraw with a working tool paints 99.
TEST_F(TFillTest, PolygonFillFailureIsReportedAndThePoolServesTheNextJob) {
    auto bad = KonstTool(1);
    bad->SetFillMode(tfm_Unknown);
    const Bitmap32 poly = PolyRaster(10, 10, TRect{1, 0, 10, 10});
    Bitmap32 depth = Depth(10, 10, 50), status(10, 10, 0);
    TBandPool pool(4);
    TThreadManagerDraw mgr(pool);
    EXPECT_THROW(mgr.ProcessDraw(depth, poly, MaskRaster(10, 10), status, *bad, 255,
                                 depth.BoundsRect(), false),
                 EPaintError);
    auto good = KonstTool(99);
    mgr.ProcessDraw(depth, poly, MaskRaster(10, 10), status, *good, 255, depth.BoundsRect(), false);
    EXPECT_EQ(depth.Pixel(5, 5), DepthGrey(99));
}
