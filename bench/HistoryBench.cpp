#include "BenchUtil.h"

#include "history/HistoryRecorder.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

// Resident memory of the process in MiB.
double ResidentMiB() {
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The depth map and its history as the editor wires them.
struct TBenchHistory {
    Bitmap32 Map;
    THistory History;
    TDatenHistEntryBmp Bmp{&Map};
    THistoryRecorder Recorder{History, Bmp};
    int Generation = 0;
    // Changes write noise instead of a plane: nothing packs, the worst case for memory.
    bool Noise = false;

    explicit TBenchHistory(int mp) : Map(MakeBenchDepth(kBenchWidth, mp * 1000000 / kBenchWidth)) {
        Recorder.Setup({});
    }

    // A plane laid over the area, as a fill or a swivel writes it: new values everywhere, so
    // the "after" crop cannot lean on the "before" one.
    void Change(const TRect& r) {
        ++Generation;
        const int shift = Generation * 13;
        std::uint32_t seed = std::uint32_t(Generation);
        for (int y = r.Top; y < r.Bottom; ++y) {
            TColor32* row = Map.Row(y);
            for (int x = r.Left; x < r.Right; ++x) {
                seed = seed * 1664525u + 1013904223u;
                row[x] = DepthGrey(Noise ? int(seed >> 24) : (x / 29 + y / 17 + shift) & 0xFF);
            }
        }
    }

    void RecordChange(const TRect& r) {
        Recorder.BeginDepthChange();
        Change(r);
        Recorder.AddChangedArea(r);
        Recorder.Record();
    }

    std::size_t EntryBytes(int index) {
        const auto* e = History.EntryDatas(index).FindAs<TDatenObjectHistEntryBmp>(Bmp.GetName());
        return e ? e->ByteSize() : 0;
    }
};

TRect ChangeArea(const Bitmap32& map, int changedMp) {
    if (changedMp >= map.Width() * map.Height() / 1000000)
        return map.BoundsRect();
    const int side = changedMp == 1 ? 1000 : int(std::sqrt(changedMp * 1.0e6));
    return TRect{1200, 900, 1200 + side, 900 + side};
}

} // namespace

// One recorded change: the "before" copy taken when the change starts, then the record of the
// changed area. Arguments: map megapixels, changed megapixels. The change itself is not timed.
static void BM_HistoryRecord(benchmark::State& state) {
    TBenchHistory b(int(state.range(0)));
    const TRect r = ChangeArea(b.Map, int(state.range(1)));
    for (auto _ : state) {
        b.Recorder.BeginDepthChange();
        state.PauseTiming();
        b.Change(r);
        b.Recorder.AddChangedArea(r);
        state.ResumeTiming();
        b.Recorder.Record();
    }
    SetMegapixelCounter(state, double(r.Width()) * r.Height());
    state.counters["entry B/px"] =
        double(b.EntryBytes(b.History.PosIdx())) / (double(r.Width()) * r.Height());
}
BENCHMARK(BM_HistoryRecord)
    ->Args({24, 1})
    ->Args({24, 24})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Undo of a whole-map change (the redo that sets up the next round is not timed).
static void BM_HistoryUndo(benchmark::State& state) {
    TBenchHistory b(int(state.range(0)));
    b.RecordChange(b.Map.BoundsRect());
    for (auto _ : state) {
        b.Recorder.Undo();
        state.PauseTiming();
        b.Recorder.Redo();
        state.ResumeTiming();
    }
    SetMegapixelCounter(state, double(b.Map.PixelCount()));
}
BENCHMARK(BM_HistoryUndo)->Arg(24)->UseRealTime()->Unit(benchmark::kMillisecond);

static void BM_HistoryRedo(benchmark::State& state) {
    TBenchHistory b(int(state.range(0)));
    b.RecordChange(b.Map.BoundsRect());
    for (auto _ : state) {
        state.PauseTiming();
        b.Recorder.Undo();
        state.ResumeTiming();
        b.Recorder.Redo();
    }
    SetMegapixelCounter(state, double(b.Map.PixelCount()));
}
BENCHMARK(BM_HistoryRedo)->Arg(24)->UseRealTime()->Unit(benchmark::kMillisecond);

// Memory after 30 whole-map changes: resident memory of the process grown by the map, its
// "before" copy and the 30 entries, and the bytes the entries hold. Second argument: 0 planes
// laid over the map, 1 noise (nothing packs: the worst case).
static void BM_HistoryMemory(benchmark::State& state) {
    for (auto _ : state) {
        const double before = ResidentMiB();
        auto b = std::make_unique<TBenchHistory>(int(state.range(0)));
        b->Noise = state.range(1) != 0;
        for (int i = 0; i < 30; ++i)
            b->RecordChange(b->Map.BoundsRect());
        std::size_t entries = 0;
        for (int i = 0; i < THistRingPuffer::kSize; ++i)
            entries += b->EntryBytes(i);
        state.counters["RSS MiB"] = ResidentMiB() - before;
        state.counters["entries MiB"] = double(entries) / (1024.0 * 1024.0);
    }
}
BENCHMARK(BM_HistoryMemory)
    ->Args({24, 0})
    ->Args({24, 1})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
