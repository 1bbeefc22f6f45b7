/*
 * Runs one job split into bands on a fixed set of worker threads, where the worker at index i
 * always runs band i. RunBands publishes the work and the band list under the mutex, raises one
 * flag per band and sleeps until FPending reaches zero. Each worker waits for its own flag, runs
 * its band outside the lock, then records any failure and counts down under the lock. A
 * thread-local pointer marks worker threads, so a nested call runs inline instead of waiting on
 * busy workers.
 */
#include "base/BandPool.h"

#include <stdexcept>

namespace {
// Set by WorkerLoop on each worker thread and nullptr on every other thread, which is how RunBands
// tells a nested call from an outside one.
thread_local const TBandPool* tlCurrentPool = nullptr;
}

TBandPool::TBandPool(int workerCount) {
    if (workerCount <= 0)
        workerCount = int(std::max(1u, std::thread::hardware_concurrency()));
    // Sized before any thread starts, because each worker reads its own flag as soon as it runs.
    FHasWork.assign(std::size_t(workerCount), 0);
    FThreads.reserve(std::size_t(workerCount));
    for (int i = 0; i < workerCount; ++i)
        FThreads.emplace_back([this, i] { WorkerLoop(i); });
}

TBandPool::~TBandPool() {
    {
        std::lock_guard lock(FMutex);
        // Set under the lock, so a worker between its predicate check and its wait cannot miss it;
        // a woken worker checks FStop before its flag and returns.
        FStop = true;
    }
    FWorkCv.notify_all();
    for (auto& t : FThreads)
        t.join();
}

TBandPool& TBandPool::Shared() {
    static TBandPool pool;
    return pool;
}

std::vector<TBand> TBandPool::SplitBands(int count, int workers) {
    std::vector<TBand> bands;
    if (workers <= 0)
        workers = 1;
    if (count < 0)
        count = 0;
    // Example: count 10 with 4 workers gives step 2 and bands [0,2) [2,4) [4,6) [6,10); count 3
    // with 4 workers gives step 0, three empty bands and a last band of [0,3).
    const int step = count / workers;
    bands.reserve(std::size_t(workers));
    for (int i = 0; i < workers; ++i) {
        const int begin = i * step;
        const int end = (i == workers - 1) ? count : begin + step;
        bands.push_back(TBand{i, begin, end});
    }
    return bands;
}

bool TBandPool::Run(int count, const TBandFunc& work) {
    return RunBands(SplitBands(count, WorkerCount()), work);
}

std::string TBandPool::LastError() const {
    std::lock_guard lock(FMutex);
    return FLastError;
}

bool TBandPool::RunInline(const std::vector<TBand>& bands, const TBandFunc& work) {
    std::string error;
    bool ok = true;
    for (const TBand& b : bands) {
        try {
            work(b);
        } catch (const std::exception& e) {
            if (ok)
                error = e.what();
            ok = false;
        } catch (...) {
            if (ok)
                error = "unknown error in a band";
            ok = false;
        }
    }
    if (!ok) {
        // Other workers may be failing at the same moment: the error state only under the lock.
        std::lock_guard lock(FMutex);
        if (FLastError.empty())
            FLastError = error;
    }
    return ok;
}

bool TBandPool::RunBands(const std::vector<TBand>& bands, const TBandFunc& work) {
    if (bands.size() > FThreads.size())
        throw std::invalid_argument("more bands than workers");
    // Called from inside one of our own bands: the workers are busy, run here.
    if (tlCurrentPool == this)
        return RunInline(bands, work);
    std::unique_lock lock(FMutex);
#ifndef NDEBUG
    if (FRunning)
        throw std::logic_error("band pool: Run called by a second thread while a run is under way");
#endif
    // In release builds a second caller waits here until the run under way clears FRunning.
    FIdleCv.wait(lock, [this] { return !FRunning; });
    FRunning = true;
    FLastError.clear();
    FWork = &work;
    FBands = &bands;
    FFailed = false;
    // Only the first bands.size() workers are flagged, so a list shorter than the pool completes
    // once those workers count down.
    FPending = int(bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i)
        FHasWork[i] = 1;
    lock.unlock();
    FWorkCv.notify_all();
    lock.lock();
    FDoneCv.wait(lock, [this] { return FPending == 0; });
    // Cleared because they point at the caller's arguments, which end with this call.
    FWork = nullptr;
    FBands = nullptr;
    FRunning = false;
    const bool ok = !FFailed;
    lock.unlock();
    // Wakes one caller held at FIdleCv.
    FIdleCv.notify_one();
    return ok;
}

void TBandPool::WorkerLoop(int index) {
    tlCurrentPool = this;
    for (;;) {
        const TBandFunc* work = nullptr;
        TBand band;
        {
            std::unique_lock lock(FMutex);
            FWorkCv.wait(lock, [this, index] { return FStop || FHasWork[std::size_t(index)]; });
            if (FStop)
                return;
            FHasWork[std::size_t(index)] = 0;
            work = FWork;
            band = (*FBands)[std::size_t(index)];
        }
        std::string error;
        bool failed = false;
        try {
            // An empty band is skipped but still counted down below; otherwise FPending would
            // never reach zero.
            if (band.End > band.Begin)
                (*work)(band);
        } catch (const std::exception& e) {
            failed = true;
            error = e.what();
        } catch (...) {
            failed = true;
            error = "unknown error in a band";
        }
        {
            std::lock_guard lock(FMutex);
            if (failed) {
                // Only the first failure's text is kept; RunBands cleared FLastError when the run
                // began.
                if (!FFailed)
                    FLastError = error;
                FFailed = true;
            }
            if (--FPending == 0)
                FDoneCv.notify_all();
        }
    }
}
