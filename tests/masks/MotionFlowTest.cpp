#include "masks/MotionFlow.h"
#include "base/BandPool.h"
#include "files/PictureFile.h"
#include "masks/MaskMotion.h"
#include "masks/MaskenList.h"
#include "model/MesspunktList.h"
#include "support/FrameWarp.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

const Bitmap32& SampleMono() {
    static const Bitmap32 mono = [] {
        Bitmap32 b;
        EXPECT_TRUE(LoadPictureFile(b, QStringLiteral(TSN_SAMPLES "/mono.jpg")));
        return b;
    }();
    return mono;
}

// An outline of n vertices around (cx, cy) with radii rx, ry, a little uneven as a drawn
// one is.
TArrayOfFloatPoint Outline(float cx, float cy, float rx, float ry, int n) {
    TArrayOfFloatPoint poly;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * std::numbers::pi * i / n;
        const double wobble = 1.0 + 0.08 * std::sin(5 * a);
        poly.push_back(
            {float(cx + rx * wobble * std::cos(a)), float(cy + ry * wobble * std::sin(a))});
    }
    return poly;
}

double Percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[std::size_t(p * double(values.size() - 1))];
}

struct TKnownMotion {
    const char* Name;
    TAffine Motion;
    double Noise;
};

} // namespace

// The sample frame moved by known motions, masks drawn around its objects (the plant, the pot,
// the background cloth; every vertex at least 40 px inside) and five placed measurement points:
// the vertices and points land where the motion took their content.
TEST(MotionFlow, MasksAndPointsFollowAKnownMotion) {
    const Bitmap32& mono = SampleMono();
    ASSERT_FALSE(mono.Empty());
    const float w = float(mono.Width()), h = float(mono.Height());
    const float cx = w / 2, cy = h / 2;
    const TKnownMotion motions[] = {
        {"shift 0.5 px", TAffine::Shift(0.5, -0.25), 0},
        {"shift 3.7 px", TAffine::Shift(3.7, 1.4), 0},
        {"shift 12 px", TAffine::Shift(-12, 6.5), 0},
        {"shift 40 px", TAffine::Shift(40, -8), 0},
        {"rotation 3 degrees", TAffine::Rotation(3, cx, cy), 0},
        {"zoom 5 %", TAffine::Zoom(1.05, cx, cy), 0},
        {"shift with noise", TAffine::Shift(6.5, -3.5), 8},
    };

    TMaskenList masks;
    masks.NewItem("Pflanze")->SetPolys({Outline(cx, cy * 0.8f, w * 0.25f, h * 0.3f, 120)});
    masks.NewItem("Topf")->SetPolys({Outline(cx, h * 0.8f, w * 0.18f, h * 0.08f, 60)});
    masks.NewItem("Tuch")->SetPolys(
        {Outline(w * 0.2f, h * 0.3f, 80, 120, 40), Outline(w * 0.8f, h * 0.25f, 90, 70, 40)});
    TMesspunktList points(QStringLiteral("Messpunkte"));
    const TFloatPoint places[] = {
        {120, 140}, {w - 150, 200}, {cx, cy}, {300, h - 120}, {w - 90, h - 90}};
    for (int i = 0; i < 5; ++i) {
        points.GetMesspunkt(i)->SetVisible(true);
        points.GetMesspunkt(i)->SetPosition(places[i]);
    }
    for (int i = 0; i < masks.Count(); ++i)
        for (const TArrayOfFloatPoint& poly : masks.Masks(i)->Polys())
            for (const TFloatPoint& p : poly)
                ASSERT_TRUE(p.X >= 40 && p.Y >= 40 && p.X <= w - 40 && p.Y <= h - 40);

    for (const TKnownMotion& m : motions) {
        SCOPED_TRACE(m.Name);
        const Bitmap32 next = WarpFrame(mono, m.Motion, m.Noise);
        TMotionFlow flow;
        flow.Compute(mono, next, TBandPool::Shared());
        const TMotionPlan plan = TMotionPlan::Make(masks, points, flow);
        ASSERT_EQ(plan.Masks.size(), 3u);
        ASSERT_EQ(plan.Points.size(), 5u);

        std::vector<double> errors;
        for (const auto& [id, moved] : plan.Masks) {
            const TArrayOfArrayOfFloatPoint& before = masks.Masks(masks.IndexOfObjID(id))->Polys();
            ASSERT_EQ(moved.size(), before.size());
            for (std::size_t k = 0; k < before.size(); ++k)
                for (std::size_t v = 0; v < before[k].size(); ++v) {
                    const TFloatPoint truth = m.Motion.Map(before[k][v]);
                    errors.push_back(std::hypot(moved[k][v].X - truth.X, moved[k][v].Y - truth.Y));
                }
        }
        std::vector<double> pointErrors;
        for (const auto& [index, place] : plan.Points) {
            const TFloatPoint p = points.GetMesspunkt(index)->Position();
            const TFloatPoint truth = m.Motion.Map({p.X + 0.5f, p.Y + 0.5f});
            pointErrors.push_back(std::hypot(place.X + 0.5f - truth.X, place.Y + 0.5f - truth.Y));
        }
        EXPECT_LE(Percentile(errors, 0.5), 0.5);
        EXPECT_LE(Percentile(errors, 0.95), 2.0);
        EXPECT_LE(Percentile(pointErrors, 0.5), 0.5);
        EXPECT_LE(Percentile(pointErrors, 1.0), 2.0);
        EXPECT_EQ(plan.Summary.Vertices, int(errors.size()));
        std::printf("[ motion   ] %-20s vertices: median %.3f px, 95th percentile %.3f px; "
                    "points: median %.3f px, largest %.3f px\n",
                    m.Name, Percentile(errors, 0.5), Percentile(errors, 0.95),
                    Percentile(pointErrors, 0.5), Percentile(pointErrors, 1.0));
    }
}

