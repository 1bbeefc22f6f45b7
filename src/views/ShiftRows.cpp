#include "views/ShiftRows.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ShiftRows {
namespace {

constexpr TColor32 kOutsideColour = 0xFF000000u;
constexpr int kDepthTolerance = 10;
// Bounds that keep widened rectangles, shifts and pass counts far from integer overflow,
// whatever a caller passes.
constexpr int kCoordLimit = 1 << 28;
constexpr float kMaxDeviationLimit = float(1 << 20);
constexpr int kSpiegelLimit = 1 << 16;

inline bool IsHole(TColor32 c) {
    return (c >> 24) == 0;
}

#ifdef __SSE2__
// The byte at bit `shift` of sixteen pixels from p on, one byte each in pixel order.
inline __m128i ChannelBytes16(const TColor32* p, int shift) {
    const __m128i* q = reinterpret_cast<const __m128i*>(p);
    const __m128i byteMask = _mm_set1_epi32(0xFF);
    const auto part = [&](int k) {
        return _mm_and_si128(_mm_srli_epi32(_mm_loadu_si128(q + k), shift), byteMask);
    };
    return _mm_packus_epi16(_mm_packs_epi32(part(0), part(1)), _mm_packs_epi32(part(2), part(3)));
}
#endif

// The first hole at or after x before end (end when none). After the shift most of a row is no
// hole, so sixteen pixels are tested at a time where the processor allows.
inline int NextHole(const TColor32* v, int x, int end) {
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    for (; x + 16 <= end; x += 16) {
        // Bit k of `holes` is set when pixel x + k is a hole.
        const __m128i alphas = ChannelBytes16(v + x, 24);
        const unsigned holes = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(alphas, zero)));
        if (holes != 0)
            return x + std::countr_zero(holes);
    }
#endif
    while (x < end && !IsHole(v[x]))
        ++x;
    return x;
}

inline int DepthAt(const TColor32* row, int x) {
    return int((row[x] >> 16) & 0xFF);
}

// Sixteen pixels from x on move as one piece when all their depths lie in [low, high] (see
// TShiftTable): then their targets follow one another, and copying them writes what moving
// them one after the other would. Most of a smooth depth map moves so.
constexpr int kPiece = 16;

#ifdef __SSE2__
inline bool MovesAsOnePiece(const TColor32* depthRow, int x, std::uint8_t low, std::uint8_t high) {
    const __m128i d = ChannelBytes16(depthRow + x, 16);
    const __m128i lo = _mm_set1_epi8(char(low));
    const __m128i hi = _mm_set1_epi8(char(high));
    const __m128i inside = _mm_and_si128(_mm_cmpeq_epi8(_mm_max_epu8(d, lo), d),
                                         _mm_cmpeq_epi8(_mm_min_epu8(d, hi), d));
    return _mm_movemask_epi8(inside) == 0xFFFF;
}

inline void CopyPiece(TColor32* to, const TColor32* from) {
    const __m128i* s = reinterpret_cast<const __m128i*>(from);
    __m128i* t = reinterpret_cast<__m128i*>(to);
    const __m128i a = _mm_loadu_si128(s), b = _mm_loadu_si128(s + 1);
    const __m128i c = _mm_loadu_si128(s + 2), d = _mm_loadu_si128(s + 3);
    _mm_storeu_si128(t, a);
    _mm_storeu_si128(t + 1, b);
    _mm_storeu_si128(t + 2, c);
    _mm_storeu_si128(t + 3, d);
}
#else
inline bool MovesAsOnePiece(const TColor32* depthRow, int x, std::uint8_t low, std::uint8_t high) {
    for (int k = 0; k < kPiece; ++k) {
        const int d = DepthAt(depthRow, x + k);
        if (d < low || d > high)
            return false;
    }
    return true;
}

inline void CopyPiece(TColor32* to, const TColor32* from) {
    std::memcpy(to, from, kPiece * sizeof(TColor32));
}
#endif

struct TFront {
    int Cursor;
    int Offset;
    int Limit;
    bool Outward;
};

