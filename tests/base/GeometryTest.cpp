/*
 * Tests the polygon geometry layer. ToClipCoord and FromClipCoord truncate coordinates to
 * hundredths. ClipPolygons applies union, intersection, difference and xor under the non-zero
 * rule, OffsetPolygons grows and shrinks polygons with holes, and SimplifyPath drops points within
 * a tolerance. The helpers measure results as bounding boxes and as distances from a square, and
 * Reversed flips a polygon's orientation.
 */
#include "base/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

struct TBounds {
    float Left, Top, Right, Bottom;
};

// Starts from a box inverted to ±1e30 so the first point sets every side; an empty set comes back
// with Left > Right.
TBounds BoundsOf(const TArrayOfArrayOfFloatPoint& polys) {
    TBounds b{1e30f, 1e30f, -1e30f, -1e30f};
    for (const auto& poly : polys)
        for (const TFloatPoint& p : poly) {
            b.Left = std::min(b.Left, p.X);
            b.Top = std::min(b.Top, p.Y);
            b.Right = std::max(b.Right, p.X);
            b.Bottom = std::max(b.Bottom, p.Y);
        }
    return b;
}

// Distance of p from the boundary of the axis-parallel square [x0, x1] x [y0, y1], p outside.
double DistanceOutside(const TFloatPoint& p, float x0, float y0, float x1, float y1) {
    // Each axis takes the gap on whichever side p lies, or 0 between the edges: p = (21, 15)
    // against [10, 20] gives dx 1, dy 0, distance 1.
    const double dx = std::max({double(x0) - p.X, 0.0, double(p.X) - x1});
    const double dy = std::max({double(y0) - p.Y, 0.0, double(p.Y) - y1});
    return std::hypot(dx, dy);
}

// Reversing the point order flips the orientation and so the sign of the polygon's area.
TArrayOfFloatPoint Reversed(TArrayOfFloatPoint poly) {
    std::reverse(poly.begin(), poly.end());
    return poly;
}

} // namespace

// Units are hundredths cut toward zero: 10.129 gives 1012 and -3.567 gives -356, not -357. NaN and
// -inf give 0, and 1e30 gives 10^15.
TEST(Geometry, CoordinatesAreTruncatedToHundredthsOnce) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float In;
        std::int64_t Units;
    } cases[] = {
        {10.129f, 1012},
        {-3.567f, -356},
        {0.009f, 0},
        {-0.009f, 0},
        {5999.999f, 599999},
        // Values that already are hundredths stay what they are (10.12f is 10.1199999...).
        {10.12f, 1012},
        {-3.56f, -356},
        {0.29f, 29},
        {nan, 0},
        {-inf, 0},
        {1e30f, 1000000000000000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToClipCoord(c.In), c.Units) << c.In;
    EXPECT_FLOAT_EQ(FromClipCoord(1012), 10.12f);
    EXPECT_FLOAT_EQ(FromClipCoord(-356), -3.56f);
}

// Unions with an empty clip set must leave 10.129 at exactly 10.12 after the first round, not lose
// a hundredth toward zero in each of the next five.
TEST(Geometry, RepeatedOperationsDoNotCreepTowardTheOrigin) {
    TArrayOfArrayOfFloatPoint set{RectPolygon(10.129f, -3.567f, 20.5f, 7.0f)};
    set = ClipPolygons(set, {}, TClipType::ctUnion);
    const TBounds first = BoundsOf(set);
    EXPECT_FLOAT_EQ(first.Left, 10.12f);
    EXPECT_FLOAT_EQ(first.Top, -3.56f);
    for (int i = 0; i < 5; ++i)
        set = ClipPolygons(set, {}, TClipType::ctUnion);
    const TBounds later = BoundsOf(set);
    EXPECT_EQ(later.Left, first.Left);
    EXPECT_EQ(later.Top, first.Top);
    EXPECT_EQ(later.Right, first.Right);
    EXPECT_EQ(later.Bottom, first.Bottom);
}

