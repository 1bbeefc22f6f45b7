#pragma once

#include "views/Anaglyph.h"

// Anaglyph row kernels written for AVX-512 (F, BW, DQ): the colour channels taken apart and put
// together with byte shuffles and saturating packs, the rounding and the test for sums near a
// half in one instruction each, holes kept with masked stores. They give the bits of
// AnaglyphPixel of their colour mode, like every row kernel.

// The kernel of the colour mode numbered `matrixIndex` (0 .. stm_HalfColourRedCyan); `opaque`
// as AnaglyphOpaqueRowKernels. Null when the compiler has no AVX-512; call only where the
// processor has AVX-512 F, BW, DQ and VL.
TAnaglyphRowKernel AnaglyphAvx512Kernel(int matrixIndex, bool opaque);