// After an attempt: a success moves the cursor into the run, a failure narrows the walk to the
// current offset; the walk turns at the limit and at the run's edge.
inline void Advance(TFront& f, bool ok, int step) {
    if (ok)
        f.Cursor += step;
    else
        f.Limit = f.Offset;
    if (f.Offset == f.Limit || f.Offset == 0)
        f.Outward = !f.Outward;
    f.Offset += f.Outward ? 1 : -1;
}

class TRowFiller {
public:
    TRowFiller(const TShiftJob& job, const TColor32* depthRow, int y, TFillState& state)
        : FDepth(depthRow), FWidth(job.Width), FDepthWidth(job.DepthWidth), FSpiegel(job.Spiegel),
          FY(y), FState(state) {}

    // Runs of holes are searched from `from` to `to`; a run may end beyond `to` at the first
    // pixel that is no hole, up to the image width.
    void FillHoles(TColor32* v, int from, int to) {
        int x = from;
        for (;;) {
            x = NextHole(v, x, to);
            if (x >= to)
                return;
            int end = x + 1;
            while (end < FWidth && IsHole(v[end]))
                ++end;
            if (end < FWidth) {
                FillRun(v, x, end - 1);
                x = end + 1;
            } else {
                FillRun(v, x, std::min(to, FWidth) - 1);
                return;
            }
        }
    }

private:
    bool Attempt(TColor32* v, int t, int s) {
        if (s < 0 || s >= FWidth) {
            v[t] = kOutsideColour;
            return true;
        }
        if (s == t)
            return false;
        if (s >= FDepthWidth || t >= FDepthWidth) // no depth known there
            return false;
        if (std::abs(DepthAt(FDepth, t) - DepthAt(FDepth, s)) > kDepthTolerance)
            return false;
        const TColor32 c = v[s];
        if (IsHole(c))
            return false;
        v[t] = c;
        FState.Colour = c;
        if (FState.Inherited && !FState.InheritedInRow)
            FState.Inherited = false;
        return true;
    }

    // Two fronts fill the run a..e from both ends, mirroring the pixels next to it inward.
    void FillRun(TColor32* v, int a, int e) {
        const int start = a == e ? 1 : 2;
        TFront lf{a, start, FSpiegel, true};
        TFront rf{e, start, FSpiegel, true};
        const long long maxPasses = (long long)(e - a + 1) + FSpiegel;
        long long passes = 0;
        int failedPasses = 0;
        for (;;) {
            const bool okL = Attempt(v, lf.Cursor, a - lf.Offset);
            Advance(lf, okL, 1);
            const bool okR = Attempt(v, rf.Cursor, e + rf.Offset);
            Advance(rf, okR, -1);
            ++passes;
            failedPasses = (!okL && !okR) ? failedPasses + 1 : 0;
            if (failedPasses >= 2 || passes >= maxPasses) {
                if (lf.Cursor <= rf.Cursor) {
                    if (FState.Inherited) {
                        FState.InheritedInRow = true;
                        FState.LastDependentRow = FY;
                    }
                    std::fill(v + lf.Cursor, v + rf.Cursor + 1, FState.Colour);
                }
                return;
            }
            if (lf.Cursor > rf.Cursor)
                return;
        }
    }

    const TColor32* FDepth;
    int FWidth;
    int FDepthWidth;
    int FSpiegel;
    int FY;
    TFillState& FState;
};

TRect ClampCoords(const TRect& r) {
    return TRect{Clamp(r.Left, -kCoordLimit, kCoordLimit), Clamp(r.Top, -kCoordLimit, kCoordLimit),
                 Clamp(r.Right, -kCoordLimit, kCoordLimit),
                 Clamp(r.Bottom, -kCoordLimit, kCoordLimit)};
}

// The ranges of depths that share one offset for both parities (see TShiftTable). Offsets change
// monotonically with the depth, so each range is one run of the table.
void BuildUniformRanges(const int* offsets, std::uint8_t* low, std::uint8_t* high) {
    const auto uniform = [&](int d) { return offsets[d] == offsets[256 + d]; };
    int d = 0;
    while (d < 256) {
        if (!uniform(d)) {
            low[d] = 1;
            high[d] = 0;
            ++d;
            continue;
        }
        int e = d;
        while (e + 1 < 256 && uniform(e + 1) && offsets[e + 1] == offsets[d])
            ++e;
        for (int k = d; k <= e; ++k) {
            low[k] = std::uint8_t(d);
            high[k] = std::uint8_t(e);
        }
        d = e + 1;
    }
}

