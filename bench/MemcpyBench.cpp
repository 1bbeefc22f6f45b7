#include "BenchUtil.h"

#include <cstring>

// Baseline: copying a whole 24 MP picture of 32-bit pixels. Whole-image kernels are read as
// a multiple of this figure.
static void BM_Memcpy(benchmark::State& state) {
    const int mp = int(state.range(0));
    const int height = mp * 1000000 / kBenchWidth;
    Bitmap32 src(kBenchWidth, height, 0xFF808080);
    Bitmap32 dst(kBenchWidth, height, 0);
    for (auto _ : state) {
        std::memcpy(dst.Bits(), src.Bits(), src.PixelCount() * 4);
        benchmark::DoNotOptimize(dst.Bits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(src.PixelCount()) * 4);
    SetMegapixelCounter(state, double(src.PixelCount()));
}
BENCHMARK(BM_Memcpy)->Arg(24)->Unit(benchmark::kMillisecond);
