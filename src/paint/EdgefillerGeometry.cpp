/*
 * Computes the edge-filler pen from the mask outline and raster: Update snaps the pointer to the
 * nearest outline point and finds where the pen circle crosses the outline on either side.
 * FindSample then walks both ways along the bisector of those crossings over the mask raster to
 * place the inner and outer depth samples. SetEdgefillers or SetAll runs first in each update,
 * since it marks both samples invalid and only FindSample makes them valid again. SampleColor256
 * reads the depth between pixels at those points.
 */
#include "paint/EdgefillerGeometry.h"

#include "base/Rounding.h"

#include <cmath>
#include <limits>

namespace {

constexpr double kPi = 3.14159265358979323846;

double Dist2(TFloatPoint a, TFloatPoint b) {
    const double dx = double(a.X) - double(b.X), dy = double(a.Y) - double(b.Y);
    return dx * dx + dy * dy;
}

int AlphaAt(const Bitmap32& bmp, int x, int y) {
    return AlphaOf(bmp.PixelChecked(x, y, 0));
}

// Non-finite input gives 0, and clamping to ±1e9 keeps the rounded value inside int range.
int SafeRound(float v) {
    if (!std::isfinite(v))
        return 0;
    return Round(Clamp(double(v), -1.0e9, 1.0e9));
}

// Bresenham walk from (x0, y0) to (x1, y1), both ends included; visit returns false to stop.
template <class F> void Bresenham(int x0, int y0, int x1, int y1, F&& visit) {
    const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
    const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int index = 0;
    for (;;) {
        if (!visit(index, x0, y0))
            return;
        if (x0 == x1 && y0 == y1)
            return;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
        ++index;
    }
}

} // namespace

int TEdgefillerGeometry::EdgefillersSize() const {
    return Round(2.0f * FSizeHalf);
}

void TEdgefillerGeometry::SetEdgefillersSize(int value) {
    // Compared with the size as it reads back, not with twice the rounded half size: that
    // would take 51 -> 52, 7 -> 8 or 5 -> 4 for no change, and pen geometry and cursor would
    // keep the old size while the settings hold the new one.
    if (EdgefillersSize() != value)
        FSizeHalf = float(value) / 2.0f;
}

TRect TEdgefillerGeometry::CursorArea() const {
    return TRect{SafeRound(FPosition.X - FSizeHalf), SafeRound(FPosition.Y - FSizeHalf),
                 SafeRound(FPosition.X + FSizeHalf), SafeRound(FPosition.Y + FSizeHalf)};
}

// The inner crossing goes to efn_MaskRahmenA and the outer one to efn_MaskRahmenB. Both sample
// points are marked invalid until FindSample sets them.
void TEdgefillerGeometry::SetEdgefillers(TFloatPoint pos, TFloatPoint pktAussnSP,
                                         TFloatPoint pktInnenSP, TFloatPoint pktAussn,
                                         TFloatPoint pktInnen) {
    FPosition = pos;
    FNormal[efn_MaskRahmenA] = TEdgefillerPoint{pktInnenSP, true};
    FNormal[efn_MaskRahmenB] = TEdgefillerPoint{pktAussnSP, true};
    FNormal[efn_WnkHlbInnen] = TEdgefillerPoint{pktInnen, false};
    FNormal[efn_WnkHlbAussn] = TEdgefillerPoint{pktAussn, false};
}

void TEdgefillerGeometry::SetEdgeFiller(TEdgefillerNormal index, TFloatPoint value) {
    FNormal[index] = TEdgefillerPoint{value, true};
}

TColor32 TEdgefillerGeometry::GetEdgefillersTMValue(TEdgefillerNormal index,
                                                    const Bitmap32& tiefenMap) const {
    return SampleColor256(tiefenMap, FNormal[index].Point);
}

void TEdgefillerGeometry::SetAll(TFloatPoint q) {
    SetEdgefillers(q, q, q, q, q);
}

