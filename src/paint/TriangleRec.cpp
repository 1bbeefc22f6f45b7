#include "paint/TriangleRec.h"

#include "base/Rounding.h"

#include <algorithm>
#include <cmath>

namespace {

// floor / ceil into the int range (corners of absurd masks must not overflow).
int FloorToInt(float v) {
    const double d = std::floor(double(v));
    if (!(d > -2147483648.0))
        return -2147483647 - 1;
    return d > 2147483647.0 ? 2147483647 : int(d);
}
int CeilToInt(float v) {
    const double d = std::ceil(double(v));
    if (!(d > -2147483648.0))
        return -2147483647 - 1;
    return d > 2147483647.0 ? 2147483647 : int(d);
}

} // namespace

void TTriangleRec::Calculate() {
    for (int i = 0; i < 3; ++i)
        FEckpunkte[std::size_t(i)] = Triangle[std::size_t(i)].Point();
    const TSpacePoint& c0 = Triangle[0];
    const TSpacePoint& c1 = Triangle[1];
    const TSpacePoint& c2 = Triangle[2];
    Fr = TSpacePoint{c0.X - c1.X, c0.Y - c1.Y, c0.Z - c1.Z};
    Fs = TSpacePoint{c0.X - c2.X, c0.Y - c2.Y, c0.Z - c2.Z};
    Fn = TSpacePoint{float(double(Fr.Y) * Fs.Z - double(Fr.Z) * Fs.Y),
                     float(double(Fr.Z) * Fs.X - double(Fr.X) * Fs.Z),
                     float(double(Fr.X) * Fs.Y - double(Fr.Y) * Fs.X)};
    Fd = float(double(Fn.X) * c0.X + double(Fn.Y) * c0.Y + double(Fn.Z) * c0.Z);
    FValid = false;
    float xmin = c0.X, xmax = c0.X, ymin = c0.Y, ymax = c0.Y;
    for (const TSpacePoint& c : {c1, c2}) {
        xmin = std::min(xmin, c.X);
        xmax = std::max(xmax, c.X);
        ymin = std::min(ymin, c.Y);
        ymax = std::max(ymax, c.Y);
    }
    Bounds = TRect{FloorToInt(xmin), FloorToInt(ymin), CeilToInt(xmax), CeilToInt(ymax)};
}

bool TTriangleRec::IsPointInTriangle(const TFloatPoint& value) const {
    bool inside = false;
    const TFloatPoint* s = &FEckpunkte[2];
    for (const TFloatPoint& q : FEckpunkte) {
        if (EdgeCounts(*s, q, value))
            inside = !inside;
        s = &q;
    }
    return inside;
}

int TTriangleRec::RowRuns(int y, int xmin, int xmax, int (&runs)[2][2]) const {
    // An edge spanning the row counts for every column left of its crossing and for none right
    // of it (the test is monotone in x), so each such edge splits the row at one column: the
    // first where it no longer counts. Found from the crossing's estimate and settled with the
    // edge test itself, so the runs are exactly the columns the per-pixel test accepts.
    const float fy = float(y);
    int cuts[3];
    int m = 0;
    const TFloatPoint* s = &FEckpunkte[2];
    for (const TFloatPoint& q : FEckpunkte) {
        if ((fy >= q.Y) != (fy >= s->Y)) {
            const double cross =
                double(q.X) + double(s->X - q.X) * double(fy - q.Y) / double(s->Y - q.Y);
            int x = std::isfinite(cross)
                        ? int(Clamp(std::floor(cross), double(xmin) - 1.0, double(xmax) + 1.0))
                        : xmin;
            const auto counts = [&](int cx) {
                return EdgeCounts(*s, q, TFloatPoint{float(cx), fy});
            };
            while (x > xmin - 1 && !counts(x - 1))
                --x;
            while (x < xmax + 1 && counts(x))
                ++x;
            cuts[m++] = x;
        }
        s = &q;
    }
    for (int i = 1; i < m; ++i) // at most three cuts
        for (int j = i; j > 0 && cuts[j - 1] > cuts[j]; --j)
            std::swap(cuts[j - 1], cuts[j]);
    // Left of every cut all m edges count, past the k-th cut m - k of them: inside where that
    // number is odd.
    int n = 0;
    int start = xmin;
    for (int k = 0; k <= m; ++k) {
        const int end = k < m ? std::min(cuts[k], xmax) : xmax;
        if ((m - k) % 2 == 1 && end > start && n < 2) {
            runs[n][0] = start;
            runs[n][1] = end;
            ++n;
        }
        if (k < m)
            start = std::max(cuts[k], xmin);
    }
    return n;
}

float TTriangleRec::ZValueAt(const TFloatPoint& p, bool* valid) const {
    bool ok = false;
    float z = 0;
    if (Fn.Z != 0) {
        z = float((double(Fd) - double(Fn.X) * p.X - double(Fn.Y) * p.Y) / double(Fn.Z));
        ok = std::isfinite(z) && std::fabs(z) <= 2147483648.0f;
    }
    if (valid)
        *valid = ok;
    return ok ? z : 0.0f;
}

float TTriangleRec::ZValue(const TFloatPoint& p) {
    return ZValueAt(p, &FValid);
}

TColor32 TTriangleRec::TiefenColor(TEbenenPunkt ebpkt) const {
    const int v = RoundDepthLowByte(Triangle[std::size_t(ebpkt)].Z);
    return TColor32(v) * 0x010101u;
}
