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
        if ((value.Y >= q.Y) != (value.Y >= s->Y) &&
            double(s->X - q.X) * double(value.Y - q.Y) / double(s->Y - q.Y) > double(value.X - q.X))
            inside = !inside;
        s = &q;
    }
    return inside;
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
    const int v = RoundDepth(Triangle[std::size_t(ebpkt)].Z) & 0xFF;
    return TColor32(v) * 0x010101u;
}
