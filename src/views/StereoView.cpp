#include "views/StereoView.h"

#include "views/Anaglyph.h"

#include <cstdint>
#include <stdexcept>

namespace {

// Copies the pixels of a view row that are no holes.
void CopyPresent(const TColor32* src, TColor32* dst, int count) {
    for (int x = 0; x < count; ++x)
        if ((src[x] >> 24) != 0)
            dst[x] = src[x];
}

// Round(sum / n) with halves to the even neighbour.
inline std::uint32_t RoundedMean(std::uint32_t sum, std::uint32_t n) {
    const std::uint32_t q = sum / n, r = sum % n;
    return 2 * r > n || (2 * r == n && (q & 1)) ? q + 1 : q;
}

// The mean of two pixels per byte, halves to even: bytes 0 and 2 and bytes 1 and 3 are summed
// in 16-bit lanes of one word each.
inline TColor32 MeanOfTwo(TColor32 a, TColor32 b) {
    const auto half = [](std::uint32_t s) { return ((s + ((s >> 1) & 0x00010001u)) >> 1); };
    const std::uint32_t even = half((a & 0x00FF00FFu) + (b & 0x00FF00FFu)) & 0x00FF00FFu;
    const std::uint32_t odd =
        half(((a >> 8) & 0x00FF00FFu) + ((b >> 8) & 0x00FF00FFu)) & 0x00FF00FFu;
    return even | odd << 8;
}

// One squeezed half: the view's width W into P picture columns.
struct TSqueeze {
    int W = 0;
    int P = 0;
    int First(int x) const { return int(std::int64_t(x) * W / P); }
    int End(int x) const { return int(std::int64_t(x + 1) * W / P); }
    // The picture columns [lo, hi) whose view columns all lie in [a, b).
    void Columns(int a, int b, int& lo, int& hi) const {
        lo = int(std::int64_t(a) * P / W);
        while (lo < P && First(lo) < a)
            ++lo;
        hi = std::min<int>(P, int(std::int64_t(b) * P / W) + 1);
        while (hi > lo && End(hi - 1) > b)
            --hi;
        hi = std::max(hi, lo);
    }
};

// Picture columns [lo, hi) of a squeezed row from the view row `src`. The column bounds
// X * W / P are stepped with a remainder instead of divided per pixel.
void SqueezeRow(const TSqueeze& s, const TColor32* src, TColor32* dst, int lo, int hi) {
    if (hi <= lo)
        return;
    if (s.W == 2 * s.P) { // an even width: every picture pixel is the mean of two
        for (int x = lo; x < hi; ++x) {
            const TColor32 a = src[2 * x], b = src[2 * x + 1];
            if ((a >> 24) != 0 && (b >> 24) != 0)
                dst[x] = MeanOfTwo(a, b);
        }
        return;
    }
    const int step = s.W / s.P, stepRest = s.W % s.P;
    int first = s.First(lo);
    int end = s.End(lo);
    int rest = int(std::int64_t(lo + 1) * s.W % s.P);
    for (int x = lo; x < hi; ++x) {
        std::uint32_t sum[4] = {0, 0, 0, 0};
        bool hole = false;
        for (int k = first; k < end; ++k) {
            const TColor32 c = src[k];
            hole |= (c >> 24) == 0;
            sum[0] += c & 0xFF;
            sum[1] += (c >> 8) & 0xFF;
            sum[2] += (c >> 16) & 0xFF;
            sum[3] += c >> 24;
        }
        if (!hole) {
            const std::uint32_t n = std::uint32_t(end - first);
            dst[x] = RoundedMean(sum[0], n) | RoundedMean(sum[1], n) << 8 |
                     RoundedMean(sum[2], n) << 16 | RoundedMean(sum[3], n) << 24;
        }
        first = end;
        end += step;
        rest += stepRest;
        if (rest >= s.P) {
            rest -= s.P;
            ++end;
        }
    }
}

// One view placed into the picture: at column Offset, full size or squeezed.
struct TPlacement {
    const Bitmap32* View = nullptr;
    int Offset = 0;
    bool Squeezed = false;
    TSqueeze Squeeze;
    int Lo = 0, Hi = 0; // picture columns (relative to Offset) that are rebuilt
};

} // namespace

TRect StereoViewBounds(TStereoMode mode, bool halfWidth, int width, int height) {
    const bool sideBySide = mode == stm_SideBySide || mode == stm_CrossEyed;
    return TRect{0, 0, sideBySide && !halfWidth ? 2 * width : width, height};
}

TRect ProcessStereoView(TStereoMode mode, bool halfWidth, const Bitmap32& left,
                        const Bitmap32& right, Bitmap32& picture, const TRect& area,
                        TBandPool& pool) {
    if (IsAnaglyphMode(mode))
        return ProcessAnaglyph(mode, left, right, picture, area, pool);
    const int w = left.Width(), h = left.Height();
    const TRect bounds = StereoViewBounds(mode, halfWidth, w, h);
    if (picture.Width() != bounds.Right || picture.Height() != bounds.Bottom)
        picture.SetSize(bounds.Right, bounds.Bottom, 0);
    const TRect clipped = IntersectRect(IntersectRect(area, left.BoundsRect()), right.BoundsRect());
    if (clipped.IsEmpty())
        return TRect{};

    TPlacement places[2];
    int count = 1;
    if (mode == stm_SideBySide || mode == stm_CrossEyed) {
        const bool parallel = mode == stm_SideBySide;
        places[0].View = parallel ? &left : &right;
        places[1].View = parallel ? &right : &left;
        count = 2;
        if (halfWidth) {
            places[0].Squeeze = TSqueeze{w, (w + 1) / 2};
            places[1].Squeeze = TSqueeze{w, w / 2};
            places[1].Offset = (w + 1) / 2;
            for (TPlacement& p : places) {
                p.Squeezed = true;
                if (p.Squeeze.P > 0)
                    p.Squeeze.Columns(clipped.Left, clipped.Right, p.Lo, p.Hi);
            }
        } else {
            places[1].Offset = w;
        }
    } else {
        places[0].View = mode == stm_RightView ? &right : &left;
    }
    TRect done{};
    for (int i = 0; i < count; ++i) {
        TPlacement& p = places[i];
        if (!p.Squeezed) {
            p.Lo = clipped.Left;
            p.Hi = clipped.Right;
        }
        if (p.Hi > p.Lo)
            done = UnionNonEmpty(
                done, TRect{p.Offset + p.Lo, clipped.Top, p.Offset + p.Hi, clipped.Bottom});
    }
    if (done.IsEmpty())
        return TRect{};
    const bool ok = pool.Run(clipped.Height(), [&](const TBand& band) {
        for (int y = clipped.Top + band.Begin; y < clipped.Top + band.End; ++y)
            for (int i = 0; i < count; ++i) {
                const TPlacement& p = places[i];
                if (p.Hi <= p.Lo)
                    continue;
                TColor32* dst = picture.Row(y) + p.Offset;
                if (p.Squeezed)
                    SqueezeRow(p.Squeeze, p.View->Row(y), dst, p.Lo, p.Hi);
                else
                    CopyPresent(p.View->Row(y) + p.Lo, dst + p.Lo, p.Hi - p.Lo);
            }
    });
    if (!ok)
        throw std::runtime_error("stereo view: " + pool.LastError());
    picture.Changed(done);
    return done;
}
