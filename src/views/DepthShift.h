#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"
#include "base/Rect.h"

// Depth shift: turns the mono image and its depth map into a left and a right view. Every pixel
// moves horizontally by half the disparity times (255 - depth) / 255 (depth 255 stays in place),
// to the left in the left view and to the right in the right view; a nearer pixel covers a
// farther one that lands on the same place. The holes that open behind foreground objects
// (alpha 0) are filled by mirroring the neighbouring pixels of similar depth into them.
//
// Threading: call from one thread at a time (the UI thread); the call blocks while the pool's
// workers shift disjoint bands of rows. Mono image and depth map are only read. The result is
// the same for any number of workers: the fill colour of a hole that no neighbour may fill is
// carried from row to row as if one worker did all rows from the top of the area.

// Mirror width of the hole filling and the disparity used by the preview.
constexpr int kPreviewSpiegelBreite = 8;
constexpr double kPreviewDisparity = 0.03; // times the image width

// Clears both views to holes (sizing them to the mono image), shifts the columns of `bereich`
// widened by the full disparity `maxDeviation` (the sources of every shifted pixel of the area),
// fills the holes with mirror width `spiegelBreite`, and returns `bereich` widened to the left
// and right by Round(maxDeviation / 2), not clipped to the image.
TRect ProcessDepthShift(const Bitmap32& mono, const Bitmap32& depth, Bitmap32& left,
                        Bitmap32& right, const TRect& bereich, float maxDeviation,
                        int spiegelBreite, TBandPool& pool = TBandPool::Shared());

// The same result for views that are kept between calls: `used` holds the part of the views that
// may hold anything but holes (every pixel outside it must be a hole); only that part is
// cleared, so a small area costs a small time even on a large image. On return `used` is the
// part this call may have written. Views of another size than the mono image are resized (and
// so cleared).
TRect ProcessDepthShiftTracked(const Bitmap32& mono, const Bitmap32& depth, Bitmap32& left,
                               Bitmap32& right, const TRect& bereich, float maxDeviation,
                               int spiegelBreite, TRect& used,
                               TBandPool& pool = TBandPool::Shared());

// Clears `area` (clipped) of both views to holes, for callers that keep the views between calls
// and empty them once they are done with them.
void ClearViewArea(Bitmap32& left, Bitmap32& right, const TRect& area,
                   TBandPool& pool = TBandPool::Shared());