// A frame that did not move moves nothing; a vertex taken past the edge stays on it; frames of
// two sizes are refused.
TEST(MotionFlow, StillFramesEdgesAndSizes) {
    const Bitmap32& mono = SampleMono();
    TMotionFlow flow;
    flow.Compute(mono, mono, TBandPool::Shared());
    TMotionSummary still;
    const TArrayOfArrayOfFloatPoint square = {{{100, 100}, {400, 100}, {400, 300}, {100, 300}}};
    EXPECT_EQ(MovePolygons(square, flow, still), square);
    EXPECT_EQ(still.Moved, 0);
    EXPECT_EQ(still.Vertices, 4);

    const float w = float(mono.Width());
    TMotionFlow shifted;
    shifted.Compute(mono, WarpFrame(mono, TAffine::Shift(40, 0)), TBandPool::Shared());
    TMotionSummary edge;
    // The content near the right edge leaves the picture: its vertex stops at the edge. A
    // vertex on an edge slides along it, and a corner stays: a mask that reaches the picture's
    // edge keeps reaching it.
    const float h = float(mono.Height());
    const TArrayOfArrayOfFloatPoint polys = {
        {{w - 20, 200}, {0, 400}, {w - 100, 300}, {300, 0}, {0, 0}, {w, h}}};
    const TArrayOfArrayOfFloatPoint moved = MovePolygons(polys, shifted, edge);
    EXPECT_EQ(moved[0][0].X, w);
    EXPECT_EQ(moved[0][1].X, 0);
    EXPECT_NEAR(moved[0][2].X, w - 60, 1.0);
    EXPECT_NEAR(moved[0][3].X, 340, 1.0);
    EXPECT_EQ(moved[0][3].Y, 0);
    EXPECT_EQ(moved[0][4], (TFloatPoint{0, 0}));
    EXPECT_EQ(moved[0][5], (TFloatPoint{w, h}));
    EXPECT_EQ(edge.Moved, 3);
    EXPECT_NEAR(edge.MaxShift, 40, 1.0);

    // Places of a damaged file (no number, far outside) are left as they are.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TMotionSummary odd;
    const TArrayOfArrayOfFloatPoint damaged =
        MovePolygons({{{nan, 100}, {1e30f, -1e30f}, {300, 200}}}, shifted, odd);
    EXPECT_TRUE(std::isnan(damaged[0][0].X));
    EXPECT_EQ(damaged[0][0].Y, 100);
    EXPECT_EQ(damaged[0][1], (TFloatPoint{1e30f, -1e30f}));
    EXPECT_NEAR(damaged[0][2].X, 340, 1.0);
    EXPECT_EQ(shifted.Displacement({nan, nan}), (TFloatPoint{}));

    Bitmap32 small(64, 48);
    EXPECT_THROW(flow.Compute(mono, small, TBandPool::Shared()), std::invalid_argument);
}

