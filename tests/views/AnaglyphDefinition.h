#pragma once

#include "base/Colour.h"
#include "views/StereoMode.h"

#include <cmath>
#include <iterator>

// The anaglyph matrices as published and the pixel rule spelled out, independent of the
// kernels they check.

struct TMatrixDefinition {
    TStereoMode Mode;
    float L[3][3];
    float R[3][3];
};

// The matrices as published (Dubois' least-squares projections) and the two simple forms built
// from the luma weights 0.299, 0.587, 0.114.
inline const TMatrixDefinition kDefinitions[] = {
    {stm_DuboisRedCyan,
     {{0.456f, 0.5f, 0.176f}, {-0.040f, -0.038f, -0.016f}, {-0.015f, -0.021f, -0.005f}},
     {{-0.043f, -0.088f, -0.002f}, {0.378f, 0.734f, -0.018f}, {-0.072f, -0.113f, 1.226f}}},
    {stm_DuboisGreenMagenta,
     {{-0.062f, -0.158f, -0.039f}, {0.284f, 0.668f, 0.143f}, {-0.015f, -0.027f, 0.021f}},
     {{0.529f, 0.705f, 0.024f}, {-0.016f, -0.015f, -0.065f}, {0.009f, 0.075f, 0.937f}}},
    {stm_DuboisAmberBlue,
     {{1.062f, -0.205f, 0.299f}, {-0.026f, 0.908f, 0.068f}, {-0.038f, -0.173f, 0.022f}},
     {{-0.016f, -0.123f, -0.017f}, {0.006f, 0.062f, -0.017f}, {0.094f, 0.185f, 0.911f}}},
    {stm_GreyRedCyan,
     {{0.299f, 0.587f, 0.114f}, {0, 0, 0}, {0, 0, 0}},
     {{0, 0, 0}, {0.299f, 0.587f, 0.114f}, {0.299f, 0.587f, 0.114f}}},
    {stm_HalfColourRedCyan,
     {{0.299f, 0.587f, 0.114f}, {0, 0, 0}, {0, 0, 0}},
     {{0, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
};

// The pixel rule spelled out: six double products summed in order, single precision, clamped,
// rounded half to even.
inline TColor32 Definition(const TMatrixDefinition& m, TColor32 l, TColor32 r) {
    const double in[6] = {double(RedOf(l)), double(GreenOf(l)), double(BlueOf(l)),
                          double(RedOf(r)), double(GreenOf(r)), double(BlueOf(r))};
    TColor32 out = 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        double sum = 0;
        for (int k = 0; k < 3; ++k)
            sum += double(m.L[c][k]) * in[k];
        for (int k = 0; k < 3; ++k)
            sum += double(m.R[c][k]) * in[3 + k];
        float f = float(sum);
        f = f > 255.0f ? 255.0f : (f < 0.0f ? 0.0f : f);
        out |= TColor32(std::nearbyintf(f)) << (16 - 8 * c);
    }
    return out;
}
