#pragma once

#include "base/Bitmap32.h"
#include "base/FloatPoint.h"
#include "masks/WizardPlanes.h"
#include "masks/WizardSimilarity.h"
#include "masks/WizardTypes.h"

#include <cstdint>
#include <vector>

// The flood fills of the wizard on its bit planes (TWizardPlanes): "similar" is marked for every
// cell before the fills.
//
// A fill takes the region of a seed: the similar cells 8-connected to it. Which cells a fill
// takes does not depend on the order it visits them in, and neither does anything that follows,
// because the boundary is listed afterwards in row order (Finish). So the fill goes by runs of
// similar cells within a row, 64 cells to a word: a run is taken whole, and the rows above and
// below it are searched, over the run widened by one cell on each side, for runs not yet taken.
// While the fills go the reached plane holds the regions only; Finish adds the cells around
// them, which a fill reaches without taking.
//
// Threading: UI thread only. Start marks the similar cells in row bands on the shared band pool
// while the caller waits; the fills run on the caller's thread.
class TWizardFill {
public:
    // Sizes the planes for src, nothing reached, and marks the cells similar to startColor by
    // mode and tolerance (the ring is not similar).
    void Start(const Bitmap32& src, TColor32 startColor, TWizardFillMode mode, int tolerance);

    // Fills from image pixel (x, y), taken as similar without a test.
    void Fill(int x, int y);
    // Fills from every untaken similar pixel of row y in columns [left, right), left to right.
    void FillRun(int y, int left, int right);

    // After the fills: marks every cell next to a region as reached, and lists the boundary
    // (reached cells that are not similar) in row order, top to bottom and left to right, in
    // image positions. A boundary cell without an unreached neighbour (off the grid counts as
    // unreached) is enclosed (rndst_Clean, marked enclosed), every other one rndst_Rand.
    void Finish(std::vector<TRandInfo>& rand);

    TWizardPlanes& Planes() { return FPlanes; }
    const TWizardPlanes& Planes() const { return FPlanes; }

private:
    // Cells [Begin, End) of grid row Row, by their bit number in the padded row.
    struct TSpan {
        int Row;
        std::uint32_t Begin;
        std::uint32_t End;
    };

    void MarkSimilar(const Bitmap32& src, const TWizardSimilarity& similar);
    // Takes the untaken run of similar cells around `bit` of grid row `row` and its region.
    void Flood(int row, std::uint32_t bit);
    // Takes the run around `bit` of grid row `row` and queues it.
    void Take(int row, std::uint32_t bit);
    // Takes every untaken run that meets [begin, end) of grid row `row`.
    void TakeRunsIn(int row, std::uint32_t begin, std::uint32_t end);

    TWizardPlanes FPlanes;
    std::vector<TSpan> FSpans;           // taken runs whose neighbour rows are still to be searched
    std::vector<std::uint64_t> FRows[3]; // three rows of a plane while Finish works
};
