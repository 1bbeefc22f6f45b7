/*
 * Exercises TBitmapLayerMaske, which keeps a working set of polygons and rasterises them into its
 * bitmap with coverage in the alpha channel: 255 inside, 0 outside, partial values on a soft rim.
 * The tests cover sizing the raster after polygons are set, even-odd holes and clearing, and how
 * added polygons combine under each clip type, including the cut to hundredths. They also cover
 * banded rendering through a TBandPool and the BeginUpdate/EndUpdate bracket that folds several
 * changes into one redraw.
 */
#include "masks/BitmapLayerMaske.h"
#include "base/BandPool.h"

#include <gtest/gtest.h>

namespace {

// Coverage is read as the alpha of the layer's pixel.
int Cover(const TBitmapLayerMaske& layer, int x, int y) {
    return AlphaOf(layer.Bitmap().Pixel(x, y));
}

// Returns true only when every pixel equals c; an empty bitmap also gives true, since no pixel
// differs.
bool AllPixels(const TBitmapLayerMaske& layer, TColor32 c) {
    const Bitmap32& b = layer.Bitmap();
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (b.Pixel(x, y) != c)
                return false;
    return true;
}

} // namespace

TEST(BitmapLayerMaske, SetBitMapSizesAndPlacesTheRaster) {
    TBitmapLayerMaske layer;
    // Polygons set before any raster exists are kept and drawn once SetBitMap gives the layer its
    // size, as the check at (2, 2) shows.
    layer.SetPolys({RectPolygon(1, 1, 3, 3)});
    layer.SetBitMap(Bitmap32(30, 20, 0xFF808080));
    EXPECT_EQ(layer.Bitmap().Width(), 30);
    EXPECT_EQ(layer.Bitmap().Height(), 20);
    // Location spans the whole raster from the origin, and the layer blends at master alpha 127.
    EXPECT_EQ(layer.Location(), (TRect{0, 0, 30, 20}));
    EXPECT_EQ(layer.Bitmap().DrawMode(), TDrawMode::dmBlend);
    EXPECT_EQ(layer.Bitmap().MasterAlpha(), 127);
    EXPECT_EQ(Cover(layer, 2, 2), 255); // redrawn from the working set
}

