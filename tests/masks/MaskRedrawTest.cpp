#include "masks/BitmapLayerMaske.h"

#include "base/BandPool.h"
#include "base/Rasteriser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>

namespace {

// The redraw as one whole-set stroke and fill per band of rows, the way the raster was painted
// before the outline was prepared once and painted strip by strip.
Bitmap32 ReferenceRaster(int width, int height, const TArrayOfArrayOfFloatPoint& polys,
                         int workers) {
    Bitmap32 b(width, height, TBitmapLayerMaske::clBackground);
    for (const TBand& band : TBandPool::SplitBands(height, workers)) {
        if (band.End <= band.Begin)
            continue;
        TRasteriser r(b, band.Begin, band.End);
        r.StrokePolygons(polys, TBitmapLayerMaske::clCover, TStrokeStyle{});
        r.FillPolygons(polys, TBitmapLayerMaske::clCover, TFillRule::frEvenOdd);
    }
    return b;
}

TArrayOfFloatPoint Star(double cx, double cy, double r, int points, std::mt19937& rng) {
    std::uniform_real_distribution<double> spread(0.35, 1.0);
    TArrayOfFloatPoint poly;
    for (int i = 0; i < points; ++i) {
        const double a = 2 * M_PI * i / points;
        const double d = r * spread(rng);
        poly.push_back(TFloatPoint{float(cx + d * std::cos(a)), float(cy + d * std::sin(a))});
    }
    return poly;
}

// 500 small squares on a grid at fractional offsets, in rows that cross band and strip borders.
TArrayOfArrayOfFloatPoint SquareGrid() {
    TArrayOfArrayOfFloatPoint polys;
    for (int i = 0; i < 500; ++i) {
        const float x = 3.25f + float(i % 25) * 7.5f;
        const float y = 1.5f + float(i / 25) * 6.3f;
        polys.push_back(RectPolygon(x, y, x + 4.0f + float(i % 3) * 0.4f, y + 3.0f));
    }
    return polys;
}

// Irregular pieces (sharp spikes give long miters), some overlapping, some leaving the raster,
// a big one with a hole, a thin sliver and a two-point piece that has an outline only.
TArrayOfArrayOfFloatPoint IrregularSet() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> x(-10, 200), y(-10, 140), r(1.0, 9.0);
    TArrayOfArrayOfFloatPoint polys;
    for (int i = 0; i < 500; ++i)
        polys.push_back(Star(x(rng), y(rng), r(rng), 3 + i % 9, rng));
    polys.push_back(Star(95, 64, 60, 40, rng));
    TArrayOfFloatPoint hole = Star(95, 64, 20, 17, rng);
    std::reverse(hole.begin(), hole.end());
    polys.push_back(hole);
    polys.push_back({{10.1f, 30.0f}, {180.7f, 31.2f}, {10.1f, 30.4f}});
    polys.push_back({{20.0f, 100.5f}, {150.0f, 20.5f}});
    return polys;
}

} // namespace

TEST(MaskRedraw, SameBytesAsOneStrokeAndFillPerBand) {
    const struct {
        const char* Name;
        TArrayOfArrayOfFloatPoint Polys;
        int Width, Height;
    } cases[] = {
        {"square grid", SquareGrid(), 200, 130},
        {"irregular pieces", IrregularSet(), 190, 131},
        {"one piece", {RectPolygon(2.5f, 2.5f, 40.2f, 90.7f)}, 50, 100},
    };
    for (const auto& c : cases)
        for (const int workers : {1, 2, 3}) {
            SCOPED_TRACE(testing::Message() << c.Name << ", " << workers << " bands");
            TBandPool pool(workers);
            TBitmapLayerMaske layer(&pool);
            layer.SetBitMap(Bitmap32(c.Width, c.Height));
            layer.SetPolys(c.Polys);
            const Bitmap32 expected = ReferenceRaster(c.Width, c.Height, c.Polys, workers);
            const Bitmap32& actual = layer.Bitmap();
            int differing = 0;
            for (int row = 0; row < c.Height; ++row)
                for (int col = 0; col < c.Width; ++col)
                    differing += actual.Pixel(col, row) != expected.Pixel(col, row);
            EXPECT_EQ(differing, 0);
            // The fixture must reach the rim and the inside, or it proves nothing.
            int soft = 0;
            for (int row = 0; row < c.Height; ++row)
                for (int col = 0; col < c.Width; ++col) {
                    const int a = AlphaOf(actual.Pixel(col, row));
                    soft += a > 0 && a < 255;
                }
            EXPECT_GT(soft, 100);
        }
}
