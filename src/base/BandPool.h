#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// One band of a split job: rows (or other items) [Begin, End) for worker Index.
struct TBand {
    int Index = 0;
    int Begin = 0;
    int End = 0;
};

// The band worker pool shared by every heavy pixel kernel (polygon fill, depth shift, anaglyph,
// topographic map, mesh fill, Sobel).
//
// Contract: Run is called by one thread at a time (the UI thread); it splits Count items into
// WorkerCount() bands of Count div N items, the last band taking the rest, hands each band to
// one worker and blocks until every worker has finished. Workers must write disjoint data and
// only read shared data. A band that throws still reports done; Run then returns false and the
// first error text is kept in LastError(). A Run issued from inside a band runs inline on that
// worker (several bands may do so at once); its failure returns false and becomes LastError()
// unless the run around it already has one.
//
// A second thread calling Run while a run is under way is a programming error: debug builds
// throw std::logic_error at once; release builds make it wait for the first run to finish.
// The error state is only touched under the pool's lock.
class TBandPool {
public:
    // workerCount <= 0: one worker per logical processor.
    explicit TBandPool(int workerCount = 0);
    ~TBandPool();
    TBandPool(const TBandPool&) = delete;
    TBandPool& operator=(const TBandPool&) = delete;

    int WorkerCount() const { return int(FThreads.size()); }

    using TBandFunc = std::function<void(const TBand&)>;
    bool Run(int count, const TBandFunc& work);
    // Runs work on a caller-made list of bands, one per worker (bands.size() <= WorkerCount()).
    bool RunBands(const std::vector<TBand>& bands, const TBandFunc& work);
    std::string LastError() const;

    // The split rule: count div n per band, the last band takes the rest.
    static std::vector<TBand> SplitBands(int count, int workers);

    // The pool every kernel uses unless a caller passes another one (tests vary the count).
    static TBandPool& Shared();

private:
    void WorkerLoop(int index);
    bool RunInline(const std::vector<TBand>& bands, const TBandFunc& work);

    std::vector<std::thread> FThreads;
    mutable std::mutex FMutex;
    std::condition_variable FIdleCv;
    std::condition_variable FWorkCv;
    std::condition_variable FDoneCv;
    const TBandFunc* FWork = nullptr;
    const std::vector<TBand>* FBands = nullptr;
    std::vector<char> FHasWork;
    int FPending = 0;
    bool FStop = false;
    bool FRunning = false;
    bool FFailed = false;
    std::string FLastError;
};
