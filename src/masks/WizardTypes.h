#pragma once

#include "base/Colour.h"
#include "base/FloatPoint.h"

#include <QString>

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

// Cell values of the wizard's status grid; they double as the colours of the grid when it is
// shown for debugging.
namespace WizardCell {
inline constexpr TColor32 Unvisited = 0xFF0000FFu;  // not yet tested
inline constexpr TColor32 Queued = 0xFF000000u;     // similar, waiting in the queue
inline constexpr TColor32 Inside = 0xFFFFFFFFu;     // similar and processed
inline constexpr TColor32 Boundary = 0xFFFF0000u;   // not similar, or outside the image
inline constexpr TColor32 Enclosed = 0xFF007F00u;   // boundary without an unvisited neighbour
inline constexpr TColor32 Traced = 0xFF00FFFFu;     // passed by an outline
inline constexpr TColor32 TraceStart = 0xFFFFFF00u; // first cell of an outline

// "Boundary" for the outline rules: not similar, whether or not an outline passed already.
constexpr bool IsBorder(TColor32 c) {
    return c == Boundary || c == Traced || c == TraceStart;
}
// "Area" for the outline rules: part of a region, including specks filled over.
constexpr bool IsArea(TColor32 c) {
    return c == Inside || c == Enclosed;
}
} // namespace WizardCell
