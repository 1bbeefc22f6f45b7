#pragma once

#include "base/Rect.h"
#include "base/Rounding.h"

// Rectangle of single-precision pixel coordinates, right and bottom exclusive.
struct TFloatRect {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;

    constexpr bool IsEmpty() const { return Left >= Right || Top >= Bottom; }
    constexpr bool operator==(const TFloatRect&) const = default;
};

constexpr TFloatRect FloatRect(const TRect& r) {
    return TFloatRect{float(r.Left), float(r.Top), float(r.Right), float(r.Bottom)};
}

// Each coordinate rounded to the nearest integer, halves to even. Coordinates far outside any
// bitmap (and NaN) are pinned first so the conversion to int stays defined.
inline int RoundCoord(float v) {
    constexpr float kLimit = 1.0e9f;
    if (!(v > -kLimit)) // also NaN
        return v > 0 ? int(kLimit) : -int(kLimit);
    if (v > kLimit)
        return int(kLimit);
    return Round(v);
}
inline TRect RoundRect(const TFloatRect& r) {
    return TRect{RoundCoord(r.Left), RoundCoord(r.Top), RoundCoord(r.Right), RoundCoord(r.Bottom)};
}
