#include "BenchUtil.h"
#include "support/KonstTool.h"

#include "masks/PinselMask.h"
#include "model/EbeneList.h"
#include "model/ModelContext.h"
#include "model/ToolData.h"
#include "paint/FillMaske.h"
#include "paint/NetzData.h"
#include "paint/NetzFill.h"
#include "paint/PinselDraw.h"

#include <cmath>
#include <memory>

namespace {

// A mask raster of the bench size: open, with a covered block and a soft rim around it.
Bitmap32 BenchMaskRaster() {
    Bitmap32 m(kBenchWidth, kBenchHeight, 0x0000FF00u);
    m.FillRect(TRect{999, 999, 2001, 2001}, 0x8000FF00u);
    m.FillRect(TRect{1000, 1000, 2000, 2000}, 0xFF00FF00u);
    return m;
}

// Contour-like closed outlines around the image centre: wavy rings, `count` of them with
// `points` vertices each.
TArrayOfArrayOfFloatPoint BenchContours(int count, int points) {
    TArrayOfArrayOfFloatPoint polys;
    const double cx = kBenchWidth / 2.0, cy = kBenchHeight / 2.0;
    for (int k = 0; k < count; ++k) {
        TArrayOfFloatPoint p;
        const double r0 = 150.0 + k * 90.0;
        for (int i = 0; i < points; ++i) {
            const double a = 2 * M_PI * i / points;
            const double r = r0 * (1.0 + 0.08 * std::sin(5 * a + k) + 0.03 * std::sin(17 * a));
            p.push_back(
                TFloatPoint{float(cx + 1.3 * r * std::cos(a)), float(cy + r * std::sin(a))});
        }
        polys.push_back(std::move(p));
    }
    return polys;
}

} // namespace

// One brush stamp of the given size, gradient 100, raise mode, on a 24 MP map: the cost of
// one step of a drag (it must stay far below a 16 ms frame).
static void BM_BrushStamp(benchmark::State& state) {
    const int size = int(state.range(0));
    Bitmap32 depth = MakeBenchDepth();
    Bitmap32 status(kBenchWidth, kBenchHeight, 0);
    const Bitmap32 mask = BenchMaskRaster();
    TPinselMask brush;
    brush.SetPinselSize(size);
    brush.SetPinselGrad(1.0f);
    TPinselMask edge;
    auto tool = MakeKonstTool(1, tfm_Move);
    TPinselDraw engine(tool.get(), &depth, &status, &mask, &brush, &edge);
    const TRect stamp{3000, 2500, 3000 + size, 2500 + size};
    engine.BeginDraw();
    for (auto _ : state) {
        state.PauseTiming();
        status.FillRect(stamp, 0); // as if the stroke reached new pixels
        state.ResumeTiming();
        engine.AddDraw(stamp, true, true);
        engine.DrawOueue();
    }
    SetMegapixelCounter(state, double(size) * size);
}
BENCHMARK(BM_BrushStamp)->Arg(400)->Unit(benchmark::kMillisecond);

// A 3,000-pixel line of width 200 on a 24 MP map: outline, stroke raster and the polygon fill
// on all cores; the argument is the brush gradient in per cent (the soft rim is drawn into the
// stroke raster as one outline per pixel of rim width).
static void BM_LineDraw(benchmark::State& state, int gradient) {
    Bitmap32 depth = MakeBenchDepth();
    Bitmap32 status(kBenchWidth, kBenchHeight, 0);
    const Bitmap32 mask = BenchMaskRaster();
    TPinselMask brush;
    brush.SetPinselSize(200);
    brush.SetPinselGrad(float(gradient) / 100.0f);
    TPinselMask edge;
    auto tool = MakeKonstTool(180, tfm_Fill);
    TPinselDraw engine(tool.get(), &depth, &status, &mask, &brush, &edge);
    for (auto _ : state) {
        engine.AddLineDraw({1500, 1000}, {4500, 1200}, true);
        engine.DrawOueue();
    }
    SetMegapixelCounter(state, 3000.0 * 200.0);
}
BENCHMARK_CAPTURE(BM_LineDraw, Hard, 0)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_LineDraw, Gradient20, 20)
    ->Arg(24)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Masked fill of a whole 24 MP map (all rows on the band pool), with a constant and with a
