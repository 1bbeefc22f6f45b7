#include "BenchUtil.h"

#include "views/Anaglyph.h"
#include "views/DepthShift.h"
#include "views/PreviewMaker.h"
#include "views/StereoView.h"
#include "views/Topomap.h"

namespace {

// One 6000-wide pair of `mp` megapixels, made once per size.
struct TBenchPair {
    Bitmap32 Mono;
    Bitmap32 Depth;
};

const TBenchPair& BenchPair(int mp) {
    static int madeFor = -1;
    static TBenchPair pair;
    if (madeFor != mp) {
        const int height = mp * 1000000 / kBenchWidth;
        pair.Mono = MakeBenchPhoto(kBenchWidth, height);
        pair.Depth = MakeBenchDepth(kBenchWidth, height);
        madeFor = mp;
    }
    return pair;
}

float PreviewDeviation(const Bitmap32& mono) {
    return float(mono.Width() * kPreviewDisparity);
}

} // namespace

// Shift of the whole pair into both views (every call clears both views first).
static void BM_DepthShift(benchmark::State& state) {
    const TBenchPair& p = BenchPair(int(state.range(0)));
    Bitmap32 l(p.Mono.Width(), p.Mono.Height()), r = l; // allocated and touched beforehand
    for (auto _ : state) {
        ProcessDepthShift(p.Mono, p.Depth, l, r, p.Mono.BoundsRect(), PreviewDeviation(p.Mono),
                          kPreviewSpiegelBreite);
        benchmark::DoNotOptimize(l.Bits());
    }
    SetMegapixelCounter(state, double(p.Mono.PixelCount()));
}
BENCHMARK(BM_DepthShift)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_Anaglyph(benchmark::State& state) {
    const TBenchPair& p = BenchPair(int(state.range(0)));
    Bitmap32 l, r;
    ProcessDepthShift(p.Mono, p.Depth, l, r, p.Mono.BoundsRect(), PreviewDeviation(p.Mono),
                      kPreviewSpiegelBreite);
    Bitmap32 a = p.Mono;
    for (auto _ : state) {
        ProcessAnaglyph(l, r, a, a.BoundsRect());
        benchmark::DoNotOptimize(a.Bits());
    }
    SetMegapixelCounter(state, double(p.Mono.PixelCount()));
}
BENCHMARK(BM_Anaglyph)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();

