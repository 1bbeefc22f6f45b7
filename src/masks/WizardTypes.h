#pragma once

#include "base/Colour.h"
#include "base/FloatPoint.h"

#include <QString>

#include <cstdint>

// The 3 x 3 neighbourhood of a pixel, in this order (x right, y down).
enum TUmgebung : int { umg_NW, umg_N, umg_NO, umg_W, umg_Z, umg_O, umg_SW, umg_S, umg_SO };

// Offsets of the nine neighbours, indexed by TUmgebung.
inline constexpr TPoint kUmgOffs[9] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                       {1, 0},   {-1, 1}, {0, 1},  {1, 1}};

// Class of a boundary pixel.
enum TRandStatus : int {
    rndst_None,  // not yet classified
    rndst_Clean, // enclosed: no unvisited neighbour
    rndst_Rand   // on an outer or inner edge
};

QString RandStatusName(TRandStatus status);

// One boundary pixel found by the flood fill, in image pixels (the ring around the image has
// the positions -1 and W or H).
struct TRandInfo {
    TRandStatus Status = rndst_None;
    TPoint Point;

    // Name + " (" + X + "," + Y + ")" + tab + "  Status: " + the status name; for debugging.
    QString ToString(const QString& name) const;
};

// States of the cells of the wizard's status grid, one byte per cell. Before the fills every
// cell is unvisited, and already known to be similar to the start colour or not, so that the
// fills only look at bytes; the debugging view shows each state in the colour of WizardCell.
enum TWizardCellState : std::uint8_t {
    wcs_Unvisited,        // not yet reached; not similar, or a cell of the ring round the image
    wcs_UnvisitedSimilar, // not yet reached; similar, so a fill takes it when it gets there
    wcs_Inside,           // similar and reached (part of a region)
    wcs_Boundary,         // reached and not similar, or outside the image
    wcs_Enclosed,         // boundary cell without an unvisited neighbour
    wcs_Traced,           // passed by an outline
    wcs_TraceStart,       // first cell of an outline
    wcs_Outside           // not a cell: read off the grid
};

// Not yet reached by any fill, whether similar or not.
constexpr bool IsUnvisitedCell(std::uint8_t s) {
    return s <= wcs_UnvisitedSimilar;
}
// "Boundary" for the outline rules: not similar, whether or not an outline passed already.
constexpr bool IsBorderCell(std::uint8_t s) {
    return s == wcs_Boundary || s == wcs_Traced || s == wcs_TraceStart;
}
// "Area" for the outline rules: part of a region, including specks filled over.
constexpr bool IsAreaCell(std::uint8_t s) {
    return s == wcs_Inside || s == wcs_Enclosed;
}

// Colours of the cell states in the debugging view of the status grid. A pixel waiting in a
// fill's queue (black, FF000000) is never seen after a call.
namespace WizardCell {
inline constexpr TColor32 Unvisited = 0xFF0000FFu;
inline constexpr TColor32 Inside = 0xFFFFFFFFu;
inline constexpr TColor32 Boundary = 0xFFFF0000u;
inline constexpr TColor32 Enclosed = 0xFF007F00u;
inline constexpr TColor32 Traced = 0xFF00FFFFu;
inline constexpr TColor32 TraceStart = 0xFFFFFF00u;

constexpr TColor32 Colour(std::uint8_t state) {
    switch (state) {
    case wcs_Inside:
        return Inside;
    case wcs_Boundary:
        return Boundary;
    case wcs_Enclosed:
        return Enclosed;
    case wcs_Traced:
        return Traced;
    case wcs_TraceStart:
        return TraceStart;
    default:
        return Unvisited;
    }
}
} // namespace WizardCell
