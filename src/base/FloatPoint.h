#pragma once

#include <vector>

// Point in depth-map pixels, single precision.
struct TFloatPoint {
    float X = 0;
    float Y = 0;
    constexpr bool operator==(const TFloatPoint&) const = default;
};

// Integer pixel position.
struct TPoint {
    int X = 0;
    int Y = 0;
    constexpr bool operator==(const TPoint&) const = default;
};

// A closed polygon: the last point joins the first without being repeated.
using TArrayOfFloatPoint = std::vector<TFloatPoint>;
// A polygon set (a mask's outline, a search area).
using TArrayOfArrayOfFloatPoint = std::vector<TArrayOfFloatPoint>;
