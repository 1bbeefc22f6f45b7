/*
 * Times one repaint of a mask outline layer over a 24 MP picture into a 1600 x 1000 view image.
 * The outline, layer and viewport are built once outside the loop, so only clearing and painting
 * are timed.
 */
#include "BenchUtil.h"

#include "layers/LayerLine.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

// The current mask's outline of 2,000 vertices over a 24-megapixel picture, painted as the
// image view repaints it: the whole 1600 x 1000 view at fit zoom.
static void BM_LayerLinePaint(benchmark::State& state) {
    const int points = int(state.range(0));
    TArrayOfFloatPoint outline;
    for (int i = 0; i < points; ++i) {
        const double a = 2 * M_PI * i / points;
        // Nine lobes of ±20% around radius 1500, so the radius runs 1200 to 1800; centred at
        // (3000, 2000), the curve stays inside the 6000 x 4000 picture.
        const double r = 1500 * (1 + 0.2 * std::sin(9 * a));
        outline.push_back(
            TFloatPoint{float(3000 + r * std::cos(a)), float(2000 + r * std::sin(a))});
    }
    TLayerLine layer;
    layer.SetMaskUmriss({outline});
    layer.SetMaskUmrissVisible(true);
    const QSize view(1600, 1000);
    // min(1600 / 6000, 1000 / 4000) = min(0.267, 0.25) = 0.25.
    const double scale =
        std::min(double(view.width()) / kBenchWidth, double(view.height()) / kBenchHeight);
    // Centres the picture: (1600 - 1500) / 2 = 50 across and (1000 - 1000) / 2 = 0 down.
    const TViewport viewport{scale, QPointF((view.width() - kBenchWidth * scale) / 2,
                                            (view.height() - kBenchHeight * scale) / 2)};
    QImage image(view, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Cleared each pass so every repaint starts from the same empty image.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        layer.Paint(painter, viewport, QRectF(QPointF(0, 0), QSizeF(view)));
        // Ends painting before the bits are read, so the pass's drawing is finished inside the
        // timing.
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["vertices"] = double(points);
}
BENCHMARK(BM_LayerLinePaint)->Arg(2000)->Unit(benchmark::kMicrosecond);