void BuildShiftTable(float half, TShiftTable& table) {
    table.Reach = 0;
    for (int d = 0; d < 256; ++d) {
        const float s = float(double(half) * ((255.0 - d) / 255.0));
        const double sd = s;
        table.Right[d] = Round(sd);
        table.Right[256 + d] = Round(1.0 + sd) - 1;
        table.Left[d] = Round(-sd);
        table.Left[256 + d] = Round(1.0 - sd) - 1;
        for (int v : {table.Right[d], table.Right[256 + d], table.Left[d], table.Left[256 + d]})
            table.Reach = std::max(table.Reach, std::abs(v));
    }
    BuildUniformRanges(table.Right, table.RightLow, table.RightHigh);
    BuildUniformRanges(table.Left, table.LeftLow, table.LeftHigh);
}
} // namespace

TRect PrepareShiftJob(const Bitmap32& mono, const Bitmap32& depth, const TRect& bereich,
                      float maxDeviation, int spiegelBreite, TShiftJob& job) {
    if (!std::isfinite(maxDeviation))
        maxDeviation = 0;
    maxDeviation = Clamp(maxDeviation, 0.0f, kMaxDeviationLimit);
    const TRect area = ClampCoords(bereich);

    // The working rectangle holds the sources of every shifted pixel of the area; the result is
    // the area widened by one view's shift.
    const int fullShift = Round(maxDeviation);
    const float half = maxDeviation / 2;
    const int halfShift = Round(half);
    const TRect result{area.Left - halfShift, area.Top, area.Right + halfShift, area.Bottom};
    TRect work{area.Left - fullShift, area.Top, area.Right + fullShift, area.Bottom};
    work = IntersectRect(IntersectRect(work, mono.BoundsRect()), depth.BoundsRect());
    if (work.IsEmpty())
        work = TRect{};

    job.Mono = &mono;
    job.Depth = &depth;
    job.Width = mono.Width();
    job.DepthWidth = depth.Width();
    job.Work = work;
    job.Spiegel = Clamp(spiegelBreite, 0, kSpiegelLimit);
    BuildShiftTable(half, job.Table);
    job.WrittenLeft = job.WrittenRight = 0;
    if (!work.IsEmpty()) {
        job.WrittenLeft = std::max(0, work.Left - job.Table.Reach - 1);
        job.WrittenRight = std::min(job.Width, work.Right + job.Table.Reach + 1);
    }
    return result;
}

