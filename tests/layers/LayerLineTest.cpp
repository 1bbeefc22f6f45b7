#include "layers/LayerLine.h"

#include "LayerTestUtil.h"
#include "model/EbeneList.h"
#include "model/ModelContext.h"

#include <functional>
#include <string>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kGreen = 0xFF00FF00u;
constexpr QRgb kBlack = 0xFF000000u;

// The runs of equal colour along one row of a picture, transparent pixels left out.
std::vector<std::pair<QRgb, int>> RowRuns(const QImage& image, int y, int x0, int x1) {
    std::vector<std::pair<QRgb, int>> runs;
    for (int x = x0; x < x1; ++x) {
        const QRgb c = image.pixel(x, y);
        if (qAlpha(c) == 0)
            continue;
        if (!runs.empty() && runs.back().first == c)
            ++runs.back().second;
        else
            runs.push_back({c, 1});
    }
    return runs;
}

// The row of a picture with the most painted pixels between y0 and y1.
int BusiestRow(const QImage& image, int y0, int y1) {
    int best = y0;
    int bestCount = -1;
    for (int y = y0; y < y1; ++y) {
        int n = 0;
        for (int x = 0; x < image.width(); ++x)
            n += qAlpha(image.pixel(x, y)) != 0;
        if (n > bestCount) {
            bestCount = n;
            best = y;
        }
    }
    return best;
}

void MakePlane(TEbeneData& e, float x0, float y0, float x1, float y1, float x2, float y2) {
    const float pts[3][2] = {{x0, y0}, {x1, y1}, {x2, y2}};
    for (int i = 0; i < 3; ++i) {
        e.SetPunktValueSrc(TEbenenPunkt(i), eps_Konst);
        e.SetPunktKonstVal(TEbenenPunkt(i), 100);
        e.SetPunktPosition(TEbenenPunkt(i), TFloatPoint{pts[i][0], pts[i][1]});
    }
}

class LayerLineTest : public ::testing::Test {
protected:
    LayerLineTest() { ModelContext().EbeneList = &Ebenen; }
    ~LayerLineTest() override { ModelContext() = TModelContext{}; }

    TEbeneList Ebenen{"Ebenen"};
    TLayerLine Layer;
};

} // namespace

// The mask outline keeps dashes of 4 view pixels in the order white, green, black at every zoom;
// the figure moves with the transform.
TEST_F(LayerLineTest, OutlineDashesAreViewPixelsAtEveryZoom) {
    Layer.SetMaskUmriss({{{10, 20}, {110, 20}, {110, 60}, {10, 60}}});
    Layer.SetMaskUmrissVisible(true);
    for (double scale : {0.5, 1.0, 2.0, 3.5}) {
        const TViewport viewport{scale, QPointF(5, 7)};
        const QImage image = Render(Layer, viewport, QSize(420, 260));
        const double top = 20 * scale + 7;
        const int row = BusiestRow(image, int(top) - 1, int(top) + 2);
        const int x0 = int(10 * scale + 5);
        const int x1 = int(110 * scale + 5);
        const auto runs = RowRuns(image, row, x0 + 1, x1 - 1);
        ASSERT_GE(runs.size(), 3u) << scale;
        const QRgb order[3] = {kWhite, kGreen, kBlack};
        // Inner runs are whole dashes of 4 pixels in the pattern's order.
        for (std::size_t i = 1; i + 1 < runs.size(); ++i) {
            EXPECT_EQ(runs[i].second, 4) << "scale " << scale << " run " << i;
            const auto at = std::find(order, order + 3, runs[i].first) - order;
            ASSERT_LT(at, 3) << std::hex << runs[i].first;
            EXPECT_EQ(runs[i + 1].first, order[(at + 1) % 3]) << "scale " << scale;
        }
        // Nothing left of the figure's left edge or right of its right edge on that row.
        EXPECT_TRUE(RowRuns(image, row, 0, x0 - 2).empty()) << scale;
        EXPECT_TRUE(RowRuns(image, row, x1 + 3, image.width()).empty()) << scale;
    }
}

