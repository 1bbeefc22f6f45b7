#pragma once

#include "base/Colour.h"
#include "base/Rect.h"
#include "model/ClampResult.h"
#include "model/ToolData.h"

#include <stdexcept>
#include <string>

// The per-pixel rule every depth writer shares (brush stamps, lines, the masked fill): the tool
// gives the new depth, the status bitmap gets the clamp mark, the depth blends in.

// Status marks indexed by TClampResult: underflow yellow, in range an invisible but non-zero
// mark (the pixel counts as painted in this stroke), overflow red.
inline constexpr TColor32 kClampResColor[3] = {0xFFFFFF00u, 0x00FF0000u, 0xFFFF0000u};

// Depth v (0..255) with weight w (0..255) over depth pixel b: red, green and blue become
// Round(w x v / 255) + Round((255 - w) x byte / 255). A written depth pixel is opaque, as every
// depth the program writes; w = 0 leaves b as it is, w = 255 gives the opaque grey of v.
inline TColor32 BlendDepth(int v, int w, TColor32 b) {
    if (w <= 0)
        return b;
    if (w >= 255)
        return DepthGrey(v);
    const int fv = Div255Round(w * v);
    const int iw = 255 - w;
    const int r = fv + Div255Round(iw * int(RedOf(b)));
    const int g = fv + Div255Round(iw * int(GreenOf(b)));
    const int bl = fv + Div255Round(iw * int(BlueOf(b)));
    return 0xFF000000u | (TColor32(r) << 16) | (TColor32(g) << 8) | TColor32(bl);
}

// The rule at image position (x, y) with opacity a and master opacity m. Throws what the tool
// throws.
inline void WriteDepthPixel(const TToolData& tool, TColor32& depth, TColor32& status, int x, int y,
                            int a, int m) {
    TClampResult c = clers_Range;
    const int v = tool.GetWertFrom(RedOf(depth), TFloatPoint{float(x), float(y)}, c);
    status = kClampResColor[c];
    depth = BlendDepth(v, BlendWeight(a, m), depth);
}

// Relative modes (raise / lower, swivel) change a pixel once per stroke: a pixel whose status
// mark is set was already changed.
inline bool IsRelativeMode(TToolFillModus mode) {
    return mode == tfm_Move || mode == tfm_Swiv;
}

// A painting job that failed part-way: the message of the first error and the area in which
// pixels may already have been changed (the history must still cover it).
class EPaintError : public std::runtime_error {
public:
    EPaintError(const std::string& what, const TRect& modifiedArea)
        : std::runtime_error(what), FModifiedArea(modifiedArea) {}
    const TRect& ModifiedArea() const { return FModifiedArea; }

private:
    TRect FModifiedArea;
};