// Toggles inside for each edge that crosses the horizontal through p to the right of p, over all
// polygons together, so nested polygons cancel. The half-open test counts a vertex on that line
// once and never counts a horizontal edge.
bool TEdgefillerGeometry::PointInPolygons(TFloatPoint p, const TArrayOfArrayOfFloatPoint& polys) {
    bool inside = false;
    for (const TArrayOfFloatPoint& poly : polys) {
        const std::size_t n = poly.size();
        if (n == 0)
            continue;
        std::size_t j = n - 1;
        for (std::size_t i = 0; i < n; j = i++) {
            const TFloatPoint a = poly[i], b = poly[j];
            if ((a.Y > p.Y) != (b.Y > p.Y)) {
                const double x =
                    double(b.X - a.X) * double(p.Y - a.Y) / (double(b.Y - a.Y) + 1e-20) +
                    double(a.X);
                if (double(p.X) < x)
                    inside = !inside;
            }
        }
    }
    return inside;
}

TFloatPoint TEdgefillerGeometry::NearestPointOnSegment(TFloatPoint p, TFloatPoint a,
                                                       TFloatPoint b) {
    const double dx = double(b.X) - double(a.X), dy = double(b.Y) - double(a.Y);
    const double len2 = dx * dx + dy * dy;
    if (len2 <= 0)
        return a;
    double t = ((double(p.X) - double(a.X)) * dx + (double(p.Y) - double(a.Y)) * dy) / len2;
    t = Clamp(t, 0.0, 1.0);
    return TFloatPoint{float(double(a.X) + t * dx), float(double(a.Y) + t * dy)};
}

TOutlineHit TEdgefillerGeometry::NearestOutlinePoint(TFloatPoint p,
                                                     const TArrayOfArrayOfFloatPoint& polys) {
    TOutlineHit hit;
    hit.Point = p;
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t k = 0; k < polys.size(); ++k) {
        const TArrayOfFloatPoint& poly = polys[k];
        const std::size_t n = poly.size();
        for (std::size_t i = 0; i < n; ++i) {
            // The % n includes the closing edge. A one-vertex polygon gives the edge 0-0, which
            // Update treats as no usable edge.
            const std::size_t j = (i + 1) % n;
            const TFloatPoint q = NearestPointOnSegment(p, poly[i], poly[j]);
            const double d = Dist2(p, q);
            if (d < best) {
                best = d;
                hit.Point = q;
                hit.Polygon = int(k);
                hit.EdgeStart = int(i);
                hit.EdgeEnd = int(j);
            }
        }
    }
    return hit;
}

bool TEdgefillerGeometry::CircleSegmentIntersection(TFloatPoint c, float r, TFloatPoint a,
                                                    TFloatPoint b, TFloatPoint& out) {
    const double dx = double(b.X) - double(a.X), dy = double(b.Y) - double(a.Y);
    const double fx = double(a.X) - double(c.X), fy = double(a.Y) - double(c.Y);
    const double qa = dx * dx + dy * dy;
    if (qa <= 0)
        return false;
    // Solves |a + t(b - a) - c|² = r² for t. Example: c = a = (0, 0), r = 1, b = (2, 0) gives qa =
    // 4, qb = 0, qc = -1, disc = 16, t1 = -0.5 and t2 = 0.5, so out = (1, 0).
    const double qb = 2 * (fx * dx + fy * dy);
    const double qc = fx * fx + fy * fy - double(r) * double(r);
    const double disc = qb * qb - 4 * qa * qc;
    if (disc < 0)
        return false;
    const double s = std::sqrt(disc);
    const double t1 = (-qb - s) / (2 * qa), t2 = (-qb + s) / (2 * qa);
    double t;
    // Because qa > 0, t2 ≥ t1. With a at the centre, as Update calls it, t1 is negative and only
    // the crossing towards b counts.
    if (t2 >= 0 && t2 <= 1)
        t = t2;
    else if (t1 >= 0 && t1 <= 1)
        t = t1;
    else
        return false;
    out = TFloatPoint{float(double(a.X) + t * dx), float(double(a.Y) + t * dy)};
    return true;
}

