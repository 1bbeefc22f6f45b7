#pragma once

#include "base/Bitmap32.h"
#include "base/FloatPoint.h"
#include "masks/WizardSimilarity.h"
#include "masks/WizardTypes.h"

#include <cstdint>
#include <vector>

// The flood fills of the wizard, on two bit planes over the status grid of (W + 2) x (H + 2)
// cells (cell (x + 1, y + 1) for image pixel (x, y), a ring of cells round the image): "similar"
// is marked for every cell before the fills, "reached" as the fills go. Both planes of 64 cells
// sit side by side in memory, so one pixel's nine neighbours are three pairs of words.
//
// A fill is breadth first and 8-connected from a seed: every pixel taken from the queue looks at
// its unreached neighbours in the order top row to bottom row, left to right; similar ones join
// the queue, the others are boundary cells, listed in the order found. That order is the one of a
// plain first-in-first-out fill, pixel by pixel, and decides where each outline starts.
//
// Threading: UI thread only. Start marks the similar cells in row bands on the shared band pool
// while the caller waits; the fills run on the caller's thread.
class TWizardFill {
public:
    // Sizes the planes for src, nothing reached, and marks the cells similar to startColor by
    // mode and tolerance (the ring is not similar). Throws std::length_error for a picture of
    // more than about four thousand million pixels.
    void Start(const Bitmap32& src, TColor32 startColor, TWizardFillMode mode, int tolerance);

    // Fills from image pixel (x, y), taken as similar without a test.
    void Fill(int x, int y);
    // Fills from every unreached similar pixel of row y in columns [left, right), left to right.
    void FillRun(int y, int left, int right);

    int GridWidth() const { return FWidth + 2; }
    int GridHeight() const { return FHeight + 2; }
    // Boundary cells in the order found, as image positions (the ring at -1, W and H).
    std::size_t BoundaryCount() const { return FRandCount; }
    TPoint BoundaryPoint(std::size_t i) const;
    // The fill state of grid cell (gx, gy): wcs_Unvisited, wcs_UnvisitedSimilar, wcs_Inside or
    // wcs_Boundary.
    std::uint8_t State(int gx, int gy) const;

private:
    using TCell = std::uint32_t; // bit number in the planes: row * FRowBits + column

    void MarkSimilar(const Bitmap32& src, const TWizardSimilarity& similar);
    void Flood(TCell seed);
    void GrowQueue();
    void GrowRand();

    // Per 64 cells of a row two words: [2 k] reached, [2 k + 1] similar.
    std::vector<std::uint64_t> FPlanes;
    int FWidth = 0;
    int FHeight = 0;
    std::size_t FRowWords = 0; // words of one plane per grid row
    std::size_t FRowBits = 0;  // FRowWords * 64
    // Offsets of the nine neighbours (centre included) in cell numbers, and for each set of
    // neighbours (bit i for neighbour i) the offsets of its members in order.
    std::int32_t FOffsets[9] = {};
    struct TNeighbours {
        std::int32_t Offsets[8];
        std::uint32_t Count;
    };
    std::vector<TNeighbours> FMembers;

    // Queue, first in first out: a ring of a power-of-two size with running counters.
    std::vector<TCell> FQueue;
    std::size_t FQueueHead = 0;
    std::size_t FQueueTail = 0;
    // Boundary list; its size is the capacity, FRandCount the used part.
    std::vector<TCell> FRand;
    std::size_t FRandCount = 0;
};
