#pragma once

#include "base/FloatPoint.h"

#include <array>
#include <cstdint>
#include <span>

class TDataModuleMain;

// The pipette: a depth picked from the image or from the depth strip beside it goes to the
// constant the pipette target names (a slot of the active tool preset, a point of the plane
// being edited, or a point of the preset's swivel destination plane).
//
// The depth strip shows the depths 0 (top) to 255 (bottom) at two rows per value; a press
// reads it between rows to 1/256 of a row.
//
// User-interface thread only.
class TDepthPicking {
public:
    static constexpr int StripRows = 510;
    using TStripColumn = std::array<std::uint8_t, StripRows>;

    explicit TDepthPicking(TDataModuleMain& dm) : FDm(dm) {}

    // Picking is refused while no pair is open and while the active tool preset is locked.
    bool CanPick() const;
    // The depth under an image position (rounded, clamped to the picture).
    int TiefeAt(TFloatPoint p) const;
    // Writes d to the pipette target; false when refused or when the target names nothing.
    bool Pick(int d);

    // The grey of a strip row: row 0 black, rows 2v - 1 and 2v grey v, row 509 grey 255.
    static int StripGrey(int row);
    static const TStripColumn& StripColumn();
    // The depth at height y of a strip column (y in strip rows): y is taken to 1/256 of a row
    // (halves to even), the two rows around it are mixed by the fraction, rows beyond the
    // column are its first or last row.
    static int StripTiefeAt(std::span<const std::uint8_t> column, double y);

private:
    TDataModuleMain& FDm;
};
