#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The wizard's status grid of (W + 2) x (H + 2) cells as four bit planes: cell (x + 1, y + 1)
// belongs to image pixel (x, y), so a ring of cells surrounds the image. Per cell:
//   reached  - a fill got there (inside when similar, boundary when not);
//   similar  - the pixel is similar to the start colour (never for the ring);
//   enclosed - a boundary cell without an unreached neighbour;
//   traced   - passed by an outline, or the first cell of one.
// The words of 64 cells sit side by side in pairs: reached and similar, which the fills read for
// every pixel, in one array; enclosed and traced, which only the outline rules need, in another
// of the same shape. One more row and column of empty cells lie round the grid, so the 3 x 3
// neighbourhood of any grid cell is three pairs of words in each array without any test for the
// grid's edge; cells off the grid read as empty (unreached, not similar).
//
// A cell is a 32-bit number (row * RowBits + column in the padded planes); neighbours differ by
// the fixed offsets of Offset.
class TWizardPlanes {
public:
    using TCell = std::uint32_t;
    // Reached and similar share one array, enclosed and traced the other; the value is the
    // word's place in its pair.
    enum TPlane : int { pl_Reached = 0, pl_Similar = 1, pl_Enclosed = 2, pl_Traced = 3 };

    // The nine cells of a neighbourhood as bit masks, bit i for TUmgebung i.
    struct TNeighbourhood {
        std::uint32_t Reached;
        std::uint32_t Similar;
        std::uint32_t Enclosed;
        std::uint32_t Traced;
    };

    // Sizes the planes for a picture of width x height pixels; contents undefined. Throws
    // std::length_error when the cell numbers would not fit 32 bits (pictures of thousands of
    // millions of pixels).
    void Resize(int width, int height);

    int GridWidth() const { return FGridWidth; }
    int GridHeight() const { return FGridHeight; }
    std::size_t RowBits() const { return FRowBits; }
    // Words of one row in each array (two per group of 64 cells).
    std::size_t WordsPerRow() const { return 2 * FRowGroups; }
    // The reached and similar words; word 2 k + pl_Reached and 2 k + pl_Similar of a row.
    std::uint64_t* FillWords() { return FFill.data(); }
    // The words of grid row gy in the reached and similar array, and in the enclosed and traced
    // array (gy may be -1 or GridHeight() for the empty rows round the grid).
    std::uint64_t* FillRow(int gy) { return FFill.data() + std::size_t(gy + 1) * WordsPerRow(); }
    std::uint64_t* MarkRow(int gy) { return FMarks.data() + std::size_t(gy + 1) * WordsPerRow(); }

    TCell Cell(int gx, int gy) const {
        return TCell(std::size_t(gy + 1) * FRowBits + std::size_t(gx + 1));
    }
    int GridX(TCell cell) const { return int(cell % FRowBits) - 1; }
    int GridY(TCell cell) const { return int(cell / FRowBits) - 1; }
    // Cell offset of neighbour i (TUmgebung order).
    std::int32_t Offset(int i) const { return FOffsets[i]; }

    bool Test(TPlane plane, TCell cell) const { return Word(plane, cell) >> (cell & 63) & 1; }
    void Set(TPlane plane, TCell cell) { Word(plane, cell) |= std::uint64_t(1) << (cell & 63); }
    TNeighbourhood Read(TCell cell) const;
    // wcs_Unvisited, wcs_UnvisitedSimilar, wcs_Inside, wcs_Boundary, wcs_Enclosed or wcs_Traced.
    std::uint8_t State(TCell cell) const;

private:
    std::uint64_t& Word(TPlane plane, TCell cell) {
        return (plane < pl_Enclosed ? FFill : FMarks)[2 * (cell >> 6) + (plane & 1)];
    }
    std::uint64_t Word(TPlane plane, TCell cell) const {
        return (plane < pl_Enclosed ? FFill : FMarks)[2 * (cell >> 6) + (plane & 1)];
    }

    std::vector<std::uint64_t> FFill;
    std::vector<std::uint64_t> FMarks;
    int FGridWidth = 0;
    int FGridHeight = 0;
    std::size_t FRowGroups = 0; // groups of 64 cells per padded row
    std::size_t FRowBits = 0;   // FRowGroups * 64
    std::int32_t FOffsets[9] = {};
};