void TEdgefillerGeometry::BisectorPoints(TFloatPoint q, TFloatPoint a, TFloatPoint b, float r,
                                         TFloatPoint& first, TFloatPoint& second) {
    // With q on a crossing the angle is undefined, so a horizontal pair around q is used.
    // Coinciding crossings give one point to the right and one below.
    if (q == a || q == b) {
        first = TFloatPoint{q.X + r, q.Y};
        second = TFloatPoint{q.X - r, q.Y};
        return;
    }
    if (a == b) {
        first = TFloatPoint{q.X + r, q.Y};
        second = TFloatPoint{q.X, q.Y + r};
        return;
    }
    double alpha = std::atan2(double(a.Y) - double(q.Y), double(a.X) - double(q.X));
    double beta = std::atan2(double(b.Y) - double(q.Y), double(b.X) - double(q.X));
    // When the atan2 angles lie more than π apart, 2π is added to the smaller one. The mean h then
    // bisects the angle under π between the crossings, and l = h + π points the other way.
    if (std::fabs(alpha - beta) > kPi) {
        if (alpha < beta)
            alpha += 2 * kPi;
        else
            beta += 2 * kPi;
    }
    double h = (alpha + beta) / 2;
    double l = h + kPi;
    // These shifts keep first and second opposite each other on the bisector line and only change
    // which comes first. Example: q = (0, 0), a = (1, 0), b = (0, 1) gives h = π/4 and l = 5π/4,
    // so first is r x (0.707, 0.707) and second is r x (-0.707, -0.707).
    if (l > 2 * kPi) {
        h -= kPi;
        l -= kPi;
    }
    const double d1 = h < 0 ? h + kPi : h;
    const double d2 = h < 0 ? l + kPi : l;
    first = TFloatPoint{float(double(q.X) + double(r) * std::cos(d1)),
                        float(double(q.Y) + double(r) * std::sin(d1))};
    second = TFloatPoint{float(double(q.X) + double(r) * std::cos(d2)),
                         float(double(q.Y) + double(r) * std::sin(d2))};
}

TFloatPoint TEdgefillerGeometry::Update(TFloatPoint p, const TArrayOfArrayOfFloatPoint& polys,
                                        const Bitmap32& maskRaster) {
    const TOutlineHit hit = NearestOutlinePoint(p, polys);
    const TFloatPoint q = hit.Point;
    // With no outline, or a hit on a one-vertex polygon, every reference point goes to q and no
    // sample is valid.
    if (hit.Polygon < 0 || hit.EdgeStart == hit.EdgeEnd) {
        SetAll(q);
        return q;
    }
    const TArrayOfFloatPoint& poly = polys[std::size_t(hit.Polygon)];
    const int n = int(poly.size());
    const float r = FSizeHalf;
    const int j = hit.EdgeStart, j1 = hit.EdgeEnd;

    TFloatPoint a = q, b = q;
    // Because a and b start at q, a side with no crossing keeps q. A is looked for on the piece
    // from q to the edge's start vertex, then edge by edge from EdgeEnd onward until EdgeStart. B
    // is looked for on the piece from q to the end vertex, then from EdgeStart backwards until
    // EdgeEnd. Each search stops at the first crossing.
    bool foundA = CircleSegmentIntersection(q, r, q, poly[std::size_t(j)], a);
    for (int i = j1; !foundA && i != j; i = (i + 1) % n)
        foundA = CircleSegmentIntersection(q, r, poly[std::size_t(i)],
                                           poly[std::size_t((i + 1) % n)], a);
    bool foundB = CircleSegmentIntersection(q, r, q, poly[std::size_t(j1)], b);
    for (int i = j; !foundB && i != j1; i = (i - 1 + n) % n)
        foundB = CircleSegmentIntersection(q, r, poly[std::size_t(i)],
                                           poly[std::size_t((i - 1 + n) % n)], b);
    if (!foundA && !foundB) {
        SetAll(q);
        return q;
    }

    TFloatPoint e1, e2;
    BisectorPoints(q, a, b, r, e1, e2);
    // The crossings are stored before sampling, since SetEdgefillers invalidates the samples. Each
    // FindSample fills the side its first step lands on. If both land on one side, a sample found
    // from e1 overwrites the one from e2.
    SetEdgefillers(q, b, a, q, q);
    FindSample(q, e2, polys, maskRaster);
    FindSample(q, e1, polys, maskRaster);
    return q;
}

