#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"
#include "base/Rect.h"
#include "views/StereoMode.h"

// The preview's anaglyph in one pass: each band of rows is shifted, hole-filled and turned into
// anaglyph pixels while it is in the cache, without whole views in memory. The result is bit for
// bit that of ProcessDepthShift into views that hold only holes, followed by ProcessAnaglyph of
// those views over the area the shift returned; so is the anaglyph's size and its change
// notification. Returns the area ProcessDepthShift returns.
//
// Threading: call from one thread at a time; the call blocks while the pool's workers do
// disjoint bands of rows. Mono image and depth map are only read.
TRect ProcessDepthShiftAnaglyph(TStereoMode colours, const Bitmap32& mono, const Bitmap32& depth,
                                Bitmap32& anaglyph, const TRect& bereich, float maxDeviation,
                                int spiegelBreite, TBandPool& pool = TBandPool::Shared());
