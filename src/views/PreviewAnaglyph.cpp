#include "views/PreviewAnaglyph.h"

#include "views/Anaglyph.h"
#include "views/ShiftRows.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

using namespace ShiftRows;

namespace {
// From this many pixels on (well beyond the caches) the anaglyph is streamed to memory.
constexpr double kStreamedPixels = 4.0 * 1024 * 1024;
} // namespace

TRect ProcessDepthShiftAnaglyph(TStereoMode colours, const Bitmap32& mono, const Bitmap32& depth,
                                Bitmap32& anaglyph, const TRect& bereich, float maxDeviation,
                                int spiegelBreite, TBandPool& pool) {
    TShiftJob job;
    const TRect result = PrepareShiftJob(mono, depth, bereich, maxDeviation, spiegelBreite, job);
    const int W = mono.Width();
    if (anaglyph.Width() != W || anaglyph.Height() != mono.Height())
        anaglyph.SetSize(W, mono.Height(), 0);
    const TRect area = IntersectRect(result, mono.BoundsRect());
    if (area.IsEmpty())
        return result;

    // Rows outside the working rectangle would be holes in both views: their anaglyph pixels
    // keep their values. Each band shifts into two rows of its own, which hold only holes
    // between rows: what a row wrote is cleared once its anaglyph pixels are done.
    // Between the columns the shift fills, a shifted row holds no holes: there a large area
    // takes the kernel that does not read the anaglyph and streams it out. Columns beyond a
    // narrower depth map may keep holes and take the usual one.
    const TAnaglyphRowKernel kernel = AnaglyphRowKernels(colours).back();
    const int opaqueLeft = Clamp(job.Work.Left, area.Left, area.Right);
    const int opaqueRight = Clamp(job.Work.Right, opaqueLeft, area.Right);
    const bool streamed = double(area.Width()) * area.Height() >= kStreamedPixels;
    const TAnaglyphRowKernel opaque = streamed ? AnaglyphOpaqueRowKernels(colours).back() : kernel;
    const auto anaglyphRow = [&](const TColor32* L, const TColor32* R, TColor32* out) {
        kernel(L + area.Left, R + area.Left, out + area.Left, opaqueLeft - area.Left);
        opaque(L + opaqueLeft, R + opaqueLeft, out + opaqueLeft, opaqueRight - opaqueLeft);
        kernel(L + opaqueRight, R + opaqueRight, out + opaqueRight, area.Right - opaqueRight);
    };
    const std::size_t rowPixels = std::size_t(std::max(W, 1));
    std::vector<TColor32> scratch(2 * rowPixels * std::size_t(pool.WorkerCount()), 0);
    const std::size_t written = std::size_t(job.WrittenRight - job.WrittenLeft) * sizeof(TColor32);
    const bool ok = RunShiftRows(
        job, job.Work.Top, job.Work.Bottom, pool, [&](int band, int y, TFillState& state, bool) {
            TColor32* L = scratch.data() + 2 * rowPixels * std::size_t(band);
            TColor32* R = L + rowPixels;
            ShiftRow(job, y, L, R, state);
            anaglyphRow(L, R, anaglyph.Row(y));
            std::memset(L + job.WrittenLeft, 0, written);
            std::memset(R + job.WrittenLeft, 0, written);
        });
    if (!ok)
        throw std::runtime_error("preview: " + pool.LastError());
    anaglyph.Changed(area);
    return result;
}
