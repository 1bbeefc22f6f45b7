#include "base/BandPool.h"

#include <stdexcept>

namespace {
thread_local const TBandPool* tlCurrentPool = nullptr;
}

TBandPool::TBandPool(int workerCount) {
    if (workerCount <= 0)
        workerCount = int(std::max(1u, std::thread::hardware_concurrency()));
    FHasWork.assign(std::size_t(workerCount), 0);
    FThreads.reserve(std::size_t(workerCount));
    for (int i = 0; i < workerCount; ++i)
        FThreads.emplace_back([this, i] { WorkerLoop(i); });
}

TBandPool::~TBandPool() {
    {
        std::lock_guard lock(FMutex);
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

bool TBandPool::RunBands(const std::vector<TBand>& bands, const TBandFunc& work) {
    if (bands.size() > FThreads.size())
        throw std::invalid_argument("more bands than workers");
    FLastError.clear();
    if (tlCurrentPool == this) {
        // Called from inside one of our own bands: the workers are busy, run here.
        bool ok = true;
        for (const TBand& b : bands) {
            try {
                work(b);
            } catch (const std::exception& e) {
                ok = false;
                if (FLastError.empty())
                    FLastError = e.what();
            }
        }
        return ok;
    }
    std::unique_lock lock(FMutex);
    FWork = &work;
    FBands = &bands;
    FFailed = false;
    FPending = int(bands.size());
    for (std::size_t i = 0; i < bands.size(); ++i)
        FHasWork[i] = 1;
    lock.unlock();
    FWorkCv.notify_all();
    lock.lock();
    FDoneCv.wait(lock, [this] { return FPending == 0; });
    FWork = nullptr;
    FBands = nullptr;
    return !FFailed;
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
                if (!FFailed)
                    FLastError = error;
                FFailed = true;
            }
            if (--FPending == 0)
                FDoneCv.notify_all();
        }
    }
}
