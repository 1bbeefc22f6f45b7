#pragma once

#include "base/FloatPoint.h"

class Bitmap32;

// The depth under a position of the depth map: X and Y rounded half to even and clamped into
// the bitmap's clip rectangle (normally the whole bitmap), then the red byte of that pixel.
// No bitmap, an empty one or an empty clip rectangle give 0. Any float, also NaN or one far
// outside the bitmap, is safe. Reads only: callable from any thread.
int TiefeAtPoint(const Bitmap32* bitmapTM, const TFloatPoint& pos);
