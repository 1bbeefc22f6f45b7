#pragma once

#include "base/Bitmap32.h"
#include "base/FloatPoint.h"
#include "masks/WizardTypes.h"

#include <vector>

// The second half of the wizard: classifies the boundary cells that the flood fills left in the
// status grid and traces the outlines around the filled regions.
//
// The grid has (W + 2) x (H + 2) cells, cell (x + 1, y + 1) for image pixel (x, y); the boundary
// list holds image positions. Cells outside the grid count as unvisited when classifying and as
// neither boundary nor area when tracing. Works on the UI thread, on grid and list it is given.
class TWizardTracer {
public:
    TWizardTracer(Bitmap32& grid, std::vector<TRandInfo>& rand) : FGrid(grid), FRand(rand) {}

    // From the last entry to the first: a boundary cell with an unvisited neighbour is an edge
    // (rndst_Rand); one without is enclosed (rndst_Clean, cell Enclosed), so specks rejected
    // inside a region are filled over instead of getting outlines of their own.
    void ClassifyBoundary();

    // For every edge entry in list order whose cell no outline has passed yet, follows the
    // boundary with the region on the right-hand side (clockwise on screen) and appends the
    // outline to outlines: a vertex at the centre of each pixel where the direction changes.
    // Each outline takes at most (boundary count + 10) steps.
    void TraceOutlines(TArrayOfArrayOfFloatPoint& outlines);

private:
    enum TMove : int { mv_None, mv_N, mv_O, mv_S, mv_W };

    TColor32 Cell(int gx, int gy) const {
        if (gx < 0 || gy < 0 || gx >= FGrid.Width() || gy >= FGrid.Height())
            return 0; // outside the grid: no state at all
        return FGrid.Pixel(gx, gy);
    }
    // Reads the nine cells around (gx, gy) into FUmgStatus.
    void ReadNeighbourhood(int gx, int gy);
    bool B(TUmgebung n) const { return WizardCell::IsBorder(FUmgStatus[n]); }
    bool A(TUmgebung n) const { return WizardCell::IsArea(FUmgStatus[n]); }
    TMove ChooseMove(TMove previous) const;
    void TraceFrom(int ax, int ay, TArrayOfFloatPoint& polygon);

    Bitmap32& FGrid;
    std::vector<TRandInfo>& FRand;
    TColor32 FUmgStatus[9] = {};
};
