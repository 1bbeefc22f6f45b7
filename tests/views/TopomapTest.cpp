#include "views/Topomap.h"

#include "ViewsFixtures.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

constexpr TColor32 kMark = 0x12345678u;

// The map as one scan defines it: each pixel of the area is cleared, and a line pixel (left
// neighbour's depth a multiple of the divisor, a lower neighbour) paints its 3 x 3 block.
void ScanReference(const Bitmap32& depth, Bitmap32& topo, int divisor, TRect area) {
    area = IntersectRect(area, TRect{1, 1, depth.Width() - 1, depth.Height() - 1});
    auto d = [&](int x, int y) { return DepthOf(depth.Pixel(x, y)); };
    for (int y = area.Top; y < area.Bottom; ++y)
        for (int x = area.Left; x < area.Right; ++x) {
            topo.SetPixel(x, y, 0);
            if (d(x - 1, y) % divisor != 0)
                continue;
            bool lower = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    lower = lower || d(x + dx, y + dy) < d(x, y);
            if (lower)
                topo.FillRect(TRect{x - 1, y - 1, x + 2, y + 2}, LevelColor(d(x, y)));
        }
}

// A depth map with levels, steps and spikes so that line pixels sit next to each other, at
// band borders and at the edges of areas.
Bitmap32 LevelledDepth(int w, int h, std::uint32_t seed) {
    Bitmap32 depth = MakeRoughDepth(w, h, seed);
    for (std::size_t i = 0; i < depth.PixelCount(); ++i)
        depth.Bits()[i] = DepthGrey(DepthOf(depth.Bits()[i]) / 40 * 10 + int(i % 3));
    return depth;
}

} // namespace

TEST(Topomap, LevelColours) {
    EXPECT_EQ(LevelColor(62), 0xFFFF0000u);
    EXPECT_EQ(LevelColor(147), 0xFF00FF00u);
    for (int d = 0; d < 256; ++d)
        EXPECT_EQ(AlphaOf(LevelColor(d)), 255) << d;
}

TEST(Topomap, DivisorOfTheNumberOfLines) {
    const std::pair<int, int> cases[] = {{3, 85},  {10, 26}, {51, 5},  {100, 3},
                                         {128, 2}, {255, 1}, {0, 255}, {1000, 1}};
    for (const auto& [lines, divisor] : cases)
        EXPECT_EQ(TopoDivisor(lines), divisor) << lines;
}

TEST(Topomap, VerticalStepDrawsTheUpperSide) {
    // Depth 20 left of column 8, 30 from it on, divisor 10: the pixels of column 8 are line
    // pixels in the colour of 30; their blocks survive where no later pixel clears them.
    Bitmap32 depth(16, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x)
            depth.SetPixel(x, y, DepthGrey(x < 8 ? 20 : 30));
    for (int workers : WorkerCounts()) {
        Bitmap32 topo(16, 8, 0);
        ProcessTopmap(depth, topo, 10, depth.BoundsRect(), PoolOf(workers));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x) {
                const bool line = x >= 7 && x <= 9 && !(x == 9 && y == 6);
                EXPECT_EQ(topo.Pixel(x, y), line ? LevelColor(30) : 0u)
                    << x << "," << y << " " << workers << " workers";
            }
    }
}

TEST(Topomap, DivisorDecidesWhichLeftNeighboursCount) {
    // One raised pixel (50) on 10: only it has a lower neighbour. Its left neighbour's 10 is a
    // multiple of 1, 2 and 10 but not of 3.
    Bitmap32 depth = MakeFlatDepth(11, 11, 10);
    depth.SetPixel(5, 5, DepthGrey(50));
    const std::set<std::pair<int, int>> drawn{{4, 4}, {5, 4}, {6, 4}, {4, 5}, {5, 5}};
    for (int divisor : {1, 2, 10, 3}) {
        Bitmap32 topo(11, 11, 0);
        ProcessTopmap(depth, topo, divisor, depth.BoundsRect());
        for (int y = 0; y < 11; ++y)
            for (int x = 0; x < 11; ++x) {
                const bool line = divisor != 3 && drawn.count({x, y});
                EXPECT_EQ(topo.Pixel(x, y), line ? LevelColor(50) : 0u)
                    << x << "," << y << " divisor " << divisor;
            }
    }
}

