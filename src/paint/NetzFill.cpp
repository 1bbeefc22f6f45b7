/*
 * Builds mesh sample points from mask outlines and fills the depth map from the mesh's triangles.
 * ErstelleNetzDataAusPolygonen feeds TNetzData::AddColorPoint, which drops repeats per pixel. Once
 * CalculateDelauny has made the triangles, ProcessNetz first unites the pixels they touch, then
 * lets the band pool write the rows of that area triangle by triangle.
 */
#include "paint/NetzFill.h"

#include "base/Rounding.h"
#include "paint/NetzData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// More points on one edge than this cannot serve any image; it only guards against absurd
// coordinates from a damaged file.
constexpr long long kMaxPointsPerEdge = 1 << 22;

// The pixels a triangle's fill loop visits: its bounds with right and bottom included.
TRect TouchedPixels(const TTriangleRec& t, const TRect& image) {
    const TRect b = t.Bounds;
    // Bounds are taken as inclusive, so one is added to right and bottom unless that would
    // overflow: bounds (2, 3, 5, 7) touch (2, 3, 6, 8) before clipping to the image.
    const TRect inclusive{b.Left, b.Top, b.Right == 2147483647 ? b.Right : b.Right + 1,
                          b.Bottom == 2147483647 ? b.Bottom : b.Bottom + 1};
    return IntersectRect(inclusive, image);
}

} // namespace

void ErstelleNetzDataAusPolygonen(TNetzData& netz, const TArrayOfArrayOfFloatPoint& polys, int tag,
                                  int width, int height, float maxDistance) {
    const float d = maxDistance >= 1.0f ? maxDistance : 1.0f;
    const float fw = float(width), fh = float(height);
    const auto onBorder = [&](const TFloatPoint& p) {
        // These are exact comparisons: only points lying exactly on x = 0, x = width, y = 0 or y =
        // height count as border points.
        return p.X == 0.0f || p.X == fw || p.Y == 0.0f || p.Y == fh;
    };
    const TColor32 depth = TColor32(tag);
    TFloatPoint last;
    const auto add = [&](const TFloatPoint& p) {
        // last follows every point offered, even one that AddColorPoint rejects as a repeat.
        last = p;
        netz.AddColorPoint(TColor32FloatPoint{p, depth});
    };
    for (const TArrayOfFloatPoint& poly : polys) {
        if (poly.empty())
            continue;
        add(poly[0]);
        float a = 0;
        const std::size_t n = poly.size();
        // i runs up to n so that i % n closes the polygon with the edge from the last vertex back
        // to the first.
        for (std::size_t i = 1; i <= n; ++i) {
            const TFloatPoint p0 = poly[i - 1];
            const TFloatPoint p1 = poly[i % n];
            const float dx = p1.X - p0.X, dy = p1.Y - p0.Y;
            const float b = std::sqrt(dx * dx + dy * dy);
            a += b;
            // Example with d = 10 and an edge of 25: points at 10 and 20, then a becomes 5, the
            // distance from 20 to p1. So p1 is skipped, and a later vertex is added once the
            // walked length reaches 10.
            if (!(onBorder(p0) && onBorder(p1)) && b >= d && std::isfinite(b)) {
                const float ux = dx / b, uy = dy / b;
                long long count = static_cast<long long>(b / d);
                if (count > kMaxPointsPerEdge)
                    count = kMaxPointsPerEdge;
                for (long long k = 1; k <= count; ++k) {
                    const float s = float(k) * d;
                    add(TFloatPoint{p0.X + s * ux, p0.Y + s * uy});
                }
                const float lx = p1.X - last.X, ly = p1.Y - last.Y;
                a = std::sqrt(lx * lx + ly * ly);
            }
            if (a >= d) {
                add(p1);
                a = 0;
            }
        }
    }
}

void ProcessNetz(Bitmap32& bitmapT, const Bitmap32& bitmapM, const TNetzData& netzData,
                 bool maskeAktiv, TRect& bereich, TBandPool& pool) {
    const std::vector<TTriangleRec>& triangles = netzData.Triangles();
    const TRect image = bitmapT.BoundsRect();
    // The changed area is the union over all non-empty triangles, computed before any pixel is
    // written; bereich receives it even when nothing is then drawn.
    TRect changed{};
    for (const TTriangleRec& t : triangles)
        if (!t.Bounds.IsEmpty())
            changed = UnionNonEmpty(changed, TouchedPixels(t, image));
    bereich = UnionNonEmpty(bereich, changed);
    if (triangles.empty() || bitmapT.Empty())
        return;

    const bool useMask = maskeAktiv && !bitmapM.Empty();
    // Bands of rows, each worker going through all triangles in their order: every pixel gets
    // the value of the last triangle that touches it, as in one pass, whatever the number of
    // workers (triangles sharing an edge both touch the pixels on it).
    const int top = changed.Top;
    const bool ok = pool.Run(changed.Bottom - changed.Top, [&](const TBand& band) {
        const int bandTop = top + band.Begin, bandBottom = top + band.End;
        for (const TTriangleRec& t : triangles) {
            if (t.Bounds.IsEmpty())
                continue;
            const TRect area = TouchedPixels(t, image);
            for (int y = std::max(area.Top, bandTop); y < std::min(area.Bottom, bandBottom); ++y) {
                TColor32* row = bitmapT.Row(y);
                const TColor32* maskRow =
                    useMask && y < bitmapM.Height() ? bitmapM.Row(y) : nullptr;
                int runs[2][2];
                // RowRuns fills up to two half-open x ranges of this row to write.
                const int nRuns = t.RowRuns(y, area.Left, area.Right, runs);
                for (int r = 0; r < nRuns; ++r) {
                    for (int x = runs[r][0]; x < runs[r][1]; ++x) {
                        // With the mask on, only full cover skips a pixel; a partial cover is
                        // overwritten outright, without blending.
                        if (maskRow && x < bitmapM.Width() && AlphaOf(maskRow[x]) == 255)
                            continue;
                        row[x] = DepthGrey(
                            RoundDepthLowByte(t.ZValueAt(TFloatPoint{float(x), float(y)})));
                    }
                }
            }
        }
    });
    // The notification goes out even after a worker failure, since rows may already be written;
    // then the pool's error is thrown.
    bitmapT.Changed(changed);
    if (!ok)
        throw std::runtime_error(pool.LastError());
}
