#include "BenchEditor.h"
#include "BenchUtil.h"

#include <QFile>

#include <cstdio>
#include <memory>

namespace {

// Resident and peak resident memory of the process in MiB (Linux).
void AddMemoryCounters(benchmark::State& state) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const auto value = [&] { return line.simplified().split(' ').value(1).toDouble() / 1024; };
        if (line.startsWith("VmRSS:"))
            state.counters["RSS_MiB"] = value();
        else if (line.startsWith("VmHWM:"))
            state.counters["PeakRSS_MiB"] = value();
    }
}

} // namespace

// OpenMonoTMap of a 24 MP pair: decoding both files, the Sobel edges, the full contour lines
// and the full preview, and the history's first copy. Compare with the sum of BM_LoadJpeg,
// BM_LoadPng, BM_Sobel, BM_Topomap and BM_Preview.
static void BM_OpenPair(benchmark::State& state) {
    TBenchEditor& e = BenchEditor();
    if (!e.Ready()) {
        state.SkipWithError("cannot write the benchmark pair");
        return;
    }
    for (auto _ : state) {
        e.Open();
        benchmark::DoNotOptimize(e.Dm->Anaglyphe().Bits());
    }
    if (e.Dm->IsGlobalLock())
        state.SkipWithError("the pair did not open");
    SetMegapixelCounter(state, double(e.Dm->Tiefenmap().PixelCount()));
}
BENCHMARK(BM_OpenPair)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();

// The save command of a changed 24 MP depth map: the backup copy of the file, the PNG written
// in place and the work-state file.
static void BM_SaveDepth(benchmark::State& state) {
    TBenchEditor& e = BenchEditor();
    if (e.Dm->IsGlobalLock())
        e.Open();
    Bitmap32& depth = e.Dm->Tiefenmap();
    int v = 0;
    for (auto _ : state) {
        state.PauseTiming();
        depth.SetPixel(10, 10, DepthGrey(v++ & 0xFF));
        e.Dm->SetSaveStatus(savst_None); // every save makes its backup
        e.Dm->SetChangedTMap(chgst_TMap);
        state.ResumeTiming();
        e.Dm->ActionFileSaveExecute();
    }
    if (!e.Dm->ChangedTMap().Empty())
        state.SkipWithError("the save failed");
    SetMegapixelCounter(state, double(depth.PixelCount()));
}
BENCHMARK(BM_SaveDepth)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();

// Resident memory with a 24 MP pair open and every overlay at full size (a line drawn, so the
// stroke raster exists too).
static void BM_OpenPairMemory(benchmark::State& state) {
    TBenchEditor& e = BenchEditor();
    if (e.Dm->IsGlobalLock())
        e.Open();
    for (auto _ : state) {
        TPinselDraw& engine = e.Dm->PinselDraw();
        engine.AddHistory(&e.Dm->DatenHistEntryBmp());
        engine.BeginDraw();
        engine.AddLineDraw(TFloatPoint{100, 100}, TFloatPoint{900, 700}, false);
        engine.AddHistory(qrt_HistoryNewEntry);
        e.Dm->WorkOffQueue();
    }
    AddMemoryCounters(state);
}
BENCHMARK(BM_OpenPairMemory)->Arg(24)->Iterations(1)->Unit(benchmark::kMillisecond);
