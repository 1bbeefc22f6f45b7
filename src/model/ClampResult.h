#pragma once

#include <cstdint>

// Where a computed depth fell before it was clamped into 0 .. 255 (the status overlay marks
// overflow red and underflow yellow).
enum TClampResult : int { clres_Underflow, clers_Range, clres_Overflow };

// A computed depth clamped into 0 .. 255: 256 or more is 255 with overflow, below 0 is 0 with
// underflow. Computed in 64 bits, so no sum of 32-bit values can wrap around.
inline int ClampTiefe(std::int64_t v, TClampResult& clampResult) {
    if (v >= 256) {
        clampResult = clres_Overflow;
        return 255;
    }
    if (v >= 0) {
        clampResult = clers_Range;
        return static_cast<int>(v);
    }
    clampResult = clres_Underflow;
    return 0;
}
