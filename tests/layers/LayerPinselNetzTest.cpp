/*
 * Tests the brush cursor layer and the mesh layer by painting each into a transparent picture with
 * Render and checking sizes, colours and pixel positions. The size test shows the cursor keeps a
 * separate size per pen usage, and that the edge-filler size is stored in the attached geometry.
 * Each repaint check attaches a TRepaints before a change and renders before and after it. It then
 * requires every changed pixel to lie inside the union of the requested areas.
 */
#include "layers/LayerNetz.h"
#include "layers/LayerPinsel.h"

#include "LayerTestUtil.h"
#include "views/Topomap.h"

namespace {

// Counts only pixels exactly equal to colour, alpha included; the guide-line test uses it to tell
// whether red or blue was drawn at all.
int CountColour(const QImage& image, QRgb colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    return n;
}

} // namespace

TEST(LayerPinsel, SizesPerPen) {
    TLayerPinsel cursor;
    TEdgefillerGeometry geometry;
    cursor.SetEdgefillerGeometry(&geometry);
    EXPECT_EQ(cursor.Size(), 50);
    cursor.SetSize(51);
    // 51 halves to 25.5: the half size is a float and is not rounded down.
    EXPECT_FLOAT_EQ(cursor.SizeHalf(penuse_Pen), 25.5f);
    EXPECT_EQ(cursor.Size(), 51);
    cursor.SetPenUsage(penuse_Magnet);
    EXPECT_EQ(cursor.Size(), 20) << "the magnet keeps its own size";
    cursor.SetSize(30);
    EXPECT_FLOAT_EQ(cursor.SizeHalf(penuse_Magnet), 15.0f);
    // The pen's 51 is untouched by the size set while the magnet was in use.
    EXPECT_FLOAT_EQ(cursor.SizeHalf(penuse_Pen), 25.5f);
    cursor.SetPenUsage(penuse_Edgefillers);
    EXPECT_EQ(cursor.Size(), 0);
    cursor.SetSize(41);
    EXPECT_EQ(cursor.EdgefillersSize(), 41);
    EXPECT_EQ(geometry.EdgefillersSize(), 41) << "the geometry keeps the edge-filler pen's size";
    // Back on the pen, its stored 51 returns, not the magnet's 30 or the edge-filler's 41.
    cursor.SetPenUsage(penuse_Pen);
    EXPECT_EQ(cursor.Size(), 51);
}

// The pen shows its form, scaled with the zoom, in green; the magnet is a yellow circle even
// with a square brush.
TEST(LayerPinsel, FormColourAndScale) {
    TLayerPinsel cursor;
    cursor.SetPosition(TFloatPoint{50, 40});
    cursor.SetSize(20);
    cursor.SetPinselForm(tpf_Eckig);
    // Widget = 2 x picture + 10, so picture (40, 30) lands at (90, 70).
    const TViewport viewport{2, QPointF(10, 10)};
    QImage image = Render(cursor, viewport, QSize(240, 200));
    // Square from (40, 30) to (60, 50) in the picture: view (90, 70) to (130, 110).
    EXPECT_EQ(image.pixel(90, 90), 0xFF00FF00u);
    // The square's right edge at 130 is exclusive, so the last green column is 129; likewise row
    // 109 at the bottom.
    EXPECT_EQ(image.pixel(129, 90), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(110, 70), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(110, 109), 0xFF00FF00u);
    EXPECT_EQ(qAlpha(image.pixel(110, 90)), 0) << "a frame, not filled";
    EXPECT_EQ(qAlpha(image.pixel(88, 90)), 0);

    cursor.SetPenUsage(penuse_Magnet);
    // Switching to the magnet forces the round form although tpf_Eckig was set.
    EXPECT_EQ(cursor.PinselForm(), tpf_Rund);
    cursor.SetSize(20);
    image = Render(cursor, viewport, QSize(240, 200));
    // (90, 70) was the square's corner; a circle around (110, 90) with radius 20 view pixels does
    // not reach it.
    EXPECT_EQ(qAlpha(image.pixel(90, 70)), 0) << "no corner: a circle";
    int yellowish = 0;
    // Samples x 85 to 94 on the centre row, around the circle's left edge at 90, and counts
    // strongly red-green, low-blue, painted pixels as yellow.
    for (int x = 85; x < 95; ++x) {
        const QRgb c = image.pixel(x, 90);
        yellowish += qRed(c) > 100 && qGreen(c) > 100 && qBlue(c) < 50 && qAlpha(c) > 0;
    }
    EXPECT_GT(yellowish, 0) << "the circle's left side";
}

