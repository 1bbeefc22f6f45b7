#include "masks/WizardTracer.h"

namespace {

TFloatPoint Vertex(int gx, int gy) {
    // Cell (u, v) is image pixel (u - 1, v - 1), whose centre is (u - 0.5, v - 0.5).
    return TFloatPoint{float(gx) - 0.5f, float(gy) - 0.5f};
}

void AppendVertex(TArrayOfFloatPoint& polygon, int gx, int gy) {
    const TFloatPoint v = Vertex(gx, gy);
    if (polygon.empty() || !(polygon.back() == v))
        polygon.push_back(v);
}

} // namespace

void TWizardTracer::ReadNeighbourhood(int gx, int gy) {
    if (gx >= 1 && gy >= 1 && gx < FGridWidth - 1 && gy < FGridHeight - 1) {
        const std::uint8_t* row = &At(gx, gy);
        const std::uint8_t* above = row - FGridWidth;
        const std::uint8_t* below = row + FGridWidth;
        FUmgStatus[umg_NW] = above[-1];
        FUmgStatus[umg_N] = above[0];
        FUmgStatus[umg_NO] = above[1];
        FUmgStatus[umg_W] = row[-1];
        FUmgStatus[umg_Z] = row[0];
        FUmgStatus[umg_O] = row[1];
        FUmgStatus[umg_SW] = below[-1];
        FUmgStatus[umg_S] = below[0];
        FUmgStatus[umg_SO] = below[1];
        return;
    }
    for (int i = 0; i < 9; ++i) {
        const int x = gx + kUmgOffs[i].X;
        const int y = gy + kUmgOffs[i].Y;
        const bool onGrid = x >= 0 && y >= 0 && x < FGridWidth && y < FGridHeight;
        FUmgStatus[i] = onGrid ? At(x, y) : std::uint8_t(wcs_Outside);
    }
}

void TWizardTracer::ClassifyBoundary() {
    for (auto it = FRand.rbegin(); it != FRand.rend(); ++it) {
        const int gx = it->Point.X + 1;
        const int gy = it->Point.Y + 1;
        ReadNeighbourhood(gx, gy);
        bool touchesUnvisited = false;
        for (int i = 0; i < 9 && !touchesUnvisited; ++i) {
            if (i == umg_Z)
                continue;
            // Off the grid counts as unvisited here.
            touchesUnvisited = IsUnvisitedCell(FUmgStatus[i]) || FUmgStatus[i] == wcs_Outside;
        }
        if (touchesUnvisited)
            it->Status = rndst_Rand;
        else {
            it->Status = rndst_Clean;
            At(gx, gy) = wcs_Enclosed;
        }
    }
}

TWizardTracer::TMove TWizardTracer::ChooseMove(TMove previous) const {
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

void TWizardTracer::TraceFrom(int ax, int ay, TArrayOfFloatPoint& polygon) {
    At(ax, ay) = wcs_TraceStart;
    polygon.push_back(Vertex(ax, ay));
    int gx = ax;
    int gy = ay;
    TMove previous = mv_None;
    const std::size_t limit = FRand.size() + 10;
    for (std::size_t step = 0; step < limit; ++step) {
        ReadNeighbourhood(gx, gy);
        const TMove move = ChooseMove(previous);
        if (move == mv_None) {
            AppendVertex(polygon, gx, gy);
            break;
        }
        if (previous != mv_None && move != previous)
            AppendVertex(polygon, gx, gy);
        switch (move) {
        case mv_N:
            --gy;
            break;
        case mv_O:
            ++gx;
            break;
        case mv_S:
            ++gy;
            break;
        case mv_W:
            --gx;
            break;
        case mv_None:
            break;
        }
        At(gx, gy) = wcs_Traced;
        previous = move;
        if (gx == ax && gy == ay)
            break;
    }
    At(ax, ay) = wcs_TraceStart;
}

void TWizardTracer::TraceOutlines(TArrayOfArrayOfFloatPoint& outlines) {
    for (const TRandInfo& info : FRand) {
        if (info.Status != rndst_Rand)
            continue;
        const int ax = info.Point.X + 1;
        const int ay = info.Point.Y + 1;
        const std::uint8_t start = At(ax, ay);
        if (start == wcs_Traced || start == wcs_TraceStart)
            continue;
        ReadNeighbourhood(ax, ay);
        // Cells in the middle of a straight run of boundary (with boundary across it as well)
        // would start an outline along the wrong side; some other cell of the same edge starts it.
        if ((B(umg_O) && B(umg_W) && (B(umg_N) || B(umg_S))) ||
            (B(umg_N) && B(umg_S) && (B(umg_W) || B(umg_O))))
            continue;
        outlines.emplace_back();
        TraceFrom(ax, ay, outlines.back());
    }
}
