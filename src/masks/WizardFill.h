#pragma once

#include "base/Bitmap32.h"
#include "base/FloatPoint.h"
#include "masks/WizardPlanes.h"
#include "masks/WizardSimilarity.h"

#include <cstdint>
#include <vector>

// The flood fills of the wizard on its bit planes (TWizardPlanes): "similar" is marked for every
// cell before the fills, "reached" as the fills go.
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
    // mode and tolerance (the ring is not similar).
    void Start(const Bitmap32& src, TColor32 startColor, TWizardFillMode mode, int tolerance);

    // Fills from image pixel (x, y), taken as similar without a test.
    void Fill(int x, int y);
    // Fills from every unreached similar pixel of row y in columns [left, right), left to right.
    void FillRun(int y, int left, int right);

    TWizardPlanes& Planes() { return FPlanes; }
    const TWizardPlanes& Planes() const { return FPlanes; }
    // Boundary cells in the order found.
    std::size_t BoundaryCount() const { return FRandCount; }
    TWizardPlanes::TCell Boundary(std::size_t i) const { return FRand[i]; }

private:
    using TCell = TWizardPlanes::TCell;

    void MarkSimilar(const Bitmap32& src, const TWizardSimilarity& similar);
    void Flood(TCell seed);
    // Moves the waiting cells [head, tail) to the start of the queue, or into a larger one.
    void MakeQueueRoom(TCell*& head, TCell*& tail);
    void GrowRand();

    TWizardPlanes FPlanes;
    // For each set of neighbours (bit i for neighbour i) the cell offsets of its members in
    // order, made for the planes' row length.
    struct TNeighbours {
        std::int32_t Offsets[9]; // all nine cells of the 3 x 3 block can be members
        std::uint32_t Count;
    };
    std::vector<TNeighbours> FMembers;
    std::size_t FMembersRowBits = 0;

    // Queue, first in first out, with spare places past its usable end for the neighbours of
    // one pixel. It is empty between fills.
    std::vector<TCell> FQueue;
    // Boundary list; its size is the capacity, FRandCount the used part.
    std::vector<TCell> FRand;
    std::size_t FRandCount = 0;
};
