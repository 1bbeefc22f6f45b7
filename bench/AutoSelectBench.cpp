#include "BenchUtil.h"

#include "masks/SobelFilter.h"
#include "masks/Wizard.h"

#include <cstdint>

namespace {

// A photo-like scene for the selection tools: a gently shaded, slightly noisy background that
// covers most of the picture (as a sky or a wall does), with a grid of round objects of other
// colours and scattered specks on it. The wand clicked into the background has to flood about
// four fifths of the pixels and trace the outlines around every object.
const Bitmap32& SelectionScene() {
    static const Bitmap32 scene = [] {
        Bitmap32 bmp(kBenchWidth, kBenchHeight);
        std::uint32_t seed = 987654321u;
        for (int y = 0; y < kBenchHeight; ++y) {
            TColor32* row = bmp.Row(y);
            for (int x = 0; x < kBenchWidth; ++x) {
                seed = seed * 1664525u + 1013904223u;
                const int noise = int(seed >> 30);           // 0..3
                const int shade = (x / 1000 + y / 1000) % 3; // 0..2
                row[x] = Color32(std::uint8_t(120 + shade + noise), std::uint8_t(160 + noise),
                                 std::uint8_t(200 - shade));
                if ((seed >> 8 & 0x3FF) == 0) // about one speck in a thousand pixels
                    row[x] = Color32(30, 30, 30);
            }
        }
        // Round objects of radius 90 every 300 pixels, each of its own colour.
        for (int cy = 150; cy < kBenchHeight; cy += 300)
            for (int cx = 150; cx < kBenchWidth; cx += 300) {
                const TColor32 c = Color32(std::uint8_t(cx / 30), std::uint8_t(40 + cy / 40), 60);
                for (int y = cy - 90; y <= cy + 90; ++y)
                    for (int x = cx - 90; x <= cx + 90; ++x)
                        if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= 90 * 90)
                            bmp.SetPixel(x, y, c);
            }
        return bmp;
    }();
    return scene;
}

void CountOutlines(benchmark::State& state, const TWizard& wizard) {
    std::size_t vertices = 0;
    for (const auto& p : wizard.MaskUmriss())
        vertices += p.size();
    state.counters["outlines"] = double(wizard.MaskUmriss().size());
    state.counters["vertices"] = double(vertices);
    state.counters["boundary"] = double(wizard.Rand().size());
}

} // namespace

static void BM_Sobel(benchmark::State& state) {
    const int height = int(state.range(0)) * 1000000 / kBenchWidth;
    const Bitmap32 mono = MakeBenchPhoto(kBenchWidth, height);
    Bitmap32 edge;
    for (auto _ : state) {
        ProcessSobelEdgeDetection(mono, edge, 127);
        benchmark::DoNotOptimize(edge.Bits());
    }
    SetMegapixelCounter(state, double(mono.PixelCount()));
}
BENCHMARK(BM_Sobel)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();

// The wand clicked into the background; similarity is marked on the band pool, so wall time.
static void BM_Wand(benchmark::State& state) {
    const Bitmap32& scene = SelectionScene();
    TWizard wizard;
    for (auto _ : state) {
        wizard.Wizard(scene, TFloatPoint{10, 10}, wizfm_RGB, 8);
        benchmark::DoNotOptimize(wizard.MaskUmriss().data());
    }
    SetMegapixelCounter(state, double(scene.PixelCount()));
    CountOutlines(state, wizard);
}
BENCHMARK(BM_Wand)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_SameColour(benchmark::State& state) {
    const Bitmap32& scene = SelectionScene();
    TWizard wizard;
    const TColor32 start = scene.Pixel(10, 10);
    for (auto _ : state) {
        wizard.Import(scene, start, wizfm_RGB, 8, scene.BoundsRect());
        benchmark::DoNotOptimize(wizard.MaskUmriss().data());
    }
    SetMegapixelCounter(state, double(scene.PixelCount()));
    CountOutlines(state, wizard);
}
BENCHMARK(BM_SameColour)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();
