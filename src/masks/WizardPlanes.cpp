/*
 * Sizes the padded bit planes and answers questions about single cells. Resize fixes the row
 * length in groups of 64 cells and the nine neighbour offsets used by the tracer and the slow path
 * of Read. Read gathers a cell's 3 x 3 neighbourhood from all four planes at once, and State folds
 * one cell's four bits into a status.
 */
#include "masks/WizardPlanes.h"

#include "masks/WizardTypes.h"

#include <limits>
#include <stdexcept>

void TWizardPlanes::Resize(int width, int height) {
    FGridWidth = width + 2;
    FGridHeight = height + 2;
    // One empty column left and right of the grid, one empty row above and below.
    const std::size_t groups = (std::size_t(FGridWidth) + 2 + 63) / 64;
    const std::size_t rows = std::size_t(FGridHeight) + 2;
    if (groups * 64 * rows > std::numeric_limits<TCell>::max())
        throw std::length_error("wand: picture too large");
    FRowGroups = groups;
    FRowBits = groups * 64;
    for (int i = 0; i < 9; ++i)
        FOffsets[i] = (i / 3 - 1) * std::int32_t(FRowBits) + (i % 3 - 1);
    FFill.resize(2 * groups * rows);
    FMarks.resize(2 * groups * rows);
}

TWizardPlanes::TNeighbourhood TWizardPlanes::Read(TCell cell) const {
    TNeighbourhood n{};
    const TCell left = cell - 1;
    const unsigned shift = left & 63;
    // Bits shift to shift + 2 fit in one word only up to shift 61; at 62 or 63 the columns cross
    // into the next group and are read cell by cell.
    if (shift <= 61) {
        // The three columns lie in one group of words in each of the three rows.
        const std::size_t at = 2 * std::size_t(left >> 6);
        const std::size_t row = WordsPerRow();
        for (int r = 0; r < 3; ++r) {
            // r = 0 is the row above, and bit 3 r + column matches bit i of the slow path.
            const std::size_t i = at + std::size_t(r) * row - row;
            n.Reached |= (std::uint32_t(FFill[i] >> shift) & 7u) << (3 * r);
            n.Similar |= (std::uint32_t(FFill[i + 1] >> shift) & 7u) << (3 * r);
            n.Enclosed |= (std::uint32_t(FMarks[i] >> shift) & 7u) << (3 * r);
            n.Traced |= (std::uint32_t(FMarks[i + 1] >> shift) & 7u) << (3 * r);
        }
        return n;
    }
    for (int i = 0; i < 9; ++i) {
        const TCell c = cell + TCell(FOffsets[i]);
        n.Reached |= std::uint32_t(Test(pl_Reached, c)) << i;
        n.Similar |= std::uint32_t(Test(pl_Similar, c)) << i;
        n.Enclosed |= std::uint32_t(Test(pl_Enclosed, c)) << i;
        n.Traced |= std::uint32_t(Test(pl_Traced, c)) << i;
    }
    return n;
}

std::uint8_t TWizardPlanes::State(TCell cell) const {
    const bool similar = Test(pl_Similar, cell);
    if (!Test(pl_Reached, cell))
        return similar ? wcs_UnvisitedSimilar : wcs_Unvisited;
    if (similar)
        return wcs_Inside;
    if (Test(pl_Enclosed, cell))
        return wcs_Enclosed;
    return Test(pl_Traced, cell) ? wcs_Traced : wcs_Boundary;
}
