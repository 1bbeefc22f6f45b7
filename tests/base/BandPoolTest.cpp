#include "base/BandPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

struct SplitCase {
    int Count;
    int Workers;
    std::vector<std::pair<int, int>> Bands;
};

void PrintTo(const SplitCase& c, std::ostream* os) {
    *os << c.Count << " rows on " << c.Workers;
}

class BandSplit : public ::testing::TestWithParam<SplitCase> {};

TEST_P(BandSplit, CountDivWorkersLastTakesRest) {
    const SplitCase& c = GetParam();
    const auto bands = TBandPool::SplitBands(c.Count, c.Workers);
    ASSERT_EQ(bands.size(), c.Bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].Index, int(i));
        EXPECT_EQ(bands[i].Begin, c.Bands[i].first) << "band " << i;
        EXPECT_EQ(bands[i].End, c.Bands[i].second) << "band " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, BandSplit,
    ::testing::Values(SplitCase{10, 2, {{0, 5}, {5, 10}}},
                      SplitCase{11, 3, {{0, 3}, {3, 6}, {6, 11}}},
                      // fewer rows than workers: every band but the last is empty
                      SplitCase{
                          3, 8, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 3}}},
                      SplitCase{0, 2, {{0, 0}, {0, 0}}}, SplitCase{7, 1, {{0, 7}}}));

TEST(BandPool, EveryRowVisitedOnceForAnyWorkerCount) {
    for (int workers : {1, 2, 3, 8}) {
        TBandPool pool(workers);
        std::vector<int> hits(1001, 0);
        EXPECT_TRUE(pool.Run(1001, [&](const TBand& b) {
            for (int y = b.Begin; y < b.End; ++y)
                ++hits[std::size_t(y)];
        }));
        for (int h : hits)
            ASSERT_EQ(h, 1) << workers << " workers";
    }
}

TEST(BandPool, FailingBandStillReportsDoneAndOthersFinish) {
    TBandPool pool(4);
    std::atomic<int> finished{0};
    const bool ok = pool.Run(400, [&](const TBand& b) {
        if (b.Index == 1)
            throw std::runtime_error("band failed");
        finished += b.End - b.Begin;
    });
    EXPECT_FALSE(ok);
    EXPECT_EQ(pool.LastError(), "band failed");
    EXPECT_EQ(finished.load(), 300);
    // The pool is still usable afterwards.
    std::atomic<int> rows{0};
    EXPECT_TRUE(pool.Run(50, [&](const TBand& b) { rows += b.End - b.Begin; }));
    EXPECT_EQ(rows.load(), 50);
}

TEST(BandPool, NestedRunFromABandRunsInline) {
    TBandPool pool(2);
    std::atomic<int> inner{0};
    EXPECT_TRUE(pool.Run(
        2, [&](const TBand&) { pool.Run(10, [&](const TBand& b) { inner += b.End - b.Begin; }); }));
    EXPECT_EQ(inner.load(), 20);
}