TEST(BitmapLayerMaske, CoveredSquare) {
    TBitmapLayerMaske layer;
    layer.SetBitMap(Bitmap32(30, 30));
    // A raster with no polygons is empty, and every pixel is the background colour.
    EXPECT_TRUE(layer.IsEmpty());
    EXPECT_TRUE(AllPixels(layer, TBitmapLayerMaske::clBackground));

    layer.SetPolys({RectPolygon(10, 10, 20, 20)});
    // Min and Max bound the alpha at each point. The square covers pixels 10 to 19, so column 20
    // is just outside it and gets only rim coverage.
    const struct {
        int X, Y;
        int Min, Max;
    } cases[] = {
        {15, 15, 255, 255},
        {10, 10, 255, 255},
        {19, 19, 255, 255},
        {5, 5, 0, 0},
        // The outline puts a soft rim of about half a pixel around the square.
        {9, 15, 100, 160},
        {20, 15, 100, 160},
        {8, 15, 0, 0},
        {21, 15, 0, 0},
        {15, 21, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_GE(Cover(layer, c.X, c.Y), c.Min) << c.X << "," << c.Y;
        EXPECT_LE(Cover(layer, c.X, c.Y), c.Max) << c.X << "," << c.Y;
        // The low 24 bits hold the same colour at every tested point, covered or not, so coverage
        // shows in alpha alone.
        EXPECT_EQ(layer.Bitmap().Pixel(c.X, c.Y) & 0x00FFFFFFu, 0x0000FF00u);
    }

    // A hole drawn by the even-odd rule; the whole image rectangle covers everything.
    layer.SetPolys({RectPolygon(0, 0, 30, 30), RectPolygon(10, 10, 20, 20)});
    // The inner square lies inside two polygons, an even count, so it stays open.
    EXPECT_EQ(Cover(layer, 15, 15), 0);
    EXPECT_EQ(Cover(layer, 5, 5), 255);
    // RasterRectPolygon spans the whole raster, so every pixel takes clCover with no rim left
    // over.
    layer.SetPolys({layer.RasterRectPolygon()});
    EXPECT_TRUE(AllPixels(layer, TBitmapLayerMaske::clCover));

    // Clear empties the working set and repaints the background.
    layer.Clear();
    EXPECT_TRUE(layer.IsEmpty());
    EXPECT_TRUE(AllPixels(layer, TBitmapLayerMaske::clBackground));
}

TEST(BitmapLayerMaske, AddingToAnEmptySetTakesTheShapeAsItIs) {
    const TArrayOfFloatPoint shape{{10.129f, -3.567f}, {20, 0}, {20, 20}};
    // Difference and intersection with an empty set would otherwise leave nothing. With the set
    // empty, each of these clip types stores the first polygon exactly as given, odd decimals and
    // all.
    for (TClipType op : {TClipType::ctDifference, TClipType::ctIntersection, TClipType::ctXor}) {
        TBitmapLayerMaske layer;
        layer.SetBitMap(Bitmap32(8, 8));
        layer.SetClipType(op);
        layer.AddPolygon(shape);
        EXPECT_EQ(layer.Polys(), TArrayOfArrayOfFloatPoint{shape}) << int(op);
    }
}

TEST(BitmapLayerMaske, CombiningQuantisesToHundredths) {
    TBitmapLayerMaske layer;
    layer.SetBitMap(Bitmap32(40, 40));
    // Once a second polygon has to be combined, coordinates are cut to hundredths toward zero:
    // 10.129 becomes 10.12 and -3.567 becomes -3.56. The negative Y also shows that the result is
    // not clipped to the raster.
    layer.AddPolygon(RectPolygon(10.129f, -3.567f, 20, 20));
    layer.AddPolygon(RectPolygon(30, 30, 35, 35)); // union by default
    ASSERT_EQ(layer.Polys().size(), 2u);
    bool found1012 = false, found356 = false;
    for (const auto& poly : layer.Polys())
        for (const TFloatPoint& p : poly) {
            found1012 |= p.X == 10.12f;
            found356 |= p.Y == -3.56f;
            EXPECT_NE(p.X, 10.129f);
        }
    EXPECT_TRUE(found1012);
    EXPECT_TRUE(found356);

    layer.SetClipType(TClipType::ctDifference);
    // Subtracting a rectangle larger than the raster removes everything and leaves the set empty.
    layer.AddPolyPolygon({RectPolygon(-10, -10, 50, 50)});
    EXPECT_TRUE(layer.IsEmpty());
    EXPECT_TRUE(AllPixels(layer, TBitmapLayerMaske::clBackground));
}

TEST(BitmapLayerMaske, BandsJoinWithoutSeams) {
    // The same raster whatever the number of bands: edges that cross band borders, a slanted
    // outline, an odd height.
    const TArrayOfArrayOfFloatPoint polys{{{3.3f, 1.7f}, {57.1f, 9.2f}, {40.5f, 61.9f}, {8, 50}},
                                          RectPolygon(20, 20, 30.5f, 31.25f)};
    // The single-worker raster is the reference, and every larger pool must reproduce it pixel for
    // pixel.
    Bitmap32 reference;
    for (int workers : {1, 2, 3, 7}) {
        TBandPool pool(workers);
        TBitmapLayerMaske layer(&pool);
        // The 63 rows split unevenly among 2 and 7 workers, so band borders fall at uneven places.
        layer.SetBitMap(Bitmap32(64, 63));
        layer.SetPolys(polys);
        if (workers == 1)
            reference = layer.Bitmap();
        else
            EXPECT_TRUE(layer.Bitmap().SamePixels(reference)) << workers;
    }
}

TEST(BitmapLayerMaske, UpdateBracketRedrawsOnce) {
    TBitmapLayerMaske layer;
    layer.SetBitMap(Bitmap32(20, 20));
    int redraws = 0;
    // Counts OnRedraw calls made while the bracket is open and after it closes.
    layer.OnRedraw = TNotifyEvent(&layer, 1, [&](TObject*) { ++redraws; });
    layer.BeginUpdate();
    layer.Clear();
    layer.AddPolygon(RectPolygon(0, 0, 10, 10));
    layer.AddPolygon(RectPolygon(5, 5, 15, 15));
    // Inside the bracket, Clear and the two additions raise no redraw.
    EXPECT_EQ(redraws, 0);
    layer.EndUpdate();
    // EndUpdate raises one redraw for all three changes. Point (12, 12) lies only in the second
    // square, so full coverage there shows the union was drawn.
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(Cover(layer, 12, 12), 255);
}
