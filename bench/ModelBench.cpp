/*
 * Times the tool's value lookup once per pixel across one row of a generated depth map. Two planes
 * are defined through three constant points each and published through ModelContext; the case
 * argument then picks a constant value, one plane, or move mode with two planes. Rows cycle
 * through a 64-row map, and the context is reset at the end.
 */
#include "BenchUtil.h"

#include "model/EbeneList.h"
#include "model/MesspunktList.h"
#include "model/ModelContext.h"
#include "model/ToolData.h"

#include <vector>

// GetWertFrom is called once per painted pixel by every depth tool. One row of a 6000-pixel
// wide depth map per iteration, reading the pixel's depth and writing the result, as the brush
// and fill kernels do.
namespace {

void KonstPlane(TEbeneData& e, float zA, float zB, float zC) {
    // Two bottom corners and the top middle of a 6000 x 4000 map, so each plane spans the whole
    // picture; the third column is the point's constant value.
    const float pts[3][3] = {{0, 4000, zA}, {6000, 4000, zB}, {3000, 0, zC}};
    for (int i = 0; i < 3; ++i) {
        const auto p = TEbenenPunkt(i);
        e.SetPunktValueSrc(p, eps_Konst);
        // The float value is truncated to an int.
        e.SetPunktKonstVal(p, int(pts[i][2]));
        e.SetPunktPosition(p, TFloatPoint{pts[i][0], pts[i][1]});
    }
}

enum TBenchCase { bcKonst, bcEbene, bcMove };

void BM_GetWertFrom(benchmark::State& state) {
    TEbeneList planes("Ebenen");
    TMesspunktList points("Messpunke");
    // Points the shared context at these local lists; it is cleared at the end before they go out
    // of scope.
    ModelContext().EbeneList = &planes;
    ModelContext().MesspunktList = &points;
    // Plane 0 runs 40, 200, 120 and plane 1 runs 90, 60, 180 at the three points.
    KonstPlane(*planes.New(), 40, 200, 120);
    KonstPlane(*planes.New(), 90, 60, 180);

    TToolData tool("Tools_Tool");
    // bcKonst keeps the default source with value 140, bcEbene takes plane 0, and bcMove sets move
    // mode with plane 0 and plane 1 in two slots.
    switch (TBenchCase(state.range(0))) {
    case bcKonst:
        tool.SetFillWert(dfms_Einz, 140);
        break;
    case bcEbene:
        tool.SetValueSrc(dfms_Einz, tfvs_Ebene);
        tool.SetEbeneID(dfms_Einz, planes.Ebene(0)->EbeneID());
        break;
    case bcMove:
        tool.SetFillMode(tfm_Move);
        tool.SetValueSrc(dfms_Minu, tfvs_Ebene);
        tool.SetEbeneID(dfms_Minu, planes.Ebene(0)->EbeneID());
        tool.SetEbeneID(dfms_Subt, planes.Ebene(1)->EbeneID());
        break;
    }

    // Only 64 rows are built; the loop reuses them.
    const Bitmap32 depth = MakeBenchDepth(kBenchWidth, 64);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(kBenchWidth));
    int y = 0;
    for (auto _ : state) {
        const TColor32* row = depth.Row(y);
        for (int x = 0; x < kBenchWidth; ++x) {
            TClampResult clamp;
            const int v = tool.GetWertFrom(DepthOf(row[x]), TFloatPoint{float(x), float(y)}, clamp);
            // The clamp result is added in so both outputs of the call are used.
            out[std::size_t(x)] = std::uint8_t(v + int(clamp));
        }
        benchmark::DoNotOptimize(out.data());
        // Wraps y through 0..63, the rows that exist.
        y = (y + 1) & 63;
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kBenchWidth);
    // Resets the shared context so it holds no pointers to the destroyed local lists after return.
    ModelContext() = TModelContext{};
}

} // namespace

// One registration per case, labelled by ArgName.
BENCHMARK(BM_GetWertFrom)->ArgName("konst")->Arg(bcKonst);
BENCHMARK(BM_GetWertFrom)->ArgName("ebene")->Arg(bcEbene);
BENCHMARK(BM_GetWertFrom)->ArgName("move2ebenen")->Arg(bcMove);
