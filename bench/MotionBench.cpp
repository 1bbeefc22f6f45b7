/*
 * Times series mode's carry of masks and measurement points to the next frame. A generated photo
 * is shifted by a fixed offset to make the second frame; each pass computes the motion flow
 * between the frames and then the motion plan for all masks and points.
 */
#include "BenchUtil.h"

#include "base/BandPool.h"
#include "masks/MaskMotion.h"
#include "masks/MaskenList.h"
#include "masks/MotionFlow.h"
#include "model/MesspunktList.h"

#include <cmath>
#include <cstring>

namespace {

// The next frame: the photograph moved 9 pixels right and 4 down (the edge repeated).
Bitmap32 MovedFrame(const Bitmap32& from) {
    // Requires w > dx, or the copy length below would be negative.
    const int w = from.Width(), h = from.Height(), dx = 9, dy = 4;
    Bitmap32 to(w, h);
    for (int y = 0; y < h; ++y) {
        // Row y takes source row y - 4, clamped to 0, so the top four rows repeat row 0.
        const TColor32* src = from.Row(std::max(0, y - dy));
        TColor32* dst = to.Row(y);
        for (int x = 0; x < dx; ++x)
            dst[x] = src[0];
        // Copies w - 9 pixels shifted right; the source's last 9 pixels fall off.
        std::memcpy(dst + dx, src, std::size_t(w - dx) * sizeof(TColor32));
    }
    return to;
}

} // namespace

// Series mode's carry to the next frame: the motion between two 24-megapixel frames and 20
// masks of 200 vertices plus eight measurement points moved along it.
static void BM_CarryMasks(benchmark::State& state) {
    // With argument 24: 24,000,000 / 6000 = 4000 rows.
    const int height = int(state.range(0)) * 1000000 / kBenchWidth;
    const Bitmap32 from = MakeBenchPhoto(kBenchWidth, height);
    const Bitmap32 to = MovedFrame(from);
    TMaskenList masks;
    for (int m = 0; m < 20; ++m) {
        TArrayOfFloatPoint poly;
        // Five columns at 0.1 to 0.9 of the width and four rows at 0.15 to 0.84 of the height;
        // with radii 250 and 180 the last mask reaches x = 5650 and y = 3540, inside the picture.
        const double cx = kBenchWidth * (0.1 + 0.2 * (m % 5)),
                     cy = height * (0.15 + 0.23 * (m / 5));
        for (int i = 0; i < 200; ++i) {
            const double a = 2 * M_PI * i / 200;
            poly.push_back({float(cx + 250 * std::cos(a)), float(cy + 180 * std::sin(a))});
        }
        masks.NewItem(QStringLiteral("Maske %1").arg(m))->SetPolys({poly});
    }
    TMesspunktList points(QStringLiteral("Messpunkte"));
    for (int i = 0; i < points.Count(); ++i) {
        points.GetMesspunkt(i)->SetVisible(true);
        // Points are spread across the middle row, 600 pixels apart from x = 500.
        points.GetMesspunkt(i)->SetPosition({float(500 + 600 * i), float(height / 2)});
    }
    for (auto _ : state) {
        // A new flow each pass, so the whole flow computation is timed every iteration.
        TMotionFlow flow;
        flow.Compute(from, to, TBandPool::Shared());
        const TMotionPlan plan = TMotionPlan::Make(masks, points, flow);
        benchmark::DoNotOptimize(plan.Summary.MaxShift);
    }
    SetMegapixelCounter(state, double(from.PixelCount()));
}
BENCHMARK(BM_CarryMasks)->Arg(24)->Unit(benchmark::kMillisecond)->UseRealTime();
