#include "layers/MaskShape.h"

#include "base/Geometry.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

bool Inside(const TArrayOfFloatPoint& p, float x, float y) {
    bool inside = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].Y > y) != (p[j].Y > y) &&
            x < (p[j].X - p[i].X) * (y - p[i].Y) / (p[j].Y - p[i].Y) + p[i].X)
            inside = !inside;
    return inside;
}

} // namespace

TEST(MaskShape, RectangleFromEitherCorner) {
    TMaskShape shape;
    shape.SetRect(lpt_First, TFloatPoint{30, 40});
    EXPECT_TRUE(shape.Poly().empty());
    // Second corner above and left of the first.
    shape.SetRect(lpt_Add, TFloatPoint{10, 5});
    EXPECT_EQ(shape.Poly(), (TArrayOfFloatPoint{{30, 40}, {10, 40}, {10, 5}, {30, 5}}));
    EXPECT_EQ(shape.Rect(0), (TFloatPoint{30, 40}));
    EXPECT_EQ(shape.Rect(1), (TFloatPoint{10, 5}));
    shape.SetRect(lpt_Move, TFloatPoint{35, 45});
    EXPECT_EQ(shape.Poly().size(), 4u);
    EXPECT_NEAR(std::fabs(PolygonArea(shape.Poly())), 25.0, 1e-6);
}

TEST(MaskShape, PolygonPoints) {
    struct TStep {
        TLinePunktType Index;
        TFloatPoint Point;
        bool Changes;
        std::size_t Size;
    };
    TMaskShape shape;
    // A move on an empty shape does nothing; a point rounding to the last one's pixel is not
    // added again.
    for (const TStep& s :
         {TStep{lpt_Move, {1, 1}, false, 0}, TStep{lpt_First, {9.8f, 9.6f}, true, 1},
          TStep{lpt_Add_NoDuplikate, {10.2f, 10.4f}, false, 1},
          TStep{lpt_Add_NoDuplikate, {10.6f, 10.4f}, true, 2},
          TStep{lpt_Add, {10.6f, 10.4f}, true, 3}, TStep{lpt_Move, {50, 60}, true, 3}}) {
        EXPECT_EQ(shape.SetPolyPoint(s.Index, s.Point), s.Changes) << s.Index;
        EXPECT_EQ(shape.Poly().size(), s.Size) << s.Index;
    }
    EXPECT_EQ(shape.Poly().back(), (TFloatPoint{50, 60}));
}

TEST(MaskShape, LineBandEndsFollowTheBrush) {
    struct TCase {
        TPinselForm Form;
        TFloatPoint Probe;
        bool Inside;
    };
    // A band of width 10 from (0, 0) to (100, 0): round ends cut the corners, square ones not.
    for (const TCase& c :
         {TCase{tpf_Rund, {50, 4.5f}, true}, TCase{tpf_Rund, {-4.5f, 0}, true},
          TCase{tpf_Rund, {-4.2f, 4.2f}, false}, TCase{tpf_Eckig, {-4.2f, 4.2f}, true},
          TCase{tpf_Eckig, {104.5f, -4.5f}, true}, TCase{tpf_Eckig, {50, 5.5f}, false},
          TCase{tpf_Eckig, {106, 0}, false}}) {
        TMaskShape shape;
        shape.SetBrush(c.Form, 10);
        shape.SetLinePos(lpt_First, TFloatPoint{0, 0});
        shape.SetLinePos(lpt_Move, TFloatPoint{100, 0});
        EXPECT_EQ(Inside(shape.Poly(), c.Probe.X, c.Probe.Y), c.Inside)
            << c.Form << " at " << c.Probe.X << "," << c.Probe.Y;
    }
}

TEST(MaskShape, LineSegmentsChainAfterAdd) {
    TMaskShape shape;
    shape.SetBrush(tpf_Rund, 4);
    shape.SetLinePos(lpt_First, TFloatPoint{0, 0});
    shape.SetLinePos(lpt_Add, TFloatPoint{50, 0});
    // The next segment starts where the last one ended: its band no longer reaches (0, 0).
    shape.SetLinePos(lpt_Move, TFloatPoint{50, 50});
    EXPECT_TRUE(Inside(shape.Poly(), 50, 25));
    EXPECT_FALSE(Inside(shape.Poly(), 1, 0));
}

TEST(MaskShape, BrushTraceBackOverItselfLeavesNoHole) {
    TMaskShape shape;
    shape.SetBrush(tpf_Eckig, 10);
    // Round a square of side 60 and back to the start: the ring's hole is not kept.
    shape.SetPinselPos(lpt_First, TFloatPoint{20, 20});
    for (TFloatPoint p : {TFloatPoint{80, 20}, TFloatPoint{80, 80}, TFloatPoint{20, 80},
                          TFloatPoint{20, 20}, TFloatPoint{80, 20}})
        shape.SetPinselPos(lpt_Move, p);
    EXPECT_TRUE(Inside(shape.Poly(), 50, 50)) << "the middle is part of the single contour";
    EXPECT_TRUE(Inside(shape.Poly(), 16, 16));
    EXPECT_FALSE(Inside(shape.Poly(), 90, 50));
    // Other indices change nothing.
    const TArrayOfFloatPoint before = shape.Poly();
    EXPECT_FALSE(shape.SetPinselPos(lpt_Add, TFloatPoint{0, 0}));
    EXPECT_EQ(shape.Poly(), before);
}

TEST(MaskShape, BrushShapeAtAPointWithoutMove) {
    TMaskShape shape;
    shape.SetBrush(tpf_Rund, 20);
    shape.SetPinselPos(lpt_First, TFloatPoint{50, 50});
    EXPECT_TRUE(Inside(shape.Poly(), 59, 50));
    EXPECT_FALSE(Inside(shape.Poly(), 58, 58));
    // The disc's polygon keeps within 1/8 pixel of the circle.
    const double disc = std::fabs(PolygonArea(shape.Poly()));
    EXPECT_NEAR(disc, M_PI * 100, 2 * M_PI * 10 * 0.125);
    // A move to the same spot: the band is empty or the brush itself; the shape stays the disc.
    shape.SetPinselPos(lpt_Move, TFloatPoint{50, 50});
    EXPECT_TRUE(Inside(shape.Poly(), 59, 50));
    EXPECT_NEAR(std::fabs(PolygonArea(shape.Poly())), disc, 1.0);
}
