#pragma once

#include "base/Bitmap32.h"
#include "base/Colour.h"

// The edit the save loop makes before each save: a band across the middle of the depth map in
// one of two greys. Whatever save a kill interrupts, the depth file can only hold the opened
// picture or one of these two.
inline TRect SaveLoopBand(const Bitmap32& depth) {
    return TRect{0, depth.Height() / 3, depth.Width(), depth.Height() * 2 / 3};
}

inline void ApplySaveLoopChange(Bitmap32& depth, int round) {
    depth.FillRect(SaveLoopBand(depth), DepthGrey(round % 2 == 0 ? 40 : 210));
}