// plane tool.
static void BM_MaskedFill(benchmark::State& state, bool plane) {
    Bitmap32 depth = MakeBenchDepth();
    Bitmap32 status(kBenchWidth, kBenchHeight, 0);
    const Bitmap32 mask = BenchMaskRaster();
    TEbeneList ebenen("Ebenen");
    ModelContext().EbeneList = &ebenen;
    auto tool = MakeKonstTool(90, tfm_Fill);
    if (plane) {
        TEbeneData* e = ebenen.New();
        const float pts[3][3] = {{0, 0, 20}, {6000, 0, 240}, {0, 4000, 120}};
        for (int i = 0; i < 3; ++i) {
            e->SetPunktValueSrc(TEbenenPunkt(i), eps_Konst);
            e->SetPunktKonstVal(TEbenenPunkt(i), int(pts[i][2]));
            e->SetPunktPosition(TEbenenPunkt(i), TFloatPoint{pts[i][0], pts[i][1]});
        }
        tool->SetValueSrc(dfms_Einz, tfvs_Ebene);
        tool->SetEbeneID(dfms_Einz, e->EbeneID());
    }
    for (auto _ : state) {
        const TRect r = FillMaske(depth, mask, status, *tool, 255, depth.BoundsRect(), true);
        benchmark::DoNotOptimize(r);
    }
    ModelContext().EbeneList = nullptr;
    SetMegapixelCounter(state, double(depth.PixelCount()));
}
BENCHMARK_CAPTURE(BM_MaskedFill, Konst, false)
    ->Arg(24)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_MaskedFill, Ebene, true)
    ->Arg(24)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The mesh fill of the contour-line dialog: 20 contour masks with 50,000 outline points in
// all, sampled, triangulated and filled into a 24 MP map.
static void BM_MeshFill(benchmark::State& state) {
    Bitmap32 depth = MakeBenchDepth();
    const TArrayOfArrayOfFloatPoint contours = BenchContours(20, 2500);
    TNetzData netz("Netz");
    std::size_t triangles = 0;
    for (auto _ : state) {
        netz.ClearNetz();
        for (std::size_t k = 0; k < contours.size(); ++k)
            ErstelleNetzDataAusPolygonen(netz, {contours[k]}, int(20 + 10 * k), kBenchWidth,
                                         kBenchHeight, 2.3f);
        netz.CalculateDelauny();
        TRect bereich{};
        ProcessNetz(depth, Bitmap32(), netz, false, bereich);
        triangles = netz.Triangles().size();
    }
    state.counters["points"] = double(netz.ColorPoints().size());
    state.counters["triangles"] = double(triangles);
}
BENCHMARK(BM_MeshFill)->Unit(benchmark::kMillisecond)->UseRealTime();

// Sampling one outline of 100,000 points into a mesh: the one-point-per-pixel rule must stay a
// lookup.
static void BM_NetzPoints(benchmark::State& state) {
    const int n = int(state.range(0));
    TArrayOfFloatPoint outline;
    for (int i = 0; i < n; ++i) {
        const double a = 2 * M_PI * i / n;
        outline.push_back(TFloatPoint{float(3000 + 2900 * std::cos(a) + (i % 7) * 0.3),
                                      float(2000 + 1900 * std::sin(a))});
    }
    TNetzData netz("Netz");
    for (auto _ : state) {
        netz.ClearNetz();
        ErstelleNetzDataAusPolygonen(netz, {outline}, 100, kBenchWidth, kBenchHeight, 0.1f);
        benchmark::DoNotOptimize(netz.ColorPoints().size());
    }
    state.counters["points"] = double(netz.ColorPoints().size());
}
BENCHMARK(BM_NetzPoints)->Arg(100000)->Unit(benchmark::kMillisecond);