TEST_F(LayerLineTest, FiguresNeedTwoPointsAndTheirVisibility) {
    const TViewport viewport{1.0, QPointF()};
    Layer.SetMaskPolyPoint(lpt_First, TFloatPoint{50, 50});
    Layer.SetMaskPolyVisible(true);
    EXPECT_EQ(PaintedPixels(Render(Layer, viewport)), 0) << "a shape of one point";
    Layer.SetMaskPolyPoint(lpt_Add, TFloatPoint{150, 50});
    EXPECT_GT(PaintedPixels(Render(Layer, viewport)), 90);
    Layer.SetMaskPolyVisible(false);
    Layer.SetMaskUmriss({{{0, 0}, {100, 100}, {0, 100}}});
    EXPECT_EQ(PaintedPixels(Render(Layer, viewport)), 0) << "outline not switched on";
    Layer.SetMaskFillBereichPoly({{10, 10}, {60, 10}, {60, 60}});
    Layer.SetMaskFillBereichVisible(true);
    const QImage area = Render(Layer, viewport);
    EXPECT_GT(PaintedPixels(area), 100);
    // The search area is drawn red and yellow.
    int redOrYellow = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x)
            redOrYellow += area.pixel(x, y) == 0xFFFF0000u || area.pixel(x, y) == 0xFFFFFF00u;
    EXPECT_EQ(redOrYellow, PaintedPixels(area));
    Layer.MaskClear();
    EXPECT_TRUE(Layer.MaskPoly().empty());
    EXPECT_TRUE(Layer.MaskUmriss().empty());
}

// Each change asks for a repaint of only what it touched: everything that looks different lies
// inside the repainted area, and that area stays small next to a large outline left alone.
TEST_F(LayerLineTest, ChangesRepaintOnlyTheirFigure) {
    TEbeneData& plane = *Ebenen.New();
    MakePlane(plane, 200, 30, 260, 40, 230, 90);
    TToolData tool("T");
    tool.SetFillMode(tfm_Fill);
    tool.SetValueSrc(dfms_Einz, tfvs_Ebene);
    tool.SetEbeneID(dfms_Einz, plane.EbeneID());

    struct TCase {
        const char* Name;
        std::function<void()> Change;
    };
    const TCase cases[] = {
        {"add polygon point",
         [&] {
             Layer.SetMaskPolyPoint(lpt_Add, TFloatPoint{60, 70});
         }},
        {"move polygon point",
         [&] {
             Layer.SetMaskPolyPoint(lpt_Move, TFloatPoint{20, 90});
         }},
        {"hide shape", [&] { Layer.SetMaskPolyVisible(false); }},
        {"rectangle",
         [&] {
             Layer.SetMaskRect(lpt_Add, TFloatPoint{70, 80});
         }},
        {"mask brush",
         [&] {
             Layer.SetMaskPinselPos(lpt_Move, TFloatPoint{90, 40});
         }},
        {"depth line end",
         [&] {
             Layer.SetPos2(TFloatPoint{120, 100});
         }},
        {"depth line start, then end",
         [&] {
             Layer.SetPos1(TFloatPoint{10, 110});
             Layer.SetPos2(TFloatPoint{30, 100});
         }},
        {"search area",
         [&] {
             Layer.SetMaskFillBereichPoly({{5, 5}, {40, 8}, {20, 30}});
         }},
        {"plane point",
         [&] {
             plane.SetPunktPosition(ebp_C, TFloatPoint{240, 120});
         }},
        {"tool without plane",
         [&] {
             tool.SetValueSrc(dfms_Einz, tfvs_Konst);
             Layer.UpdateEbenenFrom(tool);
         }},
    };
    const TViewport viewport{2.0, QPointF(3, 4)};
    // A large outline that none of the changes touch.
    TArrayOfFloatPoint big;
    for (int i = 0; i < 400; ++i)
        big.push_back(TFloatPoint{float(100 + 90 * std::cos(i * M_PI / 200)),
                                  float(75 + 70 * std::sin(i * M_PI / 200))});
    Layer.SetMaskUmriss({big});
    Layer.SetMaskUmrissVisible(true);
    Layer.SetMaskPolyPoint(lpt_First, TFloatPoint{30, 30});
    Layer.SetMaskPolyPoint(lpt_Add, TFloatPoint{50, 35});
    TPinselData pinsel("Pinsel");
    pinsel.SetSize(12);
    Layer.HandlerPinselDataChanged(pinsel);
    Layer.SetPos1(TFloatPoint{20, 100});
    Layer.SetPos2(TFloatPoint{60, 110});
    Layer.SetLinePos1Pos2Visible(true);
    Layer.SetMaskFillBereichPoly({{10, 10}, {30, 10}, {30, 30}});
    Layer.SetMaskFillBereichVisible(true);
    Layer.UpdateEbenenFrom(tool);
    ASSERT_EQ(Layer.Planes().Slot(0), &plane);

    const QSize size(600, 340);
    const QRectF all(QPointF(0, 0), QSizeF(size));
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TRepaints repaints;
        repaints.Attach(Layer);
        const QImage before = Render(Layer, viewport, size);
        c.Change();
        const QImage after = Render(Layer, viewport, size);
        const QRectF repainted = repaints.Widget(viewport);
        const int changed = ExpectChangesInside(before, after, repainted);
        EXPECT_GT(changed, 0) << c.Name << ": the change shows";
        EXPECT_LT(repainted.width() * repainted.height(), 0.25 * all.width() * all.height())
            << c.Name << ": repainted " << repainted.width() << " x " << repainted.height();
        Layer.OnInvalidate = nullptr;
    }
}