TEST(Geometry, SetOperationsUseTheNonZeroRule) {
    const TArrayOfArrayOfFloatPoint a{RectPolygon(0, 0, 10, 10)};
    const TArrayOfArrayOfFloatPoint b{RectPolygon(5, 5, 15, 15)};
    const struct {
        TClipType Op;
        double Area;
    } cases[] = {{TClipType::ctUnion, 175},
                 {TClipType::ctIntersection, 25},
                 {TClipType::ctDifference, 75},
                 {TClipType::ctXor, 150}};
    // The squares [0,10]² and [5,15]² overlap in 5 x 5: union 100 + 100 - 25 = 175, intersection
    // 25, difference 100 - 25 = 75, xor 175 - 25 = 150.
    for (const auto& c : cases)
        EXPECT_NEAR(PolygonsArea(ClipPolygons(a, b, c.Op)), c.Area, 1e-6) << int(c.Op);

    // Two overlapping polygons of one set: non-zero counts the overlap once (even-odd would
    // leave it out), whatever the orientation of either.
    const TArrayOfArrayOfFloatPoint both{a[0], Reversed(b[0])};
    // Both squares in one subject set, with an empty clip set, unite to 175, their overlap counted
    // once.
    EXPECT_NEAR(PolygonsArea(ClipPolygons({a[0], b[0]}, {}, TClipType::ctUnion)), 175, 1e-6);
    EXPECT_NEAR(PolygonsArea(ClipPolygons(both, {}, TClipType::ctIntersection)), 0, 1e-6);

    // A hole comes back with the opposite orientation, so the signed areas add up.
    const auto ring = ClipPolygons({RectPolygon(0, 0, 10, 10)}, {RectPolygon(3, 3, 7, 7)},
                                   TClipType::ctDifference);
    // The 10 x 10 square minus the 4 x 4 one leaves an outer ring and a hole. The sum is 100 - 16
    // = 84 only because the hole's signed area is negative.
    ASSERT_EQ(ring.size(), 2u);
    EXPECT_NEAR(PolygonsArea(ring), 84, 1e-6);
    EXPECT_LT(std::min(PolygonArea(ring[0]), PolygonArea(ring[1])), 0);
}

// Fewer than three points enclose nothing, so a two-point path gives an empty set from clipping
// and from offsetting.
TEST(Geometry, DegenerateInputGivesAnEmptySet) {
    EXPECT_TRUE(ClipPolygons({}, {}, TClipType::ctUnion).empty());
    EXPECT_TRUE(ClipPolygons({{{0, 0}, {5, 5}}}, {}, TClipType::ctUnion).empty());
    EXPECT_TRUE(OffsetPolygons({{{0, 0}, {5, 5}}}, 1.0).empty());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Non-finite and absurd coordinates never throw out of the library.
    EXPECT_NO_THROW(ClipPolygons({{{nan, 0}, {1e30f, 0}, {0, -1e30f}}}, {RectPolygon(0, 0, 9, 9)},
                                 TClipType::ctXor));
}

