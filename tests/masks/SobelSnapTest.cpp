#include "masks/SobelSnap.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr TColor32 kEdge = 0xFFFFFFFFu;
constexpr TColor32 kNone = 0xFF000000u;

struct SnapCase {
    const char* Name;
    std::vector<TPoint> Edges; // edge pixels in a 21 x 21 map
    TFloatPoint Start;
    int Radius;
    int Threshold;
    bool Snaps;
    TFloatPoint Expected; // the snapped point, or the unchanged start
};

void PrintTo(const SnapCase& c, std::ostream* os) {
    *os << c.Name;
}

class EdgeSnap : public ::testing::TestWithParam<SnapCase> {};

} // namespace

TEST_P(EdgeSnap, FindsTheFirstCandidateInOrder) {
    const SnapCase& c = GetParam();
    Bitmap32 map(21, 21, kNone);
    for (TPoint e : c.Edges)
        map.SetPixel(e.X, e.Y, kEdge);
    TFloatPoint p = c.Start;
    EXPECT_EQ(SnapToEdge(map, p, c.Radius, c.Threshold), c.Snaps);
    EXPECT_EQ(p.X, c.Expected.X);
    EXPECT_EQ(p.Y, c.Expected.Y);
}

INSTANTIATE_TEST_SUITE_P(
    Table, EdgeSnap,
    ::testing::Values(
        SnapCase{"radius0_never", {{10, 10}, {11, 10}}, {10, 10}, 0, 0, false, {10, 10}},
        SnapCase{"negative_radius", {{11, 10}}, {10, 10}, -1, 0, false, {10, 10}},
        SnapCase{"rounds_start", {{13, 10}}, {10.4f, 9.6f}, 3, 127, true, {13, 10}},
        SnapCase{"too_far", {{14, 10}}, {10, 10}, 3, 127, false, {10, 10}},
        SnapCase{"left_before_right", {{8, 10}, {12, 10}}, {10, 10}, 5, 127, true, {8, 10}},
        SnapCase{"below_before_above", {{10, 12}, {10, 8}}, {10, 10}, 5, 127, true, {10, 12}},
        SnapCase{"straight_before_diagonal", {{8, 8}, {10, 8}}, {10, 10}, 5, 127, true, {10, 8}},
        SnapCase{"diagonal_order", {{12, 8}, {8, 12}, {12, 12}}, {10, 10}, 5, 127, true, {12, 12}},
        SnapCase{"nearer_ring_first", {{10, 13}, {11, 11}}, {10, 10}, 5, 127, true, {11, 11}},
        // Only a difference above the threshold counts.
        SnapCase{"threshold_255", {{11, 10}}, {10, 10}, 5, 255, false, {10, 10}},
        SnapCase{"threshold_254", {{11, 10}}, {10, 10}, 5, 254, true, {11, 10}},
        // Starting on an edge, the magnet looks for the end of the edge.
        SnapCase{"from_edge_to_none",
                 {{9, 10}, {10, 10}, {11, 10}, {10, 11}},
                 {10, 10},
                 5,
                 127,
                 true,
                 {10, 9}},
        // Candidates off the map are skipped, the search goes on.
        SnapCase{"skips_off_map", {{20, 0}}, {0, 0}, 30, 127, true, {20, 0}},
        SnapCase{"start_off_map", {{0, 0}}, {-3, 0}, 5, 127, false, {-3, 0}}));

TEST(EdgeSnap, AbsurdInputDoesNotSnap) {
    Bitmap32 map(5, 5, kEdge);
    map.SetPixel(2, 2, kNone);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    TFloatPoint p{nan, 2};
    EXPECT_FALSE(SnapToEdge(map, p, 3, 0));
    p = TFloatPoint{1e30f, 2};
    EXPECT_FALSE(SnapToEdge(map, p, 3, 0));
    p = TFloatPoint{2, 2};
    EXPECT_FALSE(SnapToEdge(Bitmap32(), p, 3, 0));
    // A huge radius on a map without any difference ends after the map's size.
    Bitmap32 flat(5, 5, kNone);
    EXPECT_FALSE(SnapToEdge(flat, p, std::numeric_limits<int>::max(), 0));
    EXPECT_TRUE(SnapToEdge(map, p, std::numeric_limits<int>::max(), 0));
    EXPECT_EQ(p, (TFloatPoint{1, 2}));
}
