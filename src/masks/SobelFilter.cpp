#include "masks/SobelFilter.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

constexpr TColor32 kEdge = 0xFFFFFFFFu;
constexpr TColor32 kNoEdge = 0xFF000000u;

void GreyRow(const TColor32* src, int width, std::int32_t* grey) {
    for (int x = 0; x < width; ++x) {
        const TColor32 c = src[x];
        grey[x] = std::int32_t((RedOf(c) + GreenOf(c) + BlueOf(c)) / 3);
    }
}

} // namespace

void SobelEdgeBand(const Bitmap32& mono, Bitmap32& edge, int threshold, int startY, int endY) {
    const int w = mono.Width();
    if (w < 3 || mono.Height() < 3 || startY >= endY)
        return;
    // The magnitude is limited to 255, so only thresholds 1 .. 255 need the comparison. For an
    // integer threshold t in that range "t > sqrtf(s)" equals "t * t > s": s is an integer below
    // 2^24 (exact as a float), and sqrtf of t * t - 1 stays clearly below t for every t <= 255.
    // Comparing squares keeps the inner loop in integers.
    const bool allEdge = threshold <= 0;
    const bool noEdge = threshold > 255;
    const std::int32_t t2 = allEdge || noEdge ? 0 : std::int32_t(threshold) * threshold;

    // Three grey rows rolling down the band plus the two column sums; one allocation per band.
    std::vector<std::int32_t> buffer(std::size_t(w) * 5);
    std::int32_t* rows[3] = {buffer.data(), buffer.data() + w, buffer.data() + 2 * w};
    std::int32_t* smooth = buffer.data() + 3 * w; // above + 2 * centre + below
    std::int32_t* diff = buffer.data() + 4 * w;   // above - below
    GreyRow(mono.Row(startY - 1), w, rows[0]);
    GreyRow(mono.Row(startY), w, rows[1]);

    for (int y = startY; y < endY; ++y) {
        GreyRow(mono.Row(y + 1), w, rows[2]);
        const std::int32_t* a = rows[0];
        const std::int32_t* b = rows[1];
        const std::int32_t* c = rows[2];
        for (int x = 0; x < w; ++x) {
            smooth[x] = a[x] + 2 * b[x] + c[x];
            diff[x] = a[x] - c[x];
        }
        TColor32* out = edge.Row(y);
        out[0] = 0;
        out[w - 1] = 0;
        for (int x = 1; x < w - 1; ++x) {
            const std::int32_t gx = smooth[x + 1] - smooth[x - 1];
            const std::int32_t gy = diff[x - 1] + 2 * diff[x] + diff[x + 1];
            const std::int32_t s = gx * gx + gy * gy;
            const bool isEdge = allEdge || (!noEdge && s >= t2);
            out[x] = isEdge ? kEdge : kNoEdge;
        }
        std::int32_t* oldest = rows[0];
        rows[0] = rows[1];
        rows[1] = rows[2];
        rows[2] = oldest;
    }
}

void ProcessSobelEdgeDetection(const Bitmap32& mono, Bitmap32& edge, int threshold,
                               TBandPool& pool) {
    if (&mono == &edge) {
        const Bitmap32 source(mono);
        ProcessSobelEdgeDetection(source, edge, threshold, pool);
        return;
    }
    const int w = mono.Width();
    const int h = mono.Height();
    if (w < 3 || h < 3) {
        edge.SetSize(w, h, 0);
        edge.Changed();
        return;
    }
    // The bands write every pixel of rows 1 .. H - 2, so only the first and last row need
    // clearing when the bitmap already has the right size.
    if (edge.Width() != w || edge.Height() != h)
        edge.SetSize(w, h, 0);
    else {
        std::fill_n(edge.Row(0), w, TColor32(0));
        std::fill_n(edge.Row(h - 1), w, TColor32(0));
        edge.ResetClipRect();
    }
    const bool ok = pool.Run(h - 2, [&](const TBand& band) {
        SobelEdgeBand(mono, edge, threshold, 1 + band.Begin, 1 + band.End);
    });
    if (!ok)
        throw std::runtime_error("edge map: " + pool.LastError());
    edge.Changed();
}
