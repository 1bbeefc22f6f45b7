#pragma once

#include "base/FloatPoint.h"
#include "model/EbeneDataTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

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
    if (z >= 2147483648.0f) // 2^31, one past int; every float below it rounds into range
        return 2147483647;
    if (z <= -2147483648.0f)
        return -2147483647 - 1;
    return static_cast<int>(std::nearbyintf(z)); // NaN never comes from a plane
}

// The low 8 bits of the rounded depth (half to even), for writers that keep only the byte: the
// whole value is rounded first, so 2^31 gives 0 and 2147483520 gives 128 rather than the 255
// of a saturated int. Floats of magnitude 2^62 and above are multiples of 2^39, whose low byte
// is 0; NaN gives 0 as well.
inline int RoundDepthLowByte(float z) {
    if (std::fabs(z) < 4194304.0f)
        return RoundDepth(z) & 0xFF;
    if (!(std::fabs(z) < 4611686018427387904.0f))
        return 0;
    return static_cast<int>(static_cast<std::int64_t>(std::nearbyint(double(z))) & 0xFF);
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
