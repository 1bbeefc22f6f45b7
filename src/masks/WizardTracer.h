#pragma once

#include "base/FloatPoint.h"
#include "masks/WizardTypes.h"

#include <cstdint>
#include <vector>

// The second half of the wizard: classifies the boundary cells that the flood fills left in the
// status grid and traces the outlines around the filled regions.
//
// The grid has (W + 2) x (H + 2) cells of TWizardCellState, row by row, cell (x + 1, y + 1) for
// image pixel (x, y); the boundary list holds image positions. Cells off the grid count as
// unvisited when classifying and as neither boundary nor area when tracing. Works on the grid
// and list it is given, on the caller's thread.
class TWizardTracer {
public:
    TWizardTracer(std::uint8_t* cells, int gridWidth, int gridHeight, std::vector<TRandInfo>& rand)
        : FCells(cells), FGridWidth(gridWidth), FGridHeight(gridHeight), FRand(rand) {}

    // From the last entry to the first: a boundary cell with an unvisited neighbour is an edge
    // (rndst_Rand); one without is enclosed (rndst_Clean, cell wcs_Enclosed), so specks rejected
    // inside a region are filled over instead of getting outlines of their own.
    void ClassifyBoundary();

    // For every edge entry in list order whose cell no outline has passed yet, follows the
    // boundary with the region on the right-hand side (clockwise on screen) and appends the
    // outline to outlines: a vertex at the centre of each pixel where the direction changes.
    // Each outline takes at most (boundary count + 10) steps.
    void TraceOutlines(TArrayOfArrayOfFloatPoint& outlines);

private:
    enum TMove : int { mv_None, mv_N, mv_O, mv_S, mv_W };

    std::uint8_t& At(int gx, int gy) {
        return FCells[std::size_t(gy) * std::size_t(FGridWidth) + std::size_t(gx)];
    }
    // Reads the nine cells around (gx, gy) into FUmgStatus.
    void ReadNeighbourhood(int gx, int gy);
    bool B(TUmgebung n) const { return IsBorderCell(FUmgStatus[n]); }
    bool A(TUmgebung n) const { return IsAreaCell(FUmgStatus[n]); }
    TMove ChooseMove(TMove previous) const;
    void TraceFrom(int ax, int ay, TArrayOfFloatPoint& polygon);

    std::uint8_t* FCells;
    int FGridWidth;
    int FGridHeight;
    std::vector<TRandInfo>& FRand;
    std::uint8_t FUmgStatus[9] = {};
};
