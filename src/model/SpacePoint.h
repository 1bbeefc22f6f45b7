#pragma once

#include "base/FloatPoint.h"
#include "model/EbeneDataTypes.h"

#include <algorithm>
#include <cmath>

// Equality of two single-precision values within the default tolerance: one ten-thousandth of
// the smaller magnitude, never less than one ten-thousandth.
inline bool SameSingle(float a, float b) {
    const float tolerance = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-4f, 1e-4f);
    return std::fabs(a - b) <= tolerance;
}

// Both coordinates SameSingle.
inline bool SameFloatPoint(const TFloatPoint& a, const TFloatPoint& b) {
    return SameSingle(a.X, b.X) && SameSingle(a.Y, b.Y);
}

// Round (half to even) into the 32-bit range: plane depths may reach 2^31, one past int.
// Called per painted pixel, so the common range avoids the library call of nearbyintf: below
// 2^22, adding and removing 1.5 * 2^23 leaves exactly the integer the current (nearest-even)
// rounding mode picks.
inline int RoundDepth(float z) {
    if (std::fabs(z) < 4194304.0f) {
        const float shifted = z + 12582912.0f;
        return static_cast<int>(shifted - 12582912.0f);
    }
    if (z >= 2147483520.0f) // the largest float below 2^31
        return 2147483647;
    if (z <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int>(std::nearbyintf(z)); // NaN never comes from a plane
}

// A point of a plane: X, Y in image pixels, Z in depth units.
struct TSpacePoint {
    float X = 0;
    float Y = 0;
    float Z = 0;

    TFloatPoint Point() const { return TFloatPoint{X, Y}; }
    // X and Y from p; Z stays.
    void SetPoint(const TFloatPoint& p) {
        X = p.X;
        Y = p.Y;
    }
    // Each component differs by at most one ten-thousandth.
    bool Equal(const TSpacePoint& o) const {
        return std::fabs(X - o.X) <= 1e-4f && std::fabs(Y - o.Y) <= 1e-4f &&
               std::fabs(Z - o.Z) <= 1e-4f;
    }
    // The outline point shifted for the stereo overlay: to the left for the left eye, else to
    // the right, by MaxShift scaled with the distance from the screen plane (255 - Z) / 255.
    TFloatPoint PosShift(TPaintToStatus status, float maxShift) const {
        const float shift = maxShift * (255.0f - Z) / 255.0f;
        return TFloatPoint{status == ptst_L ? X - shift : X + shift, Y};
    }
};
