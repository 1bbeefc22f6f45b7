#include "masks/Wizard.h"

#include "masks/WizardTracer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

struct TSimilarIntensity {
    int Start;
    int Tolerance;
    bool operator()(TColor32 c) const {
        return std::abs(TWizard::Intensity(c) - Start) <= Tolerance;
    }
};

struct TSimilarRGB {
    TColor32 Start;
    int Tolerance;
    bool operator()(TColor32 c) const {
        return std::abs(int(RedOf(c)) - int(RedOf(Start))) <= Tolerance &&
               std::abs(int(GreenOf(c)) - int(GreenOf(Start))) <= Tolerance &&
               std::abs(int(BlueOf(c)) - int(BlueOf(Start))) <= Tolerance;
    }
};

template <int Shift> struct TSimilarChannel {
    int Start;
    int Tolerance;
    bool operator()(TColor32 c) const {
        return std::abs(int((c >> Shift) & 0xFF) - Start) <= Tolerance;
    }
};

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

void TWizard::TPointQueue::Push(TPoint p) {
    if (FCount == FItems.size()) {
        // Grow and unroll the ring so that the oldest item is first again.
        std::vector<TPoint> items(std::max<std::size_t>(4096, FItems.size() * 2));
        for (std::size_t i = 0; i < FCount; ++i) {
            std::size_t j = FHead + i;
            if (j >= FItems.size())
                j -= FItems.size();
            items[i] = FItems[j];
        }
        FItems.swap(items);
        FHead = 0;
    }
    std::size_t tail = FHead + FCount;
    if (tail >= FItems.size())
        tail -= FItems.size();
    FItems[tail] = p;
    ++FCount;
}

TPoint TWizard::TPointQueue::Pop() {
    const TPoint p = FItems[FHead];
    if (++FHead == FItems.size())
        FHead = 0;
    --FCount;
    return p;
}

template <class F> void TWizard::WithSimilarity(F&& f) {
    switch (FMode) {
    case wizfm_RGB:
        f(TSimilarRGB{FStartColor, FTolerance});
        break;
    case wizfm_R:
        f(TSimilarChannel<16>{RedOf(FStartColor), FTolerance});
        break;
    case wizfm_G:
        f(TSimilarChannel<8>{GreenOf(FStartColor), FTolerance});
        break;
    case wizfm_B:
        f(TSimilarChannel<0>{BlueOf(FStartColor), FTolerance});
        break;
    case wizfm_Intensity:
    case wizfm_Sobel:
    default:
        f(TSimilarIntensity{FStartIntensity, FTolerance});
        break;
    }
}

void TWizard::Start(const Bitmap32& src, TColor32 startColor, TWizardFillMode mode, int tolerance) {
    FRand.clear();
    FMaskUmriss.clear();
    FQueue.Clear();
    FBitmap_Src = &src;
    FMode = mode;
    FTolerance = tolerance;
    FStartColor = startColor;
    FStartIntensity = Intensity(startColor);
    FBitmap_Status.SetSize(src.Width() + 2, src.Height() + 2, WizardCell::Unvisited);
}

void TWizard::Finish() {
    TWizardTracer tracer(FBitmap_Status, FRand);
    tracer.ClassifyBoundary();
    tracer.TraceOutlines(FMaskUmriss);
}

template <class Similar> void TWizard::FloodFill(TPoint seed, const Similar& similar) {
    const Bitmap32& src = *FBitmap_Src;
    const int w = src.Width();
    const int h = src.Height();
    // The seed is taken as inside without a test.
    FQueue.Push(seed);
    FBitmap_Status.SetPixel(seed.X + 1, seed.Y + 1, WizardCell::Queued);
    while (!FQueue.Empty()) {
        const TPoint q = FQueue.Pop();
        FBitmap_Status.SetPixel(q.X + 1, q.Y + 1, WizardCell::Inside);
        // Every queued pixel lies in the image, so its neighbours are all cells of the grid; only
        // pixels on the image's edge have neighbours on the ring outside it.
        const bool onEdge = q.X == 0 || q.Y == 0 || q.X == w - 1 || q.Y == h - 1;
        for (int dy = -1; dy <= 1; ++dy) {
            const int ny = q.Y + dy;
            TColor32* cells = FBitmap_Status.Row(ny + 1) + (q.X + 1);
            const bool rowInside = ny >= 0 && ny < h;
            const TColor32* pixels = rowInside ? src.Row(ny) + q.X : nullptr;
            for (int dx = -1; dx <= 1; ++dx) {
                // Inside, boundary and queued cells are done with (a queued cell is similar and
                // waits already); only unvisited cells are tested.
                if (cells[dx] != WizardCell::Unvisited)
                    continue;
                const int nx = q.X + dx;
                const bool inImage = !onEdge || (rowInside && nx >= 0 && nx < w);
                if (!inImage || !similar(pixels[dx])) {
                    cells[dx] = WizardCell::Boundary;
                    FRand.push_back(TRandInfo{rndst_None, TPoint{nx, ny}});
                } else {
                    cells[dx] = WizardCell::Queued;
                    FQueue.Push(TPoint{nx, ny});
                }
            }
        }
    }
}

void TWizard::Wizard(const Bitmap32& src, TFloatPoint startpoint, TWizardFillMode mode,
                     int tolerance) {
    if (src.Empty()) {
        Start(src, 0, mode, tolerance);
        return;
    }
    const TPoint seed{NearestPixel(startpoint.X, src.Width()),
                      NearestPixel(startpoint.Y, src.Height())};
    Start(src, src.Pixel(seed.X, seed.Y), mode, tolerance);
    WithSimilarity([&](const auto& similar) { FloodFill(seed, similar); });
    Finish();
}

template <class Similar>
void TWizard::ScanAndFill(const TRect& scan, const TArrayOfFloatPoint* area,
                          const Similar& similar) {
    const Bitmap32& src = *FBitmap_Src;
    auto seedRun = [&](int y, int left, int right) {
        const TColor32* pixels = src.Row(y);
        const TColor32* cells = FBitmap_Status.Row(y + 1) + 1;
        for (int x = left; x < right; ++x)
            if (cells[x] == WizardCell::Unvisited && similar(pixels[x]))
                FloodFill(TPoint{x, y}, similar);
    };
    for (int y = scan.Top; y < scan.Bottom; ++y) {
        if (!area) {
            seedRun(y, scan.Left, scan.Right);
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
                seedRun(y, int(from), int(to));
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
    if (scan.IsEmpty() || noArea)
        return;
    WithSimilarity([&](const auto& similar) { ScanAndFill(scan, searchArea, similar); });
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
