#include "base/BandPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <latch>
#include <stdexcept>
#include <thread>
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

// Every band runs a nested run at the same time and some of them fail: each nested run reports
// its own result, and the error state stays whole (ThreadSanitizer checks the locking).
TEST(BandPool, NestedRunsOfAllBandsAtOnceKeepTheErrorState) {
    TBandPool pool(4);
    for (int round = 0; round < 20; ++round) {
        std::atomic<int> inner{0};
        std::atomic<int> failedInner{0};
        std::latch allInside(4); // every band starts its nested run at the same time
        const bool ok = pool.Run(4, [&](const TBand& outer) {
            allInside.arrive_and_wait();
            const bool innerOk = pool.Run(8, [&](const TBand& b) {
                if (outer.Index % 2 == 1 && b.Index == 0)
                    throw std::runtime_error("inner band failed");
                inner += b.End - b.Begin;
            });
            if (!innerOk)
                ++failedInner;
        });
        EXPECT_TRUE(ok) << "the outer bands did not throw";
        EXPECT_EQ(failedInner.load(), 2);
        EXPECT_EQ(inner.load(), 4 * 8 - 2 * 2);
        EXPECT_EQ(pool.LastError(), "inner band failed");
        // The next run starts with no error.
        EXPECT_TRUE(pool.Run(4, [](const TBand&) {}));
        EXPECT_EQ(pool.LastError(), "");
    }
}

// One caller at a time: a second thread running the pool while a run is under way is caught
// at once in debug builds (release builds let it wait).
TEST(BandPool, SecondConcurrentCallerFailsLoudlyInDebugBuilds) {
#ifdef NDEBUG
    GTEST_SKIP() << "the guard is part of debug builds";
#else
    TBandPool pool(2);
    std::promise<void> started;
    std::promise<void> secondTried;
    std::shared_future<void> tried = secondTried.get_future().share();
    std::thread first([&] {
        pool.Run(2, [&](const TBand& b) {
            if (b.Index == 0)
                started.set_value();
            tried.wait();
        });
    });
    started.get_future().wait();
    EXPECT_THROW(pool.Run(2, [](const TBand&) {}), std::logic_error);
    secondTried.set_value();
    first.join();
    EXPECT_TRUE(pool.Run(2, [](const TBand&) {})) << "the pool works on afterwards";
#endif
}
