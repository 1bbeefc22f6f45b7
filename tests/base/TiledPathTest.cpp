/*
 * Tests TTiledPath, which splits a polygon set's fill or stroked outline into square tiles.
 * OutlineTiles and PolygonTiles build the tiles for a raster size, and TRasteriser::FillTiles
 * paints them. The main test paints the same random pieces once directly and once by tiles, under
 * clips and row bands, and requires identical pixels.
 */
#include "base/Geometry.h"
#include "base/Rasteriser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

constexpr TColor32 kBackground = 0x0000FF00;
constexpr TColor32 kCover = 0xFF00FF00;
constexpr int kWidth = 150, kHeight = 140; // tiles cut at the right and bottom

// Crowded irregular pieces, some spanning several tiles or leaving the raster on every side,
// plus a long sliver across the whole raster.
TArrayOfArrayOfFloatPoint Pieces() {
    // The fixed seed gives the same pieces on every run. Centres range up to 20 pixels past each
    // side, and every 25th piece gets radius 50 so that it spans several tiles.
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> x(-20, kWidth + 20), y(-20, kHeight + 20);
    std::uniform_real_distribution<double> r(0.5, 12.0), spread(0.3, 1.0);
    TArrayOfArrayOfFloatPoint polys;
    for (int i = 0; i < 300; ++i) {
        const double cx = x(rng), cy = y(rng), radius = i % 25 == 0 ? 50.0 : r(rng);
        // Point counts cycle through 3 to 13.
        const int points = 3 + i % 11;
        TArrayOfFloatPoint poly;
        for (int k = 0; k < points; ++k) {
            const double a = 2 * M_PI * k / points, d = radius * spread(rng);
            poly.push_back(TFloatPoint{float(cx + d * std::cos(a)), float(cy + d * std::sin(a))});
        }
        polys.push_back(std::move(poly));
    }
    polys.push_back({{-5.3f, 70.1f}, {160.2f, 66.6f}, {-5.3f, 70.9f}});
    return polys;
}

int DifferingPixels(const Bitmap32& a, const Bitmap32& b) {
    int n = 0;
    // Counts pixels that differ in any byte; it walks a's size, so b must be at least as large.
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}

} // namespace

// Tile by tile gives the bytes of one fill of the whole path: outlines with curved joins and
// caps, both fill rules, inside a clip rect and inside a band of rows.
TEST(TiledPath, TilesPaintTheBytesOfOneWholeFill) {
    const struct {
        const char* Name;
        bool Outline;
        TStrokeStyle Style;
        TFillRule Rule;
        TRect Clip; // empty: none
        int RowBegin, RowEnd;
    } cases[] = {
        {"thin mitred outline", true, {}, TFillRule::frEvenOdd, {}, 0, kHeight},
        {"round outline",
         true,
         {3.0, TLineCap::lcRound, TLineJoin::ljRound, 4.0},
         TFillRule::frEvenOdd,
         {},
         0,
         kHeight},
        {"square bevelled outline in a band",
         true,
         {2.5, TLineCap::lcSquare, TLineJoin::ljBevel, 4.0},
         TFillRule::frEvenOdd,
         {},
         37,
         101},
        {"even-odd fill", false, {}, TFillRule::frEvenOdd, {}, 0, kHeight},
        {"non-zero fill clipped", false, {}, TFillRule::frNonZero, {13, 9, 141, 77}, 0, kHeight},
        {"outline clipped in a band", true, {}, TFillRule::frEvenOdd, {70, 0, 150, 140}, 64, 140},
    };
    const TArrayOfArrayOfFloatPoint polys = Pieces();
    // Both rasterisers get the same row band and clip, so any difference comes from tiling alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Bitmap32 whole(kWidth, kHeight, kBackground), tiled(kWidth, kHeight, kBackground);
        {
            TRasteriser r(whole, c.RowBegin, c.RowEnd);
            if (!c.Clip.IsEmpty())
                r.SetClipRect(c.Clip);
            if (c.Outline)
                r.StrokePolygons(polys, kCover, c.Style);
            else
                r.FillPolygons(polys, kCover, c.Rule);
        }
        {
            const TTiledPath paths = c.Outline ? OutlineTiles(polys, c.Style, kWidth, kHeight)
                                               : PolygonTiles(polys, c.Rule, kWidth, kHeight);
            // A tile smaller than the raster height guarantees more than one tile row, so the
            // seams between tiles are really tested.
            EXPECT_LT(paths.TileSize(), kHeight) << "one tile proves nothing";
            TRasteriser r(tiled, c.RowBegin, c.RowEnd);
            if (!c.Clip.IsEmpty())
                r.SetClipRect(c.Clip);
            r.FillTiles(paths, kCover);
        }
        EXPECT_EQ(DifferingPixels(whole, tiled), 0);
        // This guards against both ways painting nothing, which would also compare equal.
        EXPECT_GT(DifferingPixels(whole, Bitmap32(kWidth, kHeight, kBackground)), 1000);
    }
}

TEST(TiledPath, NothingToPaint) {
    Bitmap32 b(20, 20, kBackground);
    const TArrayOfArrayOfFloatPoint offRaster = {RectPolygon(-30, -30, -10, -10),
                                                 RectPolygon(25, 2, 40, 9)};
    // A set holding a NaN vertex and a one-point polygon.
    const TArrayOfArrayOfFloatPoint unpaintable = {{{1, 1}, {std::nanf(""), 5}, {5, 5}}, {{2, 2}}};
    for (const auto* polys : {&offRaster, &unpaintable}) {
        TRasteriser r(b);
        // Tiles of both kinds must paint nothing, whether the pieces lie wholly off the raster or
        // cannot be painted.
        r.FillTiles(OutlineTiles(*polys, {}, 20, 20), kCover);
        r.FillTiles(PolygonTiles(*polys, TFillRule::frEvenOdd, 20, 20), kCover);
    }
    EXPECT_EQ(DifferingPixels(b, Bitmap32(20, 20, kBackground)), 0);
    // A raster of no size has no tiles.
    EXPECT_EQ(PolygonTiles(offRaster, TFillRule::frEvenOdd, 0, 20).TileRows(), 0);
}
