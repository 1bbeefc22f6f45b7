#include "masks/Wizard.h"

#include "masks/WizardTracer.h"

#include <algorithm>
#include <bit>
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

// Bits 0, 1, 2 set for the unvisited ones among the three cells from `cells` on.
inline std::uint32_t UnvisitedBits(const std::uint8_t* cells) {
    static_assert(wcs_Unvisited == 0, "unvisited cells are the zero bytes");
    return std::uint32_t(cells[0] == 0) | (std::uint32_t(cells[1] == 0) << 1) |
           (std::uint32_t(cells[2] == 0) << 2);
}

} // namespace

void TWizard::GrowQueue() {
    // Unroll the ring into a larger one so that the oldest item is first again.
    const std::size_t count = FQueueTail - FQueueHead;
    const std::size_t oldMask = FQueue.size() - 1;
    std::vector<TPoint> items(std::max<std::size_t>(4096, FQueue.size() * 2));
    for (std::size_t i = 0; i < count; ++i)
        items[i] = FQueue[(FQueueHead + i) & oldMask];
    FQueue.swap(items);
    FQueueHead = 0;
    FQueueTail = count;
}

void TWizard::GrowRand() {
    FRand.resize(std::max<std::size_t>(4096, FRand.size() * 2));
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
    FRandCount = 0;
    FMaskUmriss.clear();
    FQueueHead = FQueueTail = 0;
    FBitmap_Src = &src;
    FMode = mode;
    FTolerance = tolerance;
    FStartColor = startColor;
    FStartIntensity = Intensity(startColor);
    FGridWidth = src.Width() + 2;
    FGridHeight = src.Height() + 2;
    FStatus.assign(std::size_t(FGridWidth) * std::size_t(FGridHeight), wcs_Unvisited);
    FDebugStale = true;
}

void TWizard::Finish() {
    FRand.resize(FRandCount);
    TWizardTracer tracer(FStatus.data(), FGridWidth, FGridHeight, FRand);
    tracer.ClassifyBoundary();
    tracer.TraceOutlines(FMaskUmriss);
}

const Bitmap32& TWizard::DebugBitmap_Mask() const {
    if (FDebugStale) {
        FBitmap_Status.SetSize(FGridWidth, FGridHeight);
        TColor32* out = FBitmap_Status.Bits();
        for (std::size_t i = 0; i < FStatus.size(); ++i)
            out[i] = WizardCell::kColours[std::min<int>(FStatus[i], wcs_TraceStart)];
        FDebugStale = false;
    }
    return FBitmap_Status;
}

template <class Similar> void TWizard::FloodFill(TPoint seed, const Similar& similar) {
    const Bitmap32& src = *FBitmap_Src;
    const int w = src.Width();
    const int h = src.Height();
    const std::size_t gw = std::size_t(FGridWidth);
    std::uint8_t* const cells = FStatus.data();
    auto cellOf = [&](int x, int y) -> std::uint8_t& {
        return cells[std::size_t(y + 1) * gw + std::size_t(x + 1)];
    };

    // The hot loop works on local copies of the queue and list positions: the grid is written
    // through a byte pointer, which the compiler must assume could change any member.
    if (FQueue.size() - (FQueueTail - FQueueHead) < 9)
        GrowQueue();
    TPoint* queue = FQueue.data();
    std::size_t mask = FQueue.size() - 1;
    std::size_t head = FQueueHead;
    std::size_t tail = FQueueTail;
    TRandInfo* rand = FRand.data();
    std::size_t randCount = FRandCount;
    std::size_t randSize = FRand.size();

    // The seed is taken as inside without a test.
    queue[tail++ & mask] = seed;
    cellOf(seed.X, seed.Y) = wcs_Queued;
    while (head != tail) {
        // Room for the eight neighbours of the next pixel.
        if (mask + 1 - (tail - head) < 9) {
            FQueueHead = head;
            FQueueTail = tail;
            GrowQueue();
            queue = FQueue.data();
            mask = FQueue.size() - 1;
            head = FQueueHead;
            tail = FQueueTail;
        }
        if (randSize - randCount < 9) {
            FRandCount = randCount;
            GrowRand();
            rand = FRand.data();
            randSize = FRand.size();
        }
        const TPoint q = queue[head++ & mask];
        std::uint8_t* const c = &cellOf(q.X, q.Y);
        *c = wcs_Inside;
        // Most neighbours are done with already (inside, boundary, or queued and so known to be
        // similar): collect the unvisited ones as bits in the order top row to bottom row, left
        // to right, and test only those.
        const bool interior = q.X > 0 && q.Y > 0 && q.X < w - 1 && q.Y < h - 1;
        std::uint32_t pending = 0;
        if (interior) {
            pending = UnvisitedBits(c - gw - 1) | (UnvisitedBits(c - 1) << 3) |
                      (UnvisitedBits(c + gw - 1) << 6);
        } else {
            for (int i = 0; i < 9; ++i)
                pending |=
                    std::uint32_t(
                        c[std::ptrdiff_t(kUmgOffs[i].Y) * std::ptrdiff_t(gw) + kUmgOffs[i].X] ==
                        wcs_Unvisited)
                    << i;
        }
        const TColor32* const p = src.Row(q.Y) + q.X;
        for (std::uint32_t bits = pending; bits != 0; bits &= bits - 1) {
            const int i = std::countr_zero(bits);
            const int dx = kUmgOffs[i].X;
            const int dy = kUmgOffs[i].Y;
            const TPoint n{q.X + dx, q.Y + dy};
            // Neighbours of pixels on the image's edge may be cells of the ring: never similar.
            const bool inImage = interior || (n.X >= 0 && n.Y >= 0 && n.X < w && n.Y < h);
            const bool sim = inImage && similar(p[std::ptrdiff_t(dy) * w + dx]);
            c[std::ptrdiff_t(dy) * std::ptrdiff_t(gw) + dx] =
                sim ? std::uint8_t(wcs_Queued) : std::uint8_t(wcs_Boundary);
            // Both outcomes are written and only the counters move: a similar pixel joins the
            // queue, any other becomes a listed boundary cell. No hard-to-predict branch.
            queue[tail & mask] = n;
            tail += sim;
            rand[randCount] = TRandInfo{rndst_None, n};
            randCount += !sim;
        }
    }
    FQueueHead = head;
    FQueueTail = tail;
    FRandCount = randCount;
}

void TWizard::Wizard(const Bitmap32& src, TFloatPoint startpoint, TWizardFillMode mode,
                     int tolerance) {
    if (src.Empty()) {
        Start(src, 0, mode, tolerance);
        Finish();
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
        const std::uint8_t* cells =
            FStatus.data() + std::size_t(y + 1) * std::size_t(FGridWidth) + 1;
        for (int x = left; x < right; ++x)
            if (cells[x] == wcs_Unvisited && similar(pixels[x]))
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
    if (!scan.IsEmpty() && !noArea)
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
