#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"
#include "base/Rect.h"

#include <vector>

// Dubois anaglyph: each output channel is a fixed linear combination of the red, green and blue
// of the left view and of the right view (least-squares red-cyan projection). Per channel: the
// six products coefficient x channel value in double precision, summed left red, green, blue,
// right red, green, blue; the sum converted to single precision, clamped to 0..255 and rounded
// half to even. A pixel whose left or right view pixel is a hole (alpha 0) keeps its value.
//
// Threading: call from one thread at a time; the call blocks while the pool's workers compute
// disjoint bands of rows. The views are only read.

// The colour of one anaglyph pixel from two view pixels that are no holes (opaque result).
TColor32 DuboisAnaglyphPixel(TColor32 left, TColor32 right);

// Gives `anaglyph` the size of `left` (a bitmap of that size keeps its pixels) and recomputes it
// within `bereich` clipped to both views. Returns the recomputed area; when it is empty nothing
// is changed and no change notification is sent.
TRect ProcessAnaglyph(const Bitmap32& left, const Bitmap32& right, Bitmap32& anaglyph,
                      const TRect& bereich, TBandPool& pool = TBandPool::Shared());

// One row of the anaglyph: count pixels from the two view rows into the anaglyph row.
using TAnaglyphRowKernel = void (*)(const TColor32* left, const TColor32* right, TColor32* anaglyph,
                                    int count);
// The row kernels this processor can run, the portable one first and the widest last;
// ProcessAnaglyph uses the last. All give the bits of DuboisAnaglyphPixel.
const std::vector<TAnaglyphRowKernel>& AnaglyphRowKernels();
