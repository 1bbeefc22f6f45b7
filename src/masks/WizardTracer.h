#pragma once

#include "base/FloatPoint.h"
#include "masks/WizardPlanes.h"
#include "masks/WizardTypes.h"

#include <cstdint>
#include <vector>

// The second half of the wizard: traces the outlines around the filled regions, on the wizard's
// bit planes, from the boundary list that the fills left (image positions, classified). Cells
// off the grid count as neither boundary nor area. Works on the planes and list it is given, on
// the caller's thread.
class TWizardTracer {
public:
    TWizardTracer(TWizardPlanes& planes, std::vector<TRandInfo>& rand)
        : FPlanes(planes), FRand(rand) {}

    // For every edge entry in list order whose cell no outline has passed yet, follows the
    // boundary with the region on the right-hand side (clockwise on screen) and appends the
    // outline to outlines: a vertex at the centre of each pixel where the direction changes.
    // Each outline takes at most (boundary count + 10) steps.
    void TraceOutlines(TArrayOfArrayOfFloatPoint& outlines);

private:
    enum TMove : int { mv_None, mv_N, mv_O, mv_S, mv_W };

    // "Boundary" for the outline rules: not similar and not enclosed, whether or not an outline
    // passed already; "area": part of a region, including specks filled over. Bit i for
    // neighbour i (TUmgebung).
    struct TKinds {
        std::uint32_t Border;
        std::uint32_t Area;
    };
    TKinds Kinds(TWizardPlanes::TCell cell) const;
    static TMove ChooseMove(const TKinds& k, TMove previous);
    TWizardPlanes::TCell CellOf(const TRandInfo& info) const {
        return FPlanes.Cell(info.Point.X + 1, info.Point.Y + 1);
    }
    void TraceFrom(TWizardPlanes::TCell start, TArrayOfFloatPoint& polygon);

    TWizardPlanes& FPlanes;
    std::vector<TRandInfo>& FRand;
};
