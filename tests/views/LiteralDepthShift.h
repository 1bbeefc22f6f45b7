#pragma once

#include "base/Bitmap32.h"
#include "base/Rect.h"

// The depth shift written down step by step, as slowly as it reads: one work item for all rows
// (the fill colour carried from the top row of the area down), every pixel shifted on its own
// with floating-point rounding, every run of holes filled by two fronts, attempt by attempt. The
// tests hold the fast shift to it, bit for bit. Mono image and depth map of one size.
TRect LiteralDepthShift(const Bitmap32& mono, const Bitmap32& depth, Bitmap32& left,
                        Bitmap32& right, const TRect& bereich, float maxDeviation,
                        int spiegelBreite);