// The edge-filler pen draws guide lines to the two outline crossings and, by the mouse usage,
// to the inner (red) and outer (blue) sample once that sample was found.
TEST(LayerPinsel, EdgefillerGuideLines) {
    TEdgefillerGeometry geometry;
    geometry.SetEdgefillersSize(20);
    geometry.SetEdgefillers(TFloatPoint{100, 100}, TFloatPoint{100, 60}, TFloatPoint{100, 140},
                            TFloatPoint{140, 100}, TFloatPoint{60, 100});
    TLayerPinsel cursor;
    cursor.SetEdgefillerGeometry(&geometry);
    cursor.SetPenUsage(penuse_Edgefillers);
    const TViewport viewport{1, QPointF()};
    struct TCase {
        TMouseUsage Usage;
        bool InnerFound;
        bool Red;
        bool Blue;
    };
    // By the table, red is expected only for muse_EdgefillersL_ and muse_EdgefillersLRDraw with
    // the inner sample set, and blue for every usage except muse_EdgefillersL_.
    for (const TCase& c : {TCase{muse_EdgefillersL_, true, true, false},
                           TCase{muse_EdgefillersLRDraw, true, true, true},
                           TCase{muse_Edgefillers_R, true, false, true},
                           TCase{muse_EdgefillersLR, false, false, true}}) {
        // The geometry is reset each case so an inner sample set in an earlier case does not carry
        // into the muse_EdgefillersLR case.
        geometry.SetEdgefillers(TFloatPoint{100, 100}, TFloatPoint{100, 60}, TFloatPoint{100, 140},
                                TFloatPoint{140, 100}, TFloatPoint{60, 100});
        geometry.SetEdgeFiller(efn_WnkHlbAussn, TFloatPoint{140, 100});
        if (c.InnerFound)
            geometry.SetEdgeFiller(efn_WnkHlbInnen, TFloatPoint{60, 100});
        cursor.SetMouseUsage(c.Usage);
        cursor.EdgefillersChanged();
        const QImage image = Render(cursor, viewport, QSize(200, 200));
        // More than 10 exactly red pixels counts as a drawn line.
        EXPECT_EQ(CountColour(image, 0xFFFF0000u) > 10, c.Red) << c.Usage;
        EXPECT_EQ(CountColour(image, 0xFF0000FFu) > 10, c.Blue) << c.Usage;
        // The crossings' lines in cyan, through (100, 70) and (100, 130).
        EXPECT_EQ(image.pixel(100, 70), 0xFF00FFFFu) << c.Usage;
        EXPECT_EQ(image.pixel(100, 130), 0xFF00FFFFu) << c.Usage;
    }
}

// Each change works on the state the previous ones left: moved, resized, round, then magnet and
// edge-filler usage.
TEST(LayerPinsel, MovesRepaintWhereTheCursorWasAndIs) {
    TLayerPinsel cursor;
    cursor.SetSize(16);
    // Scale 1.5 with offset 3 puts figure edges between pixels; ExpectChangesInside then counts a
    // partly covered pixel as inside.
    const TViewport viewport{1.5, QPointF(3, 3)};
    TEdgefillerGeometry geometry;
    geometry.SetEdgefillersSize(24);
    for (const auto& change : std::vector<std::function<void()>>{
             [&] {
                 cursor.SetPosition(TFloatPoint{60, 30});
             },
             [&] { cursor.SetSize(40); }, [&] { cursor.SetPinselForm(tpf_Rund); },
             [&] { cursor.SetPenUsage(penuse_Magnet); },
             [&] {
                 cursor.SetEdgefillerGeometry(&geometry);
                 cursor.SetPenUsage(penuse_Edgefillers);
             },
             [&] {
                 geometry.SetEdgefillers(TFloatPoint{30, 60}, TFloatPoint{30, 40},
                                         TFloatPoint{30, 80}, TFloatPoint{50, 60},
                                         TFloatPoint{10, 60});
                 cursor.EdgefillersChanged();
             }}) {
        // A fresh TRepaints per change, so each change's requested area is checked on its own.
        TRepaints repaints;
        repaints.Attach(cursor);
        const QImage before = Render(cursor, viewport, QSize(240, 200));
        change();
        const QImage after = Render(cursor, viewport, QSize(240, 200));
        EXPECT_GT(ExpectChangesInside(before, after, repaints.Widget(viewport)), 0);
    }
}

TEST(LayerNetz, EdgesTakeTheColourOfTheirStart) {
    TLayerNetz layer;
    const TViewport viewport{2, QPointF()};
    EXPECT_EQ(PaintedPixels(Render(layer, viewport)), 0) << "no mesh";
    TNetzData mesh(QStringLiteral("Netz"));
    layer.SetNetzData(&mesh);
    EXPECT_EQ(PaintedPixels(Render(layer, viewport)), 0) << "a mesh without triangles";

    // Attached before the points are added, so the areas requested by the mesh changes and
    // NetzChanged are all collected.
    TRepaints repaints;
    repaints.Attach(layer);
    const QImage empty = Render(layer, viewport, QSize(300, 260));
    mesh.AddColorPoint({TFloatPoint{10, 10}, 20});
    mesh.AddColorPoint({TFloatPoint{120, 20}, 90});
    mesh.AddColorPoint({TFloatPoint{40, 110}, 200});
    // Three points make exactly one Delaunay triangle.
    mesh.CalculateDelauny();
    ASSERT_EQ(mesh.Triangles().size(), 1u);
    layer.NetzChanged();
    const QImage image = Render(layer, viewport, QSize(300, 260));
    const TTriangleRec& t = mesh.Triangles()[0];
    for (int i = 0; i < 3; ++i) {
        const TSpacePoint& a = t.Triangle[std::size_t(i)];
        const TSpacePoint& b = t.Triangle[std::size_t((i + 1) % 3)];
        // Midpoints are mapped with the scale-2 viewport, e.g. an edge between (10, 10) and (120,
        // 20) gives (65, 15), which maps to (130, 30).
        const QPointF mid = viewport.ToWidget(QPointF((a.X + b.X) / 2, (a.Y + b.Y) / 2));
        // The pixel at the edge's middle, or one of its neighbours for the line's rounding.
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
            for (int dx = -1; dx <= 1 && !found; ++dx)
                found = image.pixel(int(mid.x()) + dx, int(mid.y()) + dy) == LevelColor(int(a.Z));
        EXPECT_TRUE(found) << "edge from depth " << a.Z;
    }
    // The repaint covers the new mesh.
    EXPECT_GT(ExpectChangesInside(empty, image, repaints.Widget(viewport)), 0);
    layer.SetNetzData(nullptr);
    EXPECT_EQ(PaintedPixels(Render(layer, viewport)), 0);
}
