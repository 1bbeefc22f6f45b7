#include "masks/PinselMask.h"

#include "base/BandPool.h"
#include "base/Geometry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr TColor32 clWhite = 0xFFFFFFFF;
constexpr TColor32 clBlack = 0xFF000000;

int ClampSide(int value) {
    return Clamp(value, 1, TPinselMask::MaxSide);
}

// Floor and ceiling of a 16.16 value as whole pixels.
int FixedFloor(std::int32_t v) {
    return int(std::floor(double(v) / 65536.0));
}
int FixedCeil(std::int32_t v) {
    return int(std::ceil(double(v) / 65536.0));
}

} // namespace

TArrayOfFloatPoint CirclePolygon(double cx, double cy, double radius) {
    TArrayOfFloatPoint poly;
    if (!(radius > 0.0))
        return poly;
    const int n = std::max(3, int(M_PI / std::acos(radius / (radius + 0.125))));
    poly.reserve(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * i / n;
        poly.push_back(
            TFloatPoint{float(cx + radius * std::cos(a)), float(cy + radius * std::sin(a))});
    }
    return poly;
}

TSoftFill SoftFillPasses(const TArrayOfFloatPoint& poly, int borderWidth) {
    TSoftFill fill;
    TArrayOfArrayOfFloatPoint p{poly};
    if (borderWidth > 0) {
        // Inward by half a pixel per pass; for the convex outlines of stamps and brush lines the
        // corner style never comes into play. Each bevelled pass splits corners into more and
        // shorter edges; dropping vertices within 1/50 pixel of the outline (finer than the
        // coordinate grid of the offset itself) keeps the passes from growing ever more costly.
        const TOffsetOptions inward{TOffsetJoin::ojSquare, 2.0, 0.02};
        for (int i = 0; i <= borderWidth; ++i) {
            const int grey = int(255.0 * (1.0 - double(i) / borderWidth));
            TArrayOfArrayOfFloatPoint next = OffsetPolygons(p, -0.5, inward);
            const bool last = PointCount(next) <= 1;
            fill.Outlines.push_back(
                {p, Color32(std::uint8_t(grey), std::uint8_t(grey), std::uint8_t(grey))});
            if (last)
                break;
            p = std::move(next);
        }
    }
    fill.Core = std::move(p);
    return fill;
}

void PaintSoftFill(TRasteriser& r, const TSoftFill& fill) {
    for (const auto& [polys, colour] : fill.Outlines)
        r.StrokePolygons(polys, colour);
    for (const TArrayOfFloatPoint& part : fill.Core)
        r.StrokePolyline(part, clBlack);
    r.FillPolygons(fill.Core, clBlack, TFillRule::frNonZero);
    r.StrokePolygons(fill.Core, clBlack);
}

// The outlines are worked out once; the rows of the area are then painted in bands on all cores,
// each band rasterising every pass over its own rows only.
void PaintSoftFillInBands(Bitmap32& target, const TRect& area, const TSoftFill& fill) {
    TBandPool& pool = TBandPool::Shared();
    const bool ok = pool.Run(area.Height(), [&](const TBand& band) {
        TRasteriser r(target, area.Top + band.Begin, area.Top + band.End);
        r.SetClipRect(area);
        PaintSoftFill(r, fill);
    });
    if (!ok)
        throw std::runtime_error(pool.LastError());
}

void SoftFillPolygon(TRasteriser& r, const TArrayOfFloatPoint& poly, int borderWidth) {
    PaintSoftFill(r, SoftFillPasses(poly, borderWidth));
}

TPinselMask::TPinselMask(Bitmap32* aThumb) : FBmpThumb(aThumb) {
    if (FBmpThumb && FBmpThumb->Height() > 0)
        FThumbSize = ClampSide(FBmpThumb->Height());
    FBmpPinselMask.SetSize(FPinselSize, FPinselSize, clWhite);
    Rebuild();
}

template <class T> void TPinselMask::Change(T& field, T value) {
    if (value == field)
        return;
    field = value;
    Rebuild();
}

void TPinselMask::SetPinselSize(int value) {
    Change(FPinselSize, ClampSide(value));
}

void TPinselMask::SetPinselForm(TPinselForm value) {
    Change(FPinselForm, value);
}

void TPinselMask::SetPinselGrad(float value) {
    Change(FPinselGrad, value);
}

void TPinselMask::SetPinselTran(float value) {
    Change(FPinselTran, value);
}

void TPinselMask::SetPinsel(TPinselForm form, int size, float grad, float tran) {
    size = ClampSide(size);
    const bool changed =
        form != FPinselForm || size != FPinselSize || grad != FPinselGrad || tran != FPinselTran;
    FPinselForm = form;
    FPinselSize = size;
    FPinselGrad = grad;
    FPinselTran = tran;
    if (changed)
        Rebuild();
}

void TPinselMask::SetThumbSize(int value) {
    Change(FThumbSize, ClampSide(value));
}

int TPinselMask::BorderWidth() const {
    const double w = FPinselSize / 2.0 * double(FPinselGrad);
    if (!std::isfinite(w) || w <= 0.0)
        return 0;
    // The passes end when the shape runs out, so a larger figure only changes the grey steps.
    return Round(std::min(w, 1e9));
}

void TPinselMask::Rebuild() {
    BuildStamp(FBmpPinselMask, FPinselSize);
    if (FBmpThumb)
        BuildStamp(*FBmpThumb, FThumbSize);
    FBmpPinselMask.Changed();
    OnChange(this);
}

void TPinselMask::BuildStamp(Bitmap32& b, int side) const {
    b.SetSize(side, side, clWhite);
    const int border = BorderWidth();
    if (side <= 1 || (FPinselForm == tpf_Eckig && border == 0)) {
        b.Clear(clBlack);
        return;
    }
    const float last = float(side - 1);
    const TArrayOfFloatPoint outline = FPinselForm == tpf_Eckig
                                           ? RectPolygon(0, 0, last, last)
                                           : CirclePolygon(side / 2.0, side / 2.0, side / 2.0);
    PaintSoftFillInBands(b, b.BoundsRect(),
                         SoftFillPasses(FloatPolygon(FixedPolygon(outline)), border));
}

TRect TPinselMask::ErstelleMaske(const TArrayOfFixedPoint& PolygonPts) {
    if (PolygonPts.empty())
        return TRect{};
    std::int32_t minX = PolygonPts[0].X, maxX = minX, minY = PolygonPts[0].Y, maxY = minY;
    for (const TFixedPoint& p : PolygonPts) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    const TRect rect{FixedFloor(minX), FixedFloor(minY), FixedCeil(maxX), FixedCeil(maxY)};
    const TRect area = IntersectRect(rect, FBmpPolygMask.BoundsRect());
    if (!area.IsEmpty()) {
        FBmpPolygMask.FillRect(area, clWhite);
        PaintSoftFillInBands(FBmpPolygMask, area,
                             SoftFillPasses(FloatPolygon(PolygonPts), BorderWidth()));
    }
    return rect;
}
