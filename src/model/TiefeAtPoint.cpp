/*
 * Reads one depth from a depth-map bitmap at a float position, clamping each coordinate into its
 * clip rectangle first.
 */
#include "model/TiefeAtPoint.h"

#include "base/Bitmap32.h"

namespace {

// Round(v) clamped into lo .. hi; NaN gives lo.
int RoundInto(float v, int lo, int hi) {
    // The negated test also catches NaN. Testing hi before rounding keeps huge floats away from
    // Round.
    if (!(v >= float(lo)))
        return lo;
    if (v >= float(hi))
        return hi;
    return Clamp(Round(v), lo, hi);
}

} // namespace

int TiefeAtPoint(const Bitmap32* bitmapTM, const TFloatPoint& pos) {
    if (!bitmapTM || bitmapTM->Empty())
        return 0;
    const TRect clip = bitmapTM->ClipRect();
    if (clip.IsEmpty())
        return 0;
    const int x = RoundInto(pos.X, clip.Left, clip.Right - 1);
    const int y = RoundInto(pos.Y, clip.Top, clip.Bottom - 1);
    return DepthOf(bitmapTM->Pixel(x, y));
}
