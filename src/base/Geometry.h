#pragma once

#include "base/FloatPoint.h"

#include <cstdint>

// Polygon set arithmetic. This module is the only user of the clipping library; everything else
// speaks in float polygon sets (TArrayOfArrayOfFloatPoint, depth-map pixels).
//
// Coordinates are exchanged with the library as integers of 1/100 pixel: a float coordinate is
// multiplied by 100 and truncated toward zero, a result is multiplied by 0.01 and stored as a
// float. So every set operation quantises geometry to 1/100 pixel.
//
// Threading: free functions without shared state; any thread may call them.

// How a polygon set is combined with another one.
enum class TClipType { ctIntersection, ctUnion, ctDifference, ctXor };

// Corner shape of an offset.
enum class TOffsetJoin { ojRound, ojMiter, ojSquare };

// Float coordinate to 1/100-pixel units: ×100, truncated toward zero. A float that is exactly what
// FromClipCoord gives for some unit count maps back to that count, so geometry that went through
// the library once does not creep toward the origin by 1/100 pixel at every further edit (10.12f
// is 10.1199999..., which plain truncation would turn into 10.11). Non-finite values become 0 and
// huge ones are limited to ±1e15 units.
std::int64_t ToClipCoord(float v);
// 1/100-pixel units to a float coordinate.
float FromClipCoord(std::int64_t v);

// subject op clip, both read with the non-zero fill rule; the result holds closed polygons only
// (outer contours and holes of opposite orientation, no self-intersections). Polygons of fewer
// than three points take no part.
TArrayOfArrayOfFloatPoint ClipPolygons(const TArrayOfArrayOfFloatPoint& subject,
                                       const TArrayOfArrayOfFloatPoint& clip, TClipType op);

struct TOffsetOptions {
    TOffsetJoin Join = TOffsetJoin::ojRound;
    // In multiples of the offset distance, as the clipping library counts it (at least 2).
    double MiterLimit = 2.0;
    // Ramer-Douglas-Peucker tolerance in pixels applied to each result polygon; 0 keeps every
    // vertex.
    double SimplifyTolerance = 0.0;
};

// Offsets closed polygons by delta pixels: a positive delta moves outer contours outward and
// holes inward, whatever their orientation; a negative one the other way round. The library's
// default arc tolerance (a quarter unit) flattens round joins.
TArrayOfArrayOfFloatPoint OffsetPolygons(const TArrayOfArrayOfFloatPoint& polys, double delta,
                                         const TOffsetOptions& options = {});

// Ramer-Douglas-Peucker simplification of a path taken as open: the first and the last point are
// always kept; a point is dropped when it lies closer than tolerance to the line through the kept
// points around it. Paths of up to four points come back unchanged.
TArrayOfFloatPoint SimplifyPath(const TArrayOfFloatPoint& path, double tolerance);

// Signed area by the shoelace formula (positive for clockwise order on screen, Y down).
double PolygonArea(const TArrayOfFloatPoint& poly);
// Sum of the signed areas: the covered area of a set made by ClipPolygons.
double PolygonsArea(const TArrayOfArrayOfFloatPoint& polys);
// Number of points of all polygons.
std::size_t PointCount(const TArrayOfArrayOfFloatPoint& polys);

// The rectangle (x0, y0)-(x1, y1) as one closed polygon of four corners, in the order
// (x0, y0), (x1, y0), (x1, y1), (x0, y1).
TArrayOfFloatPoint RectPolygon(float x0, float y0, float x1, float y1);
