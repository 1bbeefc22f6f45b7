/*
 * Snaps a point to a nearby edge-map pixel by testing eight candidates at each distance outward
 * and taking the first whose red byte departs from the start pixel's by more than the threshold.
 */
#include "masks/SobelSnap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

bool SnapToEdge(const Bitmap32& edgeMap, TFloatPoint& p, int radius, int threshold) {
    const int w = edgeMap.Width();
    const int h = edgeMap.Height();
    if (radius < 0 || edgeMap.Empty() || !std::isfinite(p.X) || !std::isfinite(p.Y))
        return false;
    // Rounded outside the map, the start has no edge value to compare with.
    if (p.X < -1.0f || p.Y < -1.0f || p.X > float(w) || p.Y > float(h))
        return false;
    const int x0 = Round(p.X);
    const int y0 = Round(p.Y);
    if (x0 < 0 || y0 < 0 || x0 >= w || y0 >= h)
        return false;
    // The start pixel's own value is the reference, so a point on an edge snaps off it, just as
    // one beside an edge snaps onto it.
    const int origin = RedOf(edgeMap.Pixel(x0, y0));
    // Beyond the larger side every candidate is off the map.
    const int maxD = std::min(radius, std::max(w, h));
    for (int d = 0; d <= maxD; ++d) {
        const TPoint candidates[8] = {{x0 - d, y0},     {x0 + d, y0},     {x0, y0 + d},
                                      {x0, y0 - d},     {x0 - d, y0 - d}, {x0 + d, y0 + d},
                                      {x0 - d, y0 + d}, {x0 + d, y0 - d}};
        for (const TPoint& c : candidates) {
            if (c.X < 0 || c.Y < 0 || c.X >= w || c.Y >= h)
                continue;
            // With origin 0 and threshold 128, a candidate of red 255 differs by 255 and wins.
            if (std::abs(int(RedOf(edgeMap.Pixel(c.X, c.Y))) - origin) > threshold) {
                p = TFloatPoint{float(c.X), float(c.Y)};
                return true;
            }
        }
    }
    return false;
}
