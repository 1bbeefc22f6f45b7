#pragma once

#include "base/Bitmap32.h"
#include "base/FloatPoint.h"

// Edge magnet: looks for an edge near p in an edge map (red byte 255 edge, 0 none).
//
// With (x0, y0) = p rounded, for d = 0, 1, ..., radius the candidates (x0 - d, y0),
// (x0 + d, y0), (x0, y0 + d), (x0, y0 - d), (x0 - d, y0 - d), (x0 + d, y0 + d), (x0 - d, y0 + d),
// (x0 + d, y0 - d) are tested in this order; the first whose red byte differs from that of
// (x0, y0) by more than threshold wins: p becomes its integer position and the result is true.
// Candidates off the map are skipped. Otherwise (also for a negative radius, and when p itself
// is off the map, where there is nothing to compare with) p is unchanged and the result is
// false. Radius 0 only tests (x0, y0) against itself, so it never snaps.
bool SnapToEdge(const Bitmap32& edgeMap, TFloatPoint& p, int radius, int threshold);
