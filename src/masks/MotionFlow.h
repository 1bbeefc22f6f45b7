#pragma once

#include "base/FloatPoint.h"

#include <cstdint>
#include <vector>

class Bitmap32;
class TBandPool;

// The dense motion from one frame of a series to the next, estimated on grey copies reduced to
// about one megapixel (whole-number box reduction), so that a 24-megapixel pair costs what a
// small one does. Places are in picture coordinates with pixel corners at whole numbers, as mask
// vertices are; displacements come back in full-size pixels.
//
// Threading: Compute runs on the calling thread, reduces both frames on the given band pool and
// lets the flow estimator use the processor's cores; the frames are only read. Displacement is
// const and may be called from any thread once Compute has returned.
class TMotionFlow {
public:
    // The box side by which a picture is reduced: the whole number nearest to the root of its
    // size in megapixels, at least 1.
    static int ReductionFor(int width, int height);

    // Estimates the motion from `from` to `to`. Both frames must have the same, non-empty size
    // (std::invalid_argument otherwise).
    void Compute(const Bitmap32& from, const Bitmap32& to, TBandPool& pool);

    bool Empty() const { return FFlow.empty(); }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    int Reduction() const { return FScale; }

    // How far the picture content at `at` moved: the median, component by component, of the
    // flow over the (2 * kWindowRadius + 1)² reduced pixels around the place (clipped at the
    // picture's edges). A median keeps one stray estimate, or a window that reaches just over an
    // object's edge, from carrying the vertex along.
    TFloatPoint Displacement(TFloatPoint at) const;

    static constexpr int kWindowRadius = 2;

private:
    void Reduce(const Bitmap32& frame, std::vector<std::uint8_t>& grey, TBandPool& pool) const;

    int FWidth = 0, FHeight = 0;     // full size
    int FScale = 1;                  // box side of the reduction
    int FSmallW = 0, FSmallH = 0;    // reduced size
    std::vector<std::uint8_t> FFrom; // reduced grey frames
    std::vector<std::uint8_t> FTo;
    std::vector<float> FFlow; // reduced size, (dx, dy) per pixel in reduced pixels
};
