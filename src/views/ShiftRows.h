#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"
#include "base/Rect.h"

#include <cstdint>
#include <functional>

// The row work of the depth shift (see DepthShift.h), shared by the whole-view shift and the
// fused preview that turns each shifted row into anaglyph pixels while it is in the cache. Both
// give the same rows, bit for bit, because both run these functions.
namespace ShiftRows {

constexpr TColor32 kStartFillColour = 0xFF7F7F7Fu;

// Target column = x + offset[(x & 1) * 256 + depth]. Round(x + s) depends on x only through its
// parity (halves go to the even neighbour), so one table per parity replaces the per-pixel
// floating-point rounding.
struct TShiftTable {
    int Right[512];
    int Left[512];
    int Reach = 0; // the largest |offset|
    // Per depth the depths [Low, High] around it whose offset is its own for both parities
    // (Low > High where the parities differ): sixteen pixels whose depths all lie in the range
    // of the first one move together.
    std::uint8_t RightLow[256], RightHigh[256];
    std::uint8_t LeftLow[256], LeftHigh[256];
};

// The fill colour of one band. A band that does not start at the top of the area does not know
// the colour the rows above leave behind; it starts with the usual grey, notes the rows whose
// pixels may depend on that guess, and the rows are redone once the colour is known.
struct TFillState {
    TColor32 Colour = kStartFillColour;
    bool Inherited = false;      // Colour may still stem from the rows above the band
    bool InheritedInRow = false; // this row holds pixels painted with such a colour
    int LastDependentRow = -1;
};

struct TShiftJob {
    const Bitmap32* Mono = nullptr;
    const Bitmap32* Depth = nullptr;
    int Width = 0;
    int DepthWidth = 0;
    TRect Work;           // columns shifted in the rows Top..Bottom (empty: nothing to shift)
    int WrittenLeft = 0;  // columns a shifted row may write
    int WrittenRight = 0; //
    int Spiegel = 0;
    TShiftTable Table;
};

// Fills the job for a shift of `bereich` (parameters as ProcessDepthShift takes them, bounded to
// sane values) and returns the area the shift reports: `bereich` widened by one view's shift.
TRect PrepareShiftJob(const Bitmap32& mono, const Bitmap32& depth, const TRect& bereich,
                      float maxDeviation, int spiegelBreite, TShiftJob& job);

// Shifts row y of the working rectangle into the view rows L and R (each job.Width pixels) and
// fills its holes. Outside the columns [WrittenLeft, WrittenRight) the rows must hold only holes.
void ShiftRow(const TShiftJob& job, int y, TColor32* L, TColor32* R, TFillState& state);

// Calls row(bandIndex, y, state, again) for every row of [rowTop, rowBottom) in bands on the
// pool, the rows of a band in order with one fill state. Then, on the calling thread, hands each
// band the fill colour the rows above it really left and calls row again (again = true, band 0)
// for the rows that painted with the guessed one. False when a band failed (the pool's error).
using TRowFunc = std::function<void(int band, int y, TFillState& state, bool again)>;
bool RunShiftRows(const TShiftJob& job, int rowTop, int rowBottom, TBandPool& pool,
                  const TRowFunc& row);

} // namespace ShiftRows
