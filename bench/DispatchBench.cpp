#include "BenchEditor.h"
#include "BenchUtil.h"

#include "editor/ToolDispatch.h"

// One mouse move of a brush stroke on a 24 MP pair, as a frame of the running program sees it:
// the dispatch turns the view position into a stamp, the engine's queue is worked off (the
// stamp with its status marks, the history's changed area, the topographic refresh of the
// area) and the preview is brought up to date over the stamp area. The argument is the brush
// size. The view shows the whole picture fitted into 1600 x 1000 (scale 0.25); each move goes
// 71 pixels right and down (or back), a little more than a quarter of the brush, so every move
// places exactly one stamp. It must fit a 16 ms frame with room to spare.
static void BM_StrokeFrame(benchmark::State& state) {
    TBenchEditor& e = BenchEditor();
    if (!e.Ready()) {
        state.SkipWithError("cannot write the benchmark pair");
        return;
    }
    if (e.Dm->IsGlobalLock())
        e.Open();
    TDataModuleMain& dm = *e.Dm;
    const int size = int(state.range(0));
    dm.PinselData().SetSize(size);
    dm.PinselData().SetGradient(100);
    TToolData* tool = dm.AktToolData();
    tool->SetFillMode(tfm_Fill);
    tool->SetValueSrc(dfms_Einz, tfvs_Konst);
    tool->SetFillWert(dfms_Einz, 128);
    dm.SetAktTool(ttool_Pinsel);

    TToolDispatch& d = dm.ToolDispatch();
    const TViewport viewport{0.25, QPointF(50, 0)};
    const auto view = [&viewport](double x, double y) { return viewport.ToWidget(QPointF(x, y)); };
    double x = 600, y = 600, step = 71;
    d.ImageMouseDown(TImageMouse{view(x, y), Qt::LeftButton, Qt::LeftButton, {}}, viewport);
    dm.WorkOffQueue();
    for (auto _ : state) {
        if (x + step > kBenchHeight - 600 || x + step < 600)
            step = -step;
        x += step;
        y += step;
        d.ImageMouseMove(TImageMouse{view(x, y), Qt::NoButton, Qt::LeftButton, {}}, viewport);
        dm.PinselDraw().AddPreview(&dm.PreviewMaker(), false, false);
        dm.WorkOffQueue();
    }
    d.ImageMouseUp(TImageMouse{view(x, y), Qt::LeftButton, Qt::NoButton, {}}, viewport);
    dm.WorkOffQueue();
    SetMegapixelCounter(state, double(size) * size);
}
BENCHMARK(BM_StrokeFrame)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();