void ShiftRow(const TShiftJob& job, int y, TColor32* L, TColor32* R, TFillState& state) {
    state.InheritedInRow = false;
    const TColor32* M = job.Mono->Row(y);
    const TColor32* T = job.Depth->Row(y);
    const unsigned W = unsigned(job.Width);
    const int x0 = job.Work.Left;
    const int x1 = job.Work.Right;
    // Right view ascending (the larger x stays), left view descending (the smaller x stays).
    // Away from the image's edges no target can fall outside, and there the loop runs without
    // the test, in pieces of sixteen columns: copied where they move together, else two columns
    // (one even, one odd) at a time.
    const int safeLeft = Clamp(job.Table.Reach, x0, x1);
    const int safeRight = Clamp(job.Width - job.Table.Reach, safeLeft, x1);
    const int* rightEven = job.Table.Right;
    const int* rightOdd = job.Table.Right + 256;
    const int* leftEven = job.Table.Left;
    const int* leftOdd = job.Table.Left + 256;
    const auto rightChecked = [&](int x) {
        const int t = x + job.Table.Right[((x & 1) << 8) | DepthAt(T, x)];
        if (unsigned(t) < W)
            R[t] = M[x];
    };
    // Columns x (even) and x + 1 of the right view, x (odd) and x - 1 of the left one.
    const auto rightPair = [&](int x) {
        R[x + rightEven[DepthAt(T, x)]] = M[x];
        R[x + 1 + rightOdd[DepthAt(T, x + 1)]] = M[x + 1];
    };
    const auto leftPair = [&](int x) {
        L[x + leftOdd[DepthAt(T, x)]] = M[x];
        L[x - 1 + leftEven[DepthAt(T, x - 1)]] = M[x - 1];
    };
    const auto leftChecked = [&](int x) {
        const int t = x + job.Table.Left[((x & 1) << 8) | DepthAt(T, x)];
        if (unsigned(t) < W)
            L[t] = M[x];
    };

    int x = x0;
    for (; x < safeLeft; ++x)
        rightChecked(x);
    if (x < safeRight && (x & 1))
        rightChecked(x++);
    for (; x + kPiece <= safeRight; x += kPiece) {
        const int d = DepthAt(T, x);
        if (MovesAsOnePiece(T, x, job.Table.RightLow[d], job.Table.RightHigh[d])) {
            CopyPiece(R + x + rightEven[d], M + x);
            continue;
        }
        for (int k = x; k < x + kPiece; k += 2)
            rightPair(k);
    }
    for (; x + 1 < safeRight; x += 2)
        rightPair(x);
    for (; x < x1; ++x)
        rightChecked(x);

    x = x1 - 1;
    for (; x >= safeRight; --x)
        leftChecked(x);
    if (x >= safeLeft && !(x & 1))
        leftChecked(x--);
    for (; x - kPiece + 1 >= safeLeft; x -= kPiece) {
        const int first = x - kPiece + 1;
        const int d = DepthAt(T, first);
        if (MovesAsOnePiece(T, first, job.Table.LeftLow[d], job.Table.LeftHigh[d])) {
            CopyPiece(L + first + leftEven[d], M + first);
            continue;
        }
        for (int k = x; k > first; k -= 2)
            leftPair(k);
    }
    for (; x - 1 >= safeLeft; x -= 2)
        leftPair(x);
    for (; x >= x0; --x)
        leftChecked(x);
    TRowFiller filler(job, T, y, state);
    filler.FillHoles(L, x0, x1);
    filler.FillHoles(R, x0, x1);
}

bool RunShiftRows(const TShiftJob& job, int rowTop, int rowBottom, TBandPool& pool,
                  const TRowFunc& row) {
    if (rowBottom <= rowTop)
        return true;
    const TRect& work = job.Work;
    std::vector<TBand> bands = TBandPool::SplitBands(rowBottom - rowTop, pool.WorkerCount());
    std::vector<TFillState> states(bands.size());
    for (std::size_t k = 0; k < bands.size(); ++k) {
        bands[k].Begin += rowTop;
        bands[k].End += rowTop;
        states[k].Inherited = bands[k].Begin > work.Top;
    }
    const bool ok = pool.RunBands(bands, [&](const TBand& band) {
        TFillState& state = states[std::size_t(band.Index)];
        for (int y = band.Begin; y < band.End; ++y)
            row(band.Index, y, state, false);
    });
    if (!ok)
        return false;

    // Hand each band the fill colour the rows above it really left, and redo the rows that
    // painted with the guessed one.
    TColor32 carry = kStartFillColour;
    for (std::size_t k = 0; k < bands.size(); ++k) {
        const int first = std::max(bands[k].Begin, work.Top);
        const int end = std::min(bands[k].End, work.Bottom);
        if (end <= first)
            continue;
        const TFillState& state = states[k];
        if (bands[k].Begin <= work.Top) {
            carry = state.Colour;
        } else if (carry != kStartFillColour && state.LastDependentRow >= 0) {
            TFillState redo;
            redo.Colour = carry;
            const int last = state.Inherited ? end - 1 : state.LastDependentRow;
            for (int y = first; y <= last; ++y)
                row(0, y, redo, true);
            carry = state.Inherited ? redo.Colour : state.Colour;
        } else if (!(state.Inherited && state.LastDependentRow < 0)) {
            carry = state.Colour;
        }
    }
    return true;
}

} // namespace ShiftRows