TEST(Geometry, OffsetOfASquare) {
    const TArrayOfArrayOfFloatPoint square{RectPolygon(10, 10, 20, 20)};
    const TOffsetOptions mask{TOffsetJoin::ojRound, 2.0, 0.1};

    // Inward: the corners stay sharp.
    const auto inner = OffsetPolygons(square, -1.0, mask);
    // Moving each side 1 inward keeps exactly four corners, and 10..20 becomes 11..19.
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(inner[0].size(), 4u);
    const TBounds ib = BoundsOf(inner);
    EXPECT_FLOAT_EQ(ib.Left, 11);
    EXPECT_FLOAT_EQ(ib.Top, 11);
    EXPECT_FLOAT_EQ(ib.Right, 19);
    EXPECT_FLOAT_EQ(ib.Bottom, 19);

    // Outward: 12 x 12 with corner arcs of radius 1, simplified to within 0.1 pixel.
    const auto outer = OffsetPolygons(square, 1.0, mask);
    ASSERT_EQ(outer.size(), 1u);
    const TBounds ob = BoundsOf(outer);
    EXPECT_FLOAT_EQ(ob.Left, 9);
    EXPECT_FLOAT_EQ(ob.Right, 21);
    EXPECT_FLOAT_EQ(ob.Top, 9);
    EXPECT_FLOAT_EQ(ob.Bottom, 21);
    // The arcs add points beyond four corners, and the 0.1 tolerance keeps them under 40.
    EXPECT_GT(outer[0].size(), 8u);
    EXPECT_LT(outer[0].size(), 40u);
    // Every point lies between 0.89 and 1.01 from the original square, a band around the offset 1
    // that allows for the simplification.
    for (const TFloatPoint& p : outer[0]) {
        const double d = DistanceOutside(p, 10, 10, 20, 20);
        EXPECT_GT(d, 0.89) << p.X << "," << p.Y;
        EXPECT_LT(d, 1.01) << p.X << "," << p.Y;
    }
    // The chords of the simplification cut a little off the arcs, never add to them.
    EXPECT_LT(PolygonsArea(outer), 144 - (4 - M_PI));
    // The ideal is 144 - (4 - π) ≈ 143.14, since four rounded corners of radius 1 leave out 4 - π.
    // The chords may cut at most 0.5 below that.
    EXPECT_GT(PolygonsArea(outer), 144 - (4 - M_PI) - 0.5);
}

// In both rounds outer and hole have opposite orientations. The outer grows to 484 less 4 - π and
// the hole shrinks to 64, about 419.14 in all.
TEST(Geometry, OffsetMovesHolesTheOtherWayWhateverTheOrientation) {
    for (bool reverse : {false, true}) {
        TArrayOfFloatPoint outer = RectPolygon(0, 0, 20, 20);
        TArrayOfFloatPoint hole = Reversed(RectPolygon(5, 5, 15, 15));
        if (reverse) {
            outer = Reversed(outer);
            hole = Reversed(hole);
        }
        const auto grown = OffsetPolygons({outer, hole}, 1.0, {TOffsetJoin::ojRound, 2.0, 0.1});
        // Outer 22 x 22 with rounded corners, hole shrunk to 8 x 8.
        EXPECT_NEAR(PolygonsArea(grown), 484 - (4 - M_PI) - 64, 0.5) << reverse;
    }
}

TEST(Geometry, SimplifyKeepsEndsShortPathsAndFarPoints) {
    const TArrayOfFloatPoint straight4{{0, 0}, {1, 0}, {2, 0}, {3, 0}};
    // Four collinear points come back unchanged at tolerance 0.5.
    EXPECT_EQ(SimplifyPath(straight4, 0.5), straight4);

    const TArrayOfFloatPoint line{{0, 0}, {1, 0}, {2, 0.2f}, {3, 0}, {4, 0}, {5, 0}};
    const struct {
        double Tolerance;
        TArrayOfFloatPoint Out;
    } cases[] = {
        {0.3, {{0, 0}, {5, 0}}},
        {0.15, {{0, 0}, {2, 0.2f}, {5, 0}}},
        {0.1, {{0, 0}, {2, 0.2f}, {3, 0}, {5, 0}}},
        {0.0, line},
    };
    // (2, 0.2) lies 0.2 off the chord from end to end, so 0.3 drops it and 0.15 keeps it. (3, 0)
    // lies about 0.13 off the chord from (2, 0.2) to (5, 0), so only 0.1 keeps it as well. (1, 0)
    // is about 0.0995 off its chord and goes even then, and tolerance 0 keeps every point.
    for (const auto& c : cases)
        EXPECT_EQ(SimplifyPath(line, c.Tolerance), c.Out) << c.Tolerance;

    // A closed-looking path whose ends coincide keeps its far corner.
    const TArrayOfFloatPoint loop{{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 0}};
    // Both ends are (0, 0), so the end-to-end chord has no length, yet (10, 10), the farthest
    // point, must still be kept.
    const auto s = SimplifyPath(loop, 0.1);
    EXPECT_NE(std::find(s.begin(), s.end(), TFloatPoint{10, 10}), s.end());
}