TEST_F(LayerLineTest, HiddenLayerAsksForNothingUntilShownAgain) {
    TRepaints repaints;
    Layer.SetMaskUmriss({{{10, 10}, {50, 10}, {50, 50}}});
    Layer.SetMaskUmrissVisible(true);
    Layer.SetVisible(false);
    repaints.Attach(Layer);
    Layer.SetMaskUmriss({{{10, 10}, {80, 10}, {80, 80}}});
    EXPECT_TRUE(repaints.Areas.empty());
    Layer.SetVisible(true);
    ASSERT_EQ(repaints.Areas.size(), 1u);
    EXPECT_EQ(repaints.Areas[0].Image, QRectF(QPointF(10, 10), QPointF(80, 80)));
}

TEST_F(LayerLineTest, PlanesFollowTheToolsFillMode) {
    TEbeneData& a = *Ebenen.New();
    TEbeneData& b = *Ebenen.New();
    MakePlane(a, 0, 0, 10, 0, 0, 10);
    MakePlane(b, 5, 5, 15, 5, 5, 15);
    TToolData tool("T");
    for (auto slot : {dfms_Einz, dfms_Minu, dfms_Subt, dfms_Swiv})
        tool.SetValueSrc(slot, tfvs_Ebene);
    tool.SetEbeneID(dfms_Einz, a.EbeneID());
    tool.SetEbeneID(dfms_Minu, a.EbeneID());
    tool.SetEbeneID(dfms_Subt, b.EbeneID());
    tool.SetEbeneID(dfms_Swiv, b.EbeneID());
    struct TCase {
        TToolFillModus Mode;
        std::array<TEbeneData*, 4> Slots;
    };
    for (const TCase& c : {TCase{tfm_Fill, {&a, nullptr, nullptr, nullptr}},
                           TCase{tfm_Move, {nullptr, &a, &b, nullptr}},
                           TCase{tfm_Swiv, {nullptr, nullptr, nullptr, &b}},
                           TCase{tfm_Unknown, {nullptr, nullptr, nullptr, nullptr}}}) {
        tool.SetFillMode(c.Mode);
        Layer.UpdateEbenenFrom(tool);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Layer.Planes().Slot(i), c.Slots[std::size_t(i)]) << c.Mode << " slot " << i;
        // Only chosen planes report to the layer.
        for (TEbeneData* e : {&a, &b}) {
            const bool chosen = std::find(c.Slots.begin(), c.Slots.end(), e) != c.Slots.end();
            EXPECT_EQ(e->OnEbeneChanged().Assigned(), chosen) << c.Mode;
        }
    }
    // A slot whose source is no plane shows none.
    tool.SetFillMode(tfm_Move);
    tool.SetValueSrc(dfms_Subt, tfvs_Konst);
    Layer.UpdateEbenenFrom(tool);
    EXPECT_EQ(Layer.Planes().Slot(1), &a);
    EXPECT_EQ(Layer.Planes().Slot(2), nullptr);
}