// Every colour mode over the whole pair; the second argument is the mode.
static void BM_AnaglyphMode(benchmark::State& state) {
    const TBenchPair& p = BenchPair(int(state.range(0)));
    const auto mode = TStereoMode(state.range(1));
    Bitmap32 l, r;
    ProcessDepthShift(p.Mono, p.Depth, l, r, p.Mono.BoundsRect(), PreviewDeviation(p.Mono),
                      kPreviewSpiegelBreite);
    Bitmap32 a = p.Mono;
    for (auto _ : state) {
        ProcessAnaglyph(mode, l, r, a, a.BoundsRect());
        benchmark::DoNotOptimize(a.Bits());
    }
    state.SetLabel(StereoModeCliName(mode).toStdString());
    SetMegapixelCounter(state, double(p.Mono.PixelCount()));
}
BENCHMARK(BM_AnaglyphMode)
    ->ArgsProduct({{24},
                   {stm_DuboisRedCyan, stm_DuboisGreenMagenta, stm_DuboisAmberBlue, stm_GreyRedCyan,
                    stm_HalfColourRedCyan}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same row kernels on one thread without the pool: processor time that a loaded machine
// does not blur (the pool divides the wall time by the number of cores).
static void BM_AnaglyphModeRows(benchmark::State& state) {
    const TBenchPair& p = BenchPair(int(state.range(0)));
    const auto mode = TStereoMode(state.range(1));
    Bitmap32 l, r;
    ProcessDepthShift(p.Mono, p.Depth, l, r, p.Mono.BoundsRect(), PreviewDeviation(p.Mono),
                      kPreviewSpiegelBreite);
    Bitmap32 a = p.Mono;
    const TAnaglyphRowKernel row = AnaglyphRowKernels(mode).back();
    for (auto _ : state) {
        for (int y = 0; y < a.Height(); ++y)
            row(l.Row(y), r.Row(y), a.Row(y), a.Width());
        benchmark::DoNotOptimize(a.Bits());
    }
    state.SetLabel(StereoModeCliName(mode).toStdString());
    SetMegapixelCounter(state, double(p.Mono.PixelCount()));
}
BENCHMARK(BM_AnaglyphModeRows)
    ->ArgsProduct({{24},
                   {stm_DuboisRedCyan, stm_DuboisGreenMagenta, stm_DuboisAmberBlue, stm_GreyRedCyan,
                    stm_HalfColourRedCyan}})
    ->Unit(benchmark::kMillisecond);

// The pictures of the modes that show the views themselves.
static void BM_StereoView(benchmark::State& state) {
    const TBenchPair& p = BenchPair(int(state.range(0)));
    const auto mode = TStereoMode(state.range(1));
    const bool half = state.range(2) != 0;
    Bitmap32 l, r;
    ProcessDepthShift(p.Mono, p.Depth, l, r, p.Mono.BoundsRect(), PreviewDeviation(p.Mono),
                      kPreviewSpiegelBreite);
    Bitmap32 picture;
    ProcessStereoView(mode, half, l, r, picture, l.BoundsRect()); // allocates
    for (auto _ : state) {
        ProcessStereoView(mode, half, l, r, picture, l.BoundsRect());
        benchmark::DoNotOptimize(picture.Bits());
    }
    state.SetLabel(StereoModeCliName(mode).toStdString() + (half ? " half" : ""));
    SetMegapixelCounter(state, double(p.Mono.PixelCount()));
}
BENCHMARK(BM_StereoView)
    ->Args({24, stm_SideBySide, 0})
    ->Args({24, stm_SideBySide, 1})
    ->Args({24, stm_LeftView, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The update after opening a pair: shift and anaglyph of the whole image.
static void BM_Preview(benchmark::State& state) {
    const TBenchPair& p = BenchPair(int(state.range(0)));
    Bitmap32 mono = p.Mono, depth = p.Depth, anaglyph;
    TPreviewMaker maker;
    maker.SetBitmaps(&mono, &depth, &anaglyph);
    maker.GenerateStereoscopicImages(); // allocates the views
    for (auto _ : state) {
        maker.AddModifiedArea(mono.BoundsRect());
        benchmark::DoNotOptimize(maker.GenerateStereoscopicImages());
    }
    SetMegapixelCounter(state, double(mono.PixelCount()));
}
BENCHMARK(BM_Preview)
    ->Arg(24)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Switching the preview of an open pair to another mode: the whole pair in one update, here
// from red-cyan to side by side and back (the argument: 0 full width, 1 half width).
static void BM_PreviewModeSwitch(benchmark::State& state) {
    const TBenchPair& p = BenchPair(int(state.range(0)));
    Bitmap32 mono = p.Mono, depth = p.Depth, anaglyph, picture;
    TPreviewMaker maker;
    maker.SetBitmaps(&mono, &depth, &anaglyph);
    maker.GenerateStereoscopicImages();
    bool sideBySide = false;
    for (auto _ : state) {
        sideBySide = !sideBySide;
        if (sideBySide)
            maker.SetStereoMode(stm_SideBySide, state.range(1) != 0, &picture);
        else
            maker.SetStereoMode(stm_DuboisRedCyan);
        benchmark::DoNotOptimize(maker.GenerateStereoscopicImages());
    }
    SetMegapixelCounter(state, double(mono.PixelCount()));
}
BENCHMARK(BM_PreviewModeSwitch)
    ->Args({24, 0})
    ->Args({24, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The update after one brush stamp of side `range` in the middle of the 24 MP pair.
static void BM_PreviewArea(benchmark::State& state) {
    const int side = int(state.range(0));
    const TBenchPair& p = BenchPair(24);
    Bitmap32 mono = p.Mono, depth = p.Depth, anaglyph;
    TPreviewMaker maker;
    maker.SetBitmaps(&mono, &depth, &anaglyph);
    maker.GenerateStereoscopicImages();
    const TRect stamp{(mono.Width() - side) / 2, (mono.Height() - side) / 2,
                      (mono.Width() + side) / 2, (mono.Height() + side) / 2};
    for (auto _ : state) {
        maker.AddModifiedArea(stamp);
        benchmark::DoNotOptimize(maker.GenerateStereoscopicImages());
    }
    SetMegapixelCounter(state, double(side) * side);
}
BENCHMARK(BM_PreviewArea)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_Topomap(benchmark::State& state) {
    const TBenchPair& p = BenchPair(int(state.range(0)));
    Bitmap32 topo(p.Depth.Width(), p.Depth.Height(), 0);
    const int divisor = TopoDivisor(kTopoLinesDefault);
    for (auto _ : state) {
        ProcessTopmap(p.Depth, topo, divisor, p.Depth.BoundsRect());
        benchmark::DoNotOptimize(topo.Bits());
    }
    SetMegapixelCounter(state, double(p.Depth.PixelCount()));
}
BENCHMARK(BM_Topomap)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();
