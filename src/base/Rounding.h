#pragma once

#include <cmath>
#include <cstdint>

// Rounding of the whole system: halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
// std::nearbyint follows the current rounding mode, which this program never changes from
// round-to-nearest-even.
inline int Round(double v) {
    return static_cast<int>(std::nearbyint(v));
}
inline int Round(float v) {
    return static_cast<int>(std::nearbyintf(v));
}
inline std::int64_t Round64(double v) {
    return static_cast<std::int64_t>(std::nearbyint(v));
}

// Cuts toward zero.
inline int Trunc(double v) {
    return static_cast<int>(v);
}
inline int Trunc(float v) {
    return static_cast<int>(v);
}

template <class T> constexpr T Clamp(T v, T lo, T hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