// In a preview image the triangle moves left for the left eye and right for the right eye by
// MaxShift x (255 - depth) / 255; the returned area holds every pixel painted. A moved plane
// makes the preview builder recompute both eyes' old and new outline areas.
TEST_F(LayerLineTest, PreviewOutlinesAndTheirAreas) {
    TEbeneData& plane = *Ebenen.New();
    MakePlane(plane, 40, 20, 90, 20, 60, 70); // depth 100 everywhere
    TToolData tool("T");
    tool.SetFillMode(tfm_Fill);
    tool.SetValueSrc(dfms_Einz, tfvs_Ebene);
    tool.SetEbeneID(dfms_Einz, plane.EbeneID());
    TPreviewMaker maker;
    Layer.Planes().SetPreviewMaker(&maker);
    TPreviewOutlines outlines = Layer.PreviewOutlines();
    outlines.SetMaxShift(25.5f); // shift 25.5 x 155 / 255 = 15.5
    // Without planes nothing is painted, and the preview is told so (it then needs no views).
    ASSERT_TRUE(outlines.Painting);
    EXPECT_FALSE(outlines.Painting());
    Bitmap32 untouched(160, 100, 0);
    EXPECT_TRUE(outlines.PaintTo(untouched, steye_Left).IsEmpty());
    EXPECT_TRUE(untouched.SamePixels(Bitmap32(160, 100, 0)));
    Layer.UpdateEbenenFrom(tool);
    EXPECT_TRUE(outlines.Painting());

    for (TStereoEye eye : {steye_Left, steye_Right}) {
        Bitmap32 view(160, 100, 0);
        const TFloatRect area = outlines.PaintTo(view, eye);
        const float shift = eye == steye_Left ? -15.5f : 15.5f;
        int minX = 1000;
        int maxX = -1;
        for (int y = 0; y < view.Height(); ++y)
            for (int x = 0; x < view.Width(); ++x)
                if (AlphaOf(view.Pixel(x, y)) != 0) {
                    EXPECT_TRUE(x >= area.Left && x < area.Right && y >= area.Top &&
                                y < area.Bottom)
                        << "painted " << x << "," << y << " outside the returned area";
                    minX = std::min(minX, x);
                    maxX = std::max(maxX, x);
                }
        EXPECT_NEAR(minX, 40 + shift, 1.5) << eye;
        EXPECT_NEAR(maxX, 90 + shift, 1.5) << eye;
    }

    // Moving point B to the right: the pending preview area covers old and new outlines of
    // both eyes.
    (void)maker.GenerateStereoscopicImages(); // nothing bound: just empties the pending area
    plane.SetPunktPosition(ebp_B, TFloatPoint{130, 20});
    const TRect pending = maker.ModifiedArea();
    EXPECT_LE(pending.Left, 40 - 16);
    EXPECT_GE(pending.Right, 130 + 16);
    EXPECT_LE(pending.Top, 20);
    EXPECT_GE(pending.Bottom, 70);
}
