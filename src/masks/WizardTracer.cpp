#include "masks/WizardTracer.h"

namespace {

constexpr std::uint32_t Bit(TUmgebung n) {
    return 1u << n;
}

} // namespace

TWizardTracer::TKinds TWizardTracer::Kinds(TWizardPlanes::TCell cell) const {
    const TWizardPlanes::TNeighbourhood n = FPlanes.Read(cell);
    return TKinds{n.Reached & ~n.Similar & ~n.Enclosed, (n.Reached & n.Similar) | n.Enclosed};
}

TWizardTracer::TMove TWizardTracer::ChooseMove(const TKinds& k, TMove previous) {
    const auto B = [&k](TUmgebung n) { return (k.Border & Bit(n)) != 0; };
    const auto A = [&k](TUmgebung n) { return (k.Area & Bit(n)) != 0; };
    // Rules 1 to 6 keep going round a corner or along a straight edge in the direction already
    // taken; rules 7 to 11 pick a direction afresh. The first rule that holds wins.
    if (previous == mv_N && B(umg_O) && A(umg_SO))
        return mv_O;
    if (previous == mv_O && B(umg_S) && A(umg_SW))
        return mv_S;
    if (previous == mv_W && B(umg_N) && A(umg_NO))
        return mv_N;
    if (previous == mv_S && B(umg_W) && A(umg_NW))
        return mv_W;
    if (previous == mv_S && B(umg_S) && A(umg_W))
        return mv_S;
    if (previous == mv_W && B(umg_W) && A(umg_N))
        return mv_W;
    if (B(umg_O) && (A(umg_S) || A(umg_SO)))
        return mv_O;
    if (B(umg_N) && A(umg_O))
        return mv_N;
    if (B(umg_S) && (A(umg_SW) || A(umg_W)))
        return mv_S;
    if (B(umg_W) && (A(umg_NW) || A(umg_N)))
        return mv_W;
    if (B(umg_N) && (A(umg_NO) || A(umg_N)))
        return mv_N;
    return mv_None;
}

void TWizardTracer::TraceFrom(TWizardPlanes::TCell start, TArrayOfFloatPoint& polygon) {
    // Cell (u, v) of the grid is image pixel (u - 1, v - 1), whose centre is (u - 0.5, v - 0.5).
    const auto append = [&](TWizardPlanes::TCell cell) {
        const TFloatPoint v{float(FPlanes.GridX(cell)) - 0.5f, float(FPlanes.GridY(cell)) - 0.5f};
        if (polygon.empty() || !(polygon.back() == v))
            polygon.push_back(v);
    };
    FPlanes.Set(TWizardPlanes::pl_Traced, start);
    append(start);
    TWizardPlanes::TCell cell = start;
    TMove previous = mv_None;
    const std::size_t limit = FRand.size() + 10;
    for (std::size_t step = 0; step < limit; ++step) {
        const TMove move = ChooseMove(Kinds(cell), previous);
        if (move == mv_None) {
            append(cell);
            break;
        }
        if (previous != mv_None && move != previous)
            append(cell);
        switch (move) {
        case mv_N:
            cell += TWizardPlanes::TCell(FPlanes.Offset(umg_N));
            break;
        case mv_O:
            cell += TWizardPlanes::TCell(FPlanes.Offset(umg_O));
            break;
        case mv_S:
            cell += TWizardPlanes::TCell(FPlanes.Offset(umg_S));
            break;
        case mv_W:
            cell += TWizardPlanes::TCell(FPlanes.Offset(umg_W));
            break;
        case mv_None:
            break;
        }
        FPlanes.Set(TWizardPlanes::pl_Traced, cell);
        previous = move;
        if (cell == start)
            break;
    }
}

void TWizardTracer::TraceOutlines(TArrayOfArrayOfFloatPoint& outlines) {
    for (const TRandInfo& info : FRand) {
        if (info.Status != rndst_Rand)
            continue;
        const TWizardPlanes::TCell cell = CellOf(info);
        if (FPlanes.Test(TWizardPlanes::pl_Traced, cell))
            continue;
        const TKinds k = Kinds(cell);
        const auto B = [&k](TUmgebung n) { return (k.Border & Bit(n)) != 0; };
        // Cells in the middle of a straight run of boundary (with boundary across it as well)
        // would start an outline along the wrong side; some other cell of the same edge starts it.
        if ((B(umg_O) && B(umg_W) && (B(umg_N) || B(umg_S))) ||
            (B(umg_N) && B(umg_S) && (B(umg_W) || B(umg_O))))
            continue;
        outlines.emplace_back();
        TraceFrom(cell, outlines.back());
    }
}
