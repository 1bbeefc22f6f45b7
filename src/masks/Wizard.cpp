#include "masks/Wizard.h"

#include "masks/WizardTracer.h"

#include <algorithm>
#include <cmath>

namespace {

// Nearest pixel index of a coordinate on an axis of `size` pixels (size >= 1); anything off the
// axis, including values that are not numbers, lands on the nearest end.
int NearestPixel(float v, int size) {
    if (!(v > 0.0f))
        return 0;
    if (v >= float(size - 1))
        return size - 1;
    return Clamp(Round(v), 0, size - 1);
}

bool AllFinite(const TArrayOfFloatPoint& poly) {
    return std::all_of(poly.begin(), poly.end(), [](const TFloatPoint& p) {
        return std::isfinite(p.X) && std::isfinite(p.Y);
    });
}

} // namespace

void TWizard::Start(const Bitmap32& src, TColor32 startColor, TWizardFillMode mode, int tolerance) {
    FRand.clear();
    FMaskUmriss.clear();
    FStartColor = startColor;
    FDebugStale = true;
    FFill.Start(src, startColor, mode, tolerance);
}

void TWizard::Finish() {
    const int gw = FFill.GridWidth();
    const int gh = FFill.GridHeight();
    const std::size_t cells = std::size_t(gw) * std::size_t(gh);
    if (cells > FStatusSize) {
        FStatus.reset(new std::uint8_t[cells]);
        FStatusSize = cells;
    }
    std::uint8_t* const status = FStatus.get();
    FRand.resize(FFill.BoundaryCount());
    for (std::size_t i = 0; i < FRand.size(); ++i) {
        const TPoint p = FFill.BoundaryPoint(i);
        FRand[i] = TRandInfo{rndst_None, p};
        const int gx = p.X + 1;
        const int gy = p.Y + 1;
        for (int y = std::max(gy - 1, 0); y <= std::min(gy + 1, gh - 1); ++y)
            for (int x = std::max(gx - 1, 0); x <= std::min(gx + 1, gw - 1); ++x)
                status[std::size_t(y) * std::size_t(gw) + std::size_t(x)] = FFill.State(x, y);
    }
    TWizardTracer tracer(status, gw, gh, FRand);
    tracer.ClassifyBoundary();
    tracer.TraceOutlines(FMaskUmriss);
}

const Bitmap32& TWizard::DebugBitmap_Mask() const {
    if (FDebugStale) {
        const int gw = FFill.GridWidth();
        const int gh = FFill.GridHeight();
        FBitmap_Status.SetSize(gw, gh);
        for (int y = 0; y < gh; ++y) {
            TColor32* out = FBitmap_Status.Row(y);
            for (int x = 0; x < gw; ++x) {
                // Boundary cells carry their classes and outline marks in the bytes.
                const std::uint8_t s = FFill.State(x, y);
                out[x] = WizardCell::Colour(
                    s == wcs_Boundary ? FStatus[std::size_t(y) * std::size_t(gw) + std::size_t(x)]
                                      : s);
            }
        }
        FDebugStale = false;
    }
    return FBitmap_Status;
}

void TWizard::Wizard(const Bitmap32& src, TFloatPoint startpoint, TWizardFillMode mode,
                     int tolerance) {
    if (src.Empty()) {
        Start(src, 0, mode, tolerance);
        Finish();
        return;
    }
    const int x = NearestPixel(startpoint.X, src.Width());
    const int y = NearestPixel(startpoint.Y, src.Height());
    Start(src, src.Pixel(x, y), mode, tolerance);
    FFill.Fill(x, y);
    Finish();
}

void TWizard::ScanAndFill(const TRect& scan, const TArrayOfFloatPoint* area) {
    for (int y = scan.Top; y < scan.Bottom; ++y) {
        if (!area) {
            FFill.FillRun(y, scan.Left, scan.Right);
            continue;
        }
        // Even-odd rule along the row: the point (x, y) is inside when an odd number of the
        // polygon's edges cross the row to its right, so the inside columns are the runs from
        // each even-numbered crossing (inclusive) to the next one (exclusive).
        FCrossings.clear();
        const std::size_t n = area->size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const TFloatPoint& a = (*area)[i];
            const TFloatPoint& b = (*area)[j];
            if ((a.Y > float(y)) != (b.Y > float(y)))
                FCrossings.push_back(double(b.X - a.X) * (double(y) - a.Y) / double(b.Y - a.Y) +
                                     a.X);
        }
        std::sort(FCrossings.begin(), FCrossings.end());
        for (std::size_t k = 0; k + 1 < FCrossings.size(); k += 2) {
            const double from = std::max(std::ceil(FCrossings[k]), double(scan.Left));
            const double to = std::min(std::ceil(FCrossings[k + 1]), double(scan.Right));
            if (from < to)
                FFill.FillRun(y, int(from), int(to));
        }
    }
}

void TWizard::Import(const Bitmap32& src, TColor32 startColor, TWizardFillMode mode, int tolerance,
                     const TRect& scanRect, const TArrayOfFloatPoint* searchArea) {
    Start(src, startColor, mode, tolerance);
    const TRect scan = IntersectRect(scanRect, src.BoundsRect());
    // A polygon needs three corners to enclose anything; one with coordinates that are not
    // numbers encloses nothing either.
    const bool noArea = searchArea && (searchArea->size() < 3 || !AllFinite(*searchArea));
    if (!scan.IsEmpty() && !noArea)
        ScanAndFill(scan, searchArea);
    Finish();
}

void TWizard::Wizard(const Bitmap32& src, TFloatPoint startpoint, const TMaskSettings& settings) {
    Wizard(src, startpoint, settings.WizardFillMode(), settings.WizardToleranz());
}

void TWizard::Import(const Bitmap32& src, TColor32 startColor, const TMaskSettings& settings) {
    const TArrayOfFloatPoint* area =
        settings.MaskFillBereichVisible() ? &settings.MaskFillBereich() : nullptr;
    Import(src, startColor, settings.WizardFillMode(), settings.WizardToleranz(),
           settings.GetMaskFillBereich(src.BoundsRect()), area);
}
