#pragma once

#include "base/Bitmap32.h"
#include "base/FloatPoint.h"
#include "base/Rect.h"

#include <cstdint>

// A known motion for test frames: an affine map of picture coordinates (pixel corners at whole
// numbers), x' = A x + B y + C, y' = D x + E y + F.
struct TAffine {
    double A = 1, B = 0, C = 0, D = 0, E = 1, F = 0;

    static TAffine Shift(double dx, double dy) { return {1, 0, dx, 0, 1, dy}; }
    // Turned by degrees, or scaled by factor, about the point (cx, cy).
    static TAffine Rotation(double degrees, double cx, double cy);
    static TAffine Zoom(double factor, double cx, double cy);

    TFloatPoint Map(TFloatPoint p) const;
    TAffine Inverse() const;
};

// The frame that shows `from` moved by `motion`: each pixel is sampled bilinearly where the
// inverse motion takes its middle (the edge repeated beyond the picture), then, with noise > 0,
// every colour channel gets seeded Gaussian noise of that standard deviation.
Bitmap32 WarpFrame(const Bitmap32& from, const TAffine& motion, double noise = 0,
                   std::uint32_t seed = 1);

// The part `area` of a picture (inside it) as a picture of its own: a piece of the sample
// photograph makes a small frame with real texture for the motion to be found in.
Bitmap32 PieceOf(const Bitmap32& from, const TRect& area);
