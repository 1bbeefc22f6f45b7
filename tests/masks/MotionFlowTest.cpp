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
    // The content at the right edge leaves the picture: its vertex stays on the edge.
    const TArrayOfArrayOfFloatPoint onEdges = {{{w, 200}, {0, 400}, {w - 100, 300}}};
    const TArrayOfArrayOfFloatPoint moved = MovePolygons(onEdges, shifted, edge);
    EXPECT_EQ(moved[0][0].X, w);
    EXPECT_NEAR(moved[0][1].X, 40, 1.0);
    EXPECT_NEAR(moved[0][2].X, w - 60, 1.0);
    EXPECT_GE(edge.Moved, 2);
    EXPECT_NEAR(edge.MaxShift, 40, 1.0);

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
