#include "BenchUtil.h"

#include "masks/BitmapLayerMaske.h"
#include "masks/MaskOperations.h"
#include "masks/PinselMask.h"

#include <cmath>
#include <random>

namespace {

// A mask of a few wavy polygons with about 2,000 vertices in all, one of them a hole in the
// largest, spread over the benchmark image.
TArrayOfArrayOfFloatPoint BenchMask(int width, int height) {
    struct TBlob {
        double Cx, Cy, R, Wave;
        int Lobes, Points;
        bool Hole;
    };
    const TBlob blobs[] = {
        {0.40, 0.45, 0.30, 0.15, 7, 900, false},
        {0.40, 0.45, 0.10, 0.10, 5, 300, true},
        {0.80, 0.30, 0.12, 0.20, 9, 450, false},
        {0.75, 0.80, 0.10, 0.25, 4, 350, false},
    };
    const double scale = std::min(width, height);
    TArrayOfArrayOfFloatPoint polys;
    for (const TBlob& b : blobs) {
        TArrayOfFloatPoint poly;
        for (int i = 0; i < b.Points; ++i) {
            const double a = 2 * M_PI * (b.Hole ? b.Points - i : i) / b.Points;
            const double r = b.R * scale * (1 + b.Wave * std::sin(b.Lobes * a));
            poly.push_back(TFloatPoint{float(b.Cx * width + r * std::cos(a)),
                                       float(b.Cy * height + r * std::sin(a))});
        }
        polys.push_back(std::move(poly));
    }
    return polys;
}

} // namespace

// Redraw of the mask raster after an edit: background, outline and even-odd fill of the whole
// image-sized raster.
static void BM_MaskRaster(benchmark::State& state) {
    const int height = int(state.range(0)) * 1000000 / kBenchWidth;
    TBitmapLayerMaske layer;
    layer.SetBitMap(Bitmap32(kBenchWidth, height));
    layer.SetPolys(BenchMask(kBenchWidth, height));
    for (auto _ : state) {
        layer.UpdateMaskBitmap();
        benchmark::DoNotOptimize(layer.Bitmap().Bits());
        benchmark::ClobberMemory();
    }
    SetMegapixelCounter(state, double(layer.Bitmap().PixelCount()));
}
BENCHMARK(BM_MaskRaster)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();

// Redraw after a same-colour selection: about 3,800 small irregular pieces on a raster of the
// sample pair's size; the outline of every piece is stroked and the pieces filled.
static void BM_MaskRedraw(benchmark::State& state) {
    const int width = 1282, height = 1110;
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    TArrayOfArrayOfFloatPoint pieces;
    for (int i = 0; i < int(state.range(0)); ++i) {
        const double cx = unit(rng) * width, cy = unit(rng) * height, r = 2 + 8 * unit(rng);
        const int points = 6 + int(20 * unit(rng));
        TArrayOfFloatPoint poly;
        for (int k = 0; k < points; ++k) {
            const double a = 2 * M_PI * k / points, d = r * (0.6 + 0.4 * unit(rng));
            poly.push_back(TFloatPoint{float(cx + d * std::cos(a)), float(cy + d * std::sin(a))});
        }
        pieces.push_back(std::move(poly));
    }
    TBitmapLayerMaske layer;
    layer.SetBitMap(Bitmap32(width, height));
    layer.SetPolys(pieces);
    for (auto _ : state) {
        layer.UpdateMaskBitmap();
        benchmark::DoNotOptimize(layer.Bitmap().Bits());
        benchmark::ClobberMemory();
    }
    state.counters["pieces"] = double(pieces.size());
}
BENCHMARK(BM_MaskRedraw)->Arg(3800)->Unit(benchmark::kMillisecond)->UseRealTime();

// "Maske aufblähen" of the same mask: offset by one pixel and simplification, without redraw.
static void BM_MaskOffset(benchmark::State& state) {
    const TArrayOfArrayOfFloatPoint mask = BenchMask(kBenchWidth, kBenchHeight);
    std::size_t points = 0;
    for (auto _ : state) {
        const TArrayOfArrayOfFloatPoint grown = OffsetMaskPolys(mask, -1.0);
        points = PointCount(grown);
        benchmark::DoNotOptimize(points);
    }
    state.counters["points_in"] = double(PointCount(mask));
    state.counters["points_out"] = double(points);
}
BENCHMARK(BM_MaskOffset)->Unit(benchmark::kMillisecond);

// Rebuild of the brush stamp (size 400, gradient 100: 201 soft passes) and its 32-pixel preview.
static void BM_PinselMask(benchmark::State& state) {
    Bitmap32 thumb(32, 32);
    TPinselMask mask(&thumb);
    mask.SetPinselSize(int(state.range(0)));
    mask.SetPinselGrad(1.0f);
    bool flip = false;
    for (auto _ : state) {
        // The transparency is not in the pixels, but a change rebuilds the stamp.
        flip = !flip;
        mask.SetPinselTran(flip ? 0.5f : 0.0f);
        benchmark::DoNotOptimize(mask.BmpPinselMask().Bits());
    }
    SetMegapixelCounter(state, double(mask.BmpPinselMask().PixelCount()));
}
BENCHMARK(BM_PinselMask)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();