// Big frames are reduced to about one megapixel by a whole-number box.
TEST(MotionFlow, ReductionKeepsAboutOneMegapixel) {
    struct TCase {
        int W, H, K;
    } const cases[] = {{640, 480, 1},   {1282, 1110, 1}, {2000, 1500, 2},
                       {6000, 4000, 5}, {8000, 6000, 7}, {1, 1, 1}};
    for (const TCase& c : cases)
        EXPECT_EQ(TMotionFlow::ReductionFor(c.W, c.H), c.K) << c.W << " x " << c.H;
}

// Motion that no single transform describes: the sample's foreground (nearer than the middle of
// the depth map's range) moves 10 px right, its background 2 px, the background revealed behind
// the plant shows. Places well inside either part follow their own part; places on the
// foreground's edge, where a drawn outline lies, are an estimate, measured here.
TEST(MotionFlow, PartsThatMoveDifferentlyEachFollowTheirOwnMotion) {
    const Bitmap32& mono = SampleMono();
    Bitmap32 depth;
    ASSERT_TRUE(LoadPictureFile(depth, QStringLiteral(TSN_SAMPLES "/depth.png")));
    const int w = mono.Width(), h = mono.Height();
    constexpr float fgX = 10, bgX = 2;
    const auto near = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < w && y < h && RedOf(depth.Pixel(x, y)) >= 128;
    };
    const Bitmap32 background = WarpFrame(mono, TAffine::Shift(bgX, 0));
    const Bitmap32 foreground = WarpFrame(mono, TAffine::Shift(fgX, 0));
    Bitmap32 next(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            next.SetPixel(x, y,
                          near(x - int(fgX), y) ? foreground.Pixel(x, y) : background.Pixel(x, y));
    TMotionFlow flow;
    flow.Compute(mono, next, TBandPool::Shared());

    // Every 7th pixel at least 40 px inside: all of a 13 x 13 window in one part, or on the
    // foreground's edge.
    std::vector<double> fgErrors, bgErrors, edgeErrors;
    for (int y = 40; y < h - 40; y += 7)
        for (int x = 40; x < w - 40; x += 7) {
            int count = 0;
            for (int dy = -6; dy <= 6; ++dy)
                for (int dx = -6; dx <= 6; ++dx)
                    count += near(x + dx, y + dy) ? 1 : 0;
            const TFloatPoint d = flow.Displacement({x + 0.5f, y + 0.5f});
            const bool edge = near(x, y) != near(x + 1, y) || near(x, y) != near(x, y + 1);
            if (count == 169)
                fgErrors.push_back(std::hypot(d.X - fgX, d.Y));
            else if (count == 0)
                bgErrors.push_back(std::hypot(d.X - bgX, d.Y));
            else if (edge && near(x, y))
                edgeErrors.push_back(std::hypot(d.X - fgX, d.Y));
        }
    ASSERT_GT(fgErrors.size(), 50u);
    ASSERT_GT(bgErrors.size(), 50u);
    EXPECT_LE(Percentile(fgErrors, 0.5), 0.5);
    EXPECT_LE(Percentile(bgErrors, 0.5), 0.5);
    std::printf("[ parts    ] foreground %zu places: median %.2f px, 95th %.2f px; background %zu: "
                "median %.2f px, 95th %.2f px; foreground edge %zu: median %.2f px, 95th %.2f px, "
                "largest %.2f px\n",
                fgErrors.size(), Percentile(fgErrors, 0.5), Percentile(fgErrors, 0.95),
                bgErrors.size(), Percentile(bgErrors, 0.5), Percentile(bgErrors, 0.95),
                edgeErrors.size(), edgeErrors.empty() ? 0.0 : Percentile(edgeErrors, 0.5),
                edgeErrors.empty() ? 0.0 : Percentile(edgeErrors, 0.95),
                edgeErrors.empty() ? 0.0 : Percentile(edgeErrors, 1.0));
}