TEST(Topomap, FlatMapDrawsNothingAndTheBorderIsNeverTouched) {
    const Bitmap32 depth = MakeFlatDepth(20, 9, 52);
    Bitmap32 topo(20, 9, kMark);
    const TRect changed = ProcessTopmap(depth, topo, 26, TRect{-100, -100, 100, 100});
    EXPECT_EQ(changed, (TRect{0, 0, 20, 9}));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 20; ++x) {
            const bool border = x == 0 || y == 0 || x == 19 || y == 8;
            EXPECT_EQ(topo.Pixel(x, y), border ? kMark : 0u) << x << "," << y;
        }
}

TEST(Topomap, EmptyAreasChangeNothing) {
    const Bitmap32 depth = LevelledDepth(30, 30, 3);
    const TRect areas[] = {{0, 0, 1, 30}, {29, 0, 40, 30}, {5, 5, 5, 20}, {50, 50, 60, 60}};
    for (const TRect& area : areas) {
        Bitmap32 topo(30, 30, kMark);
        int notified = 0;
        topo.OnChange = [&](const TRect&) { ++notified; };
        EXPECT_TRUE(ProcessTopmap(depth, topo, 1, area).IsEmpty());
        EXPECT_TRUE(topo.SamePixels(Bitmap32(30, 30, kMark)));
        EXPECT_EQ(notified, 0);
    }
    Bitmap32 small(10, 10, kMark); // a map smaller than the depth map clips the area
    EXPECT_EQ(ProcessTopmap(depth, small, 1, depth.BoundsRect()), (TRect{0, 0, 10, 10}));
}

TEST(Topomap, SameAsOneScanForAnyNumberOfWorkers) {
    struct TCase {
        int W, H;
        TRect Area;
        int Divisor;
    };
    const TCase cases[] = {
        {97, 53, {0, 0, 97, 53}, 10},  {97, 53, {20, 9, 61, 40}, 10}, {97, 53, {1, 1, 96, 52}, 1},
        {97, 53, {30, 10, 50, 11}, 5}, // one row: both ring rows come from it
        {40, 6, {0, 0, 40, 6}, 2},     // fewer rows than workers
        {97, 53, {60, 2, 61, 50}, 1},  // one column
    };
    std::uint32_t seed = 40;
    for (const TCase& c : cases) {
        const Bitmap32 depth = LevelledDepth(c.W, c.H, ++seed);
        Bitmap32 start = MakeNoisePhoto(c.W, c.H, ++seed); // what lies outside the area stays
        Bitmap32 ref = start;
        ScanReference(depth, ref, c.Divisor, c.Area);
        for (int workers : WorkerCounts()) {
            Bitmap32 topo = start;
            ProcessTopmap(depth, topo, c.Divisor, c.Area, PoolOf(workers));
            EXPECT_TRUE(topo.SamePixels(ref))
                << c.W << "x" << c.H << " divisor " << c.Divisor << ", " << workers << " workers";
        }
    }
}

// A map made new, over whatever the bitmap held, is the map of a cleared bitmap.
TEST(Topomap, ANewMapIsThatOfAClearedBitmap) {
    std::uint32_t seed = 70;
    for (const auto& [w, h] : {std::pair{1, 1}, {2, 7}, {3, 3}, {40, 6}, {97, 53}}) {
        const Bitmap32 depth = LevelledDepth(w, h, ++seed);
        Bitmap32 ref(w, h, 0);
        ProcessTopmap(depth, ref, 3, depth.BoundsRect());
        Bitmap32 topo = MakeNoisePhoto(w + 1, h, ++seed);
        MakeTopmap(depth, topo, 3);
        EXPECT_TRUE(topo.SamePixels(ref)) << w << "x" << h;
        Bitmap32 same = MakeNoisePhoto(w, h, ++seed); // the same size: its pixels are reused
        MakeTopmap(depth, same, 3);
        EXPECT_TRUE(same.SamePixels(ref)) << w << "x" << h;
    }
}

TEST(Topomap, LegendShowsEveryDrawnLevel) {
    for (int lines : {10, 255, 3}) {
        const int divisor = TopoDivisor(lines);
        Bitmap32 legend(4, 4, 0xFFFFFFFFu);
        DrawTopoLegend(legend, divisor);
        ASSERT_EQ(legend.Width(), 100);
        ASSERT_EQ(legend.Height(), 510);
        for (int y = 0; y < 510; ++y) {
            const int level = y / 2;
            const bool drawn = y % 2 == 0 && level % divisor == 0;
            EXPECT_EQ(legend.Pixel(0, y), 0u);
            EXPECT_EQ(legend.Pixel(1, y), drawn ? LevelColor(level) : 0u) << y;
            EXPECT_EQ(legend.Pixel(99, y), drawn ? LevelColor(level) : 0u) << y;
        }
    }
}
