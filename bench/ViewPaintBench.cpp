#include "BenchUtil.h"

#include "app/ImageView.h"
#include "layers/BitmapLayer.h"

#include <QImage>

#include <sys/resource.h>

namespace {

// User and system time of the whole process, all threads.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

// One full frame of the main view: 1600 x 1000 view pixels over a 24 MP pair at fit zoom, the
// depth map under the mono overlay at half opacity, the mask raster and the overflow marks.
// A frame must fit 16 ms; the layers scale only the source pixels under the view.
static void BM_ViewPaint(benchmark::State& state) {
    const Bitmap32 depth = MakeBenchDepth();
    const Bitmap32 mono = MakeBenchPhoto();
    Bitmap32 mask(kBenchWidth, kBenchHeight, 0x0000FF00);
    mask.FillRect(TRect{1000, 1000, 3000, 2500}, 0xFF00FF00);
    Bitmap32 overflow(kBenchWidth, kBenchHeight, 0x00FF0000);
    overflow.FillRect(TRect{4000, 500, 4600, 900}, 0xFFFF0000);
    overflow.FillRect(TRect{200, 3000, 900, 3600}, 0xFFFFFF00);

    TBitmapLayer depthLayer(&depth), monoLayer(&mono), overflowLayer(&overflow), maskLayer(&mask);
    monoLayer.SetOpacity(128);
    maskLayer.SetOpacity(127);
    TImageView view;
    view.resize(1600, 1000);
    for (TBitmapLayer* layer : {&depthLayer, &monoLayer, &overflowLayer, &maskLayer})
        view.AddLayer(layer);
    view.SetImageSize(QSize(kBenchWidth, kBenchHeight));
    view.SetViewStatus(vst_Fit);

    QImage frame(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        view.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    // The painter may spread a frame over helper threads: the CPU time of all threads per frame
    // is the figure that does not depend on what else the machine is doing.
    state.counters["cpu_ms_all_threads"] =
        (ProcessCpuSeconds() - cpuBefore) * 1000.0 / double(state.iterations());
    SetMegapixelCounter(state, 1600.0 * 1000.0);
}
BENCHMARK(BM_ViewPaint)->Unit(benchmark::kMillisecond)->UseRealTime();