void TEdgefillerGeometry::FindSample(TFloatPoint q, TFloatPoint e,
                                     const TArrayOfArrayOfFloatPoint& polys,
                                     const Bitmap32& maskRaster) {
    const int x0 = SafeRound(q.X), y0 = SafeRound(q.Y);
    const int x1 = SafeRound(e.X), y1 = SafeRound(e.Y);
    if (x0 == x1 && y0 == y1)
        return; // no second step: the side cannot be told
    TEdgefillerNormal kind = efn_WnkHlbInnen;
    int pure = 0;
    bool inPure = false;
    bool done = false;
    Bresenham(x0, y0, x1, y1, [&](int index, int x, int y) {
        if (index == 0)
            return true;
        // Index 0 is q's own outline pixel, and the pixel at index 1 picks the side. A covered
        // pixel means the outer sample with pure alpha 255; an open one means the inner sample
        // with pure alpha 0.
        if (index == 1) {
            const bool covered = PointInPolygons(TFloatPoint{float(x), float(y)}, polys);
            kind = covered ? efn_WnkHlbAussn : efn_WnkHlbInnen;
            pure = covered ? 255 : 0;
        }
        const int alpha = AlphaAt(maskRaster, x, y);
        // The walk first waits for a pixel whose alpha equals the pure value. It then stops at the
        // first pixel that differs and places the sample halfway between q's pixel and that one.
        // Example: q (10, 10), e (20, 10), covered side, alpha 255 at x = 11..14 and 128 at x =
        // 15, gives the sample (12.5, 10).
        if (!inPure) {
            inPure = alpha == pure;
            return true; // reaching E before the pure side gives no sample
        }
        if (alpha != pure) {
            SetEdgeFiller(kind, TFloatPoint{float(x0 + x) / 2.0f, float(y0 + y) / 2.0f});
            done = true;
            return false;
        }
        return true;
    });
    // An unbroken pure run that reaches e makes e the sample. If the pure value is never reached,
    // the sample stays invalid.
    if (!done && inPure && AlphaAt(maskRaster, x1, y1) == pure)
        SetEdgeFiller(kind, e);
}

TColor32 SampleColor256(const Bitmap32& bmp, TFloatPoint p) {
    if (!std::isfinite(p.X) || !std::isfinite(p.Y))
        return 0;
    const double xs = double(p.X) * 256.0, ys = double(p.Y) * 256.0;
    const int w = bmp.Width(), h = bmp.Height();
    // Only a guard for the int conversion: what lies beyond it rounds outside anyway. The
    // border test itself is on the rounded position, so -1/512 still reads column 0.
    if (xs <= -1.0 || ys <= -1.0 || xs >= 256.0 * w || ys >= 256.0 * h)
        return 0;
    const int X = Round(xs), Y = Round(ys);
    // The bilinear mix needs the pixels to the right and below, so the last column and row give 0.
    // Bitmaps under 2 pixels wide or high always give 0.
    if (X < 0 || Y < 0 || X >= 256 * (w - 1) || Y >= 256 * (h - 1))
        return 0;
    const int cx = X >> 8, cy = Y >> 8;
    const int fx = X & 255, fy = Y & 255;
    const TColor32* r0 = bmp.Row(cy) + cx;
    const TColor32* r1 = bmp.Row(cy + 1) + cx;
    TColor32 out = 0;
    // Each byte, alpha included, is mixed with weights that sum to 255 per axis. Adding 32512
    // before dividing by 65025 rounds to nearest. Example: p00 = 0, p10 = 255, fx = 128, fy = 0
    // gives top = 32640 and v = 128.
    for (int shift = 0; shift < 32; shift += 8) {
        const int p00 = int((r0[0] >> shift) & 0xFF), p10 = int((r0[1] >> shift) & 0xFF);
        const int p01 = int((r1[0] >> shift) & 0xFF), p11 = int((r1[1] >> shift) & 0xFF);
        const int top = (255 - fx) * p00 + fx * p10;
        const int bottom = (255 - fx) * p01 + fx * p11;
        const int v = ((255 - fy) * top + fy * bottom + 32512) / 65025;
        out |= TColor32(v) << shift;
    }
    return out;
}

TMouseUsage SelectEdgefillerModus(TMouseUsage drawUsage, bool innenValid, bool aussnValid) {
    switch (drawUsage) {
    case muse_EdgefillersL_Draw:
        return aussnValid ? muse_EdgefillersL_Draw : muse_Unknown;
    case muse_Edgefillers_RDraw:
        return innenValid ? muse_Edgefillers_RDraw : muse_Unknown;
    case muse_EdgefillersLRDraw:
        if (innenValid && aussnValid)
            return muse_EdgefillersLRDraw;
        if (innenValid)
            return muse_Edgefillers_RDraw;
        if (aussnValid)
            return muse_EdgefillersL_Draw;
        return muse_Unknown;
    default:
        return muse_Unknown;
    }
}
