#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"
#include "base/Rect.h"
#include "views/StereoMode.h"

#include <vector>

// Anaglyphs: each output channel is a fixed linear combination of the red, green and blue of the
// left view and of the right view. The editor's anaglyph is Dubois' least-squares red-cyan
// projection; the other colour modes of TStereoMode (green-magenta and amber-blue glasses, grey
// and half-colour red-cyan) are computed by the same rule with their own matrices. Per channel: the
// six products coefficient x channel value in double precision, summed left red, green, blue,
// right red, green, blue; the sum converted to single precision, clamped to 0..255 and rounded
// half to even. A pixel whose left or right view pixel is a hole (alpha 0) keeps its value.
//
// Threading: call from one thread at a time; the call blocks while the pool's workers compute
// disjoint bands of rows. The views are only read.

// The colour of one anaglyph pixel from two view pixels that are no holes (opaque result).
TColor32 DuboisAnaglyphPixel(TColor32 left, TColor32 right);
// The same in any colour mode (IsAnaglyphMode); other modes count as stm_DuboisRedCyan.
TColor32 AnaglyphPixel(TStereoMode colours, TColor32 left, TColor32 right);

// The two matrices of a colour mode: rows are the output channels red, green, blue, columns the
// input channels red, green, blue of the left and of the right view.
struct TAnaglyphMatrices {
    float Left[3][3];
    float Right[3][3];
};
const TAnaglyphMatrices& AnaglyphMatrices(TStereoMode colours);

// Gives `anaglyph` the size of `left` (a bitmap of that size keeps its pixels) and recomputes it
// within `bereich` clipped to both views. Returns the recomputed area; when it is empty nothing
// is changed and no change notification is sent.
TRect ProcessAnaglyph(const Bitmap32& left, const Bitmap32& right, Bitmap32& anaglyph,
                      const TRect& bereich, TBandPool& pool = TBandPool::Shared());
// The same in a colour mode (IsAnaglyphMode); other modes count as stm_DuboisRedCyan.
TRect ProcessAnaglyph(TStereoMode colours, const Bitmap32& left, const Bitmap32& right,
                      Bitmap32& anaglyph, const TRect& bereich,
                      TBandPool& pool = TBandPool::Shared());

// One row of the anaglyph: count pixels from the two view rows into the anaglyph row.
using TAnaglyphRowKernel = void (*)(const TColor32* left, const TColor32* right, TColor32* anaglyph,
                                    int count);
// The row kernels this processor can run, the portable one first and the widest last;
// ProcessAnaglyph uses the last. All give the bits of AnaglyphPixel of their colour mode.
const std::vector<TAnaglyphRowKernel>& AnaglyphRowKernels(TStereoMode colours = stm_DuboisRedCyan);
// Row kernels for rows whose view pixels are all no holes: the same bits, without reading the
// anaglyph row, written with streaming stores (for areas larger than the caches, whose lines
// would otherwise be read from memory only to be overwritten). Holes in the views are not kept.
const std::vector<TAnaglyphRowKernel>&
AnaglyphOpaqueRowKernels(TStereoMode colours = stm_DuboisRedCyan);
