#include "views/PreviewAnaglyph.h"

#include "views/Anaglyph.h"
#include "views/ShiftRows.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <vector>

using namespace ShiftRows;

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
    const TAnaglyphRowKernel kernel = AnaglyphRowKernels(colours).back();
    const std::size_t rowPixels = std::size_t(std::max(W, 1));
    std::vector<TColor32> scratch(2 * rowPixels * std::size_t(pool.WorkerCount()), 0);
    const std::size_t written = std::size_t(job.WrittenRight - job.WrittenLeft) * sizeof(TColor32);
    const bool ok = RunShiftRows(
        job, job.Work.Top, job.Work.Bottom, pool, [&](int band, int y, TFillState& state, bool) {
            TColor32* L = scratch.data() + 2 * rowPixels * std::size_t(band);
            TColor32* R = L + rowPixels;
            ShiftRow(job, y, L, R, state);
            kernel(L + area.Left, R + area.Left, anaglyph.Row(y) + area.Left, area.Width());
            std::memset(L + job.WrittenLeft, 0, written);
            std::memset(R + job.WrittenLeft, 0, written);
        });
    if (!ok)
        throw std::runtime_error("preview: " + pool.LastError());
    anaglyph.Changed(area);
    return result;
}
