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
    FFill.Finish(FRand);
    TWizardTracer tracer(FFill.Planes(), FRand);
    tracer.TraceOutlines(FMaskUmriss);
}

const Bitmap32& TWizard::DebugBitmap_Mask() const {
    if (FDebugStale) {
        const TWizardPlanes& planes = FFill.Planes();
        FBitmap_Status.SetSize(planes.GridWidth(), planes.GridHeight());
        for (int y = 0; y < planes.GridHeight(); ++y) {
            TColor32* out = FBitmap_Status.Row(y);
            for (int x = 0; x < planes.GridWidth(); ++x)
                out[x] = WizardCell::Colour(planes.State(planes.Cell(x, y)));
        }
        // Each outline begins at the centre of its first cell.
        for (const TArrayOfFloatPoint& outline : FMaskUmriss)
            FBitmap_Status.SetPixel(int(outline.front().X + 0.5f), int(outline.front().Y + 0.5f),
                                    WizardCell::TraceStart);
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
