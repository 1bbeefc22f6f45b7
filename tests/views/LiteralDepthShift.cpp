/*
 * Builds left and right views from a mono image and a depth map. Each row of the area is widened
 * by the full deviation and clipped to both images. Each pixel in it is shifted sideways, then
 * TLiteralShift fills that row's holes in each view. One filler serves every row, so the colour it
 * last copied carries into later runs and rows.
 */
#include "LiteralDepthShift.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr TColor32 kHole = 0;
constexpr TColor32 kBlack = 0xFF000000u;
constexpr TColor32 kGrey = 0xFF7F7F7Fu;

// Nearest integer, halves to the even neighbour (the default rounding mode).
int RoundEven(double v) {
    // nearbyint keeps the default round-half-to-even mode: 2.5 gives 2, 3.5 gives 4, 7.7 gives 8.
    return int(std::nearbyint(v));
}

bool IsHole(TColor32 c) {
    // Only alpha decides: any colour with a zero top byte counts as a hole, kHole included.
    return (c >> 24) == 0;
}

int Depth(const Bitmap32& depth, int x, int y) {
    // Depth is bits 16 to 23, from 0 to 255; at 255 a pixel does not move.
    return int((depth.Pixel(x, y) >> 16) & 0xFF);
}

class TLiteralShift {
public:
    TLiteralShift(const Bitmap32& depth, int spiegel) : FDepth(depth), FSpiegel(spiegel) {}

    // Holes of one row of a view, searched from `from` while below `to`; a run may reach
    // beyond `to`, up to the image width.
    void FillHoles(Bitmap32& view, int y, int from, int to) {
        const int w = view.Width();
        int x = from;
        while (x < to) {
            if (!IsHole(view.Pixel(x, y))) {
                ++x;
                continue;
            }
            int end = x;
            while (end < w && IsHole(view.Pixel(end, y)))
                ++end;
            // The run stopped at a filled pixel, so scanning resumes one past it.
            if (end < w) {
                FillRun(view, y, x, end - 1);
                x = end + 1;
            } else {
                // The run reaches the image edge: fill only to the clamped end of the search and
                // end the row.
                FillRun(view, y, x, std::min(to, w) - 1);
                return;
            }
        }
    }

private:
    struct TFront {
        int Cursor;
        int Offset;
        int Limit;
        bool Outward;
        int Step; // into the run
    };

    // A source outside the image writes black and counts as success. The source fails if it equals
    // the target, its depth differs by more than 10, or it is a hole.
    bool Attempt(Bitmap32& view, int y, int t, int s) {
        if (s < 0 || s >= view.Width()) {
            view.SetPixel(t, y, kBlack);
            return true;
        }
        if (s == t)
            return false;
        if (std::abs(Depth(FDepth, t, y) - Depth(FDepth, s, y)) > 10)
            return false;
        if (IsHole(view.Pixel(s, y)))
            return false;
        view.SetPixel(t, y, view.Pixel(s, y));
        // Only a real copy sets FColour; black never does.
        FColour = view.Pixel(s, y);
        return true;
    }

    static void Update(TFront& f, bool success) {
        if (success)
            f.Cursor += f.Step;
        else
            f.Limit = f.Offset;
        // A failure sets Limit to Offset, so it always turns the front: Offset 2 failing gives
        // Limit 2, inward, Offset 1.
        if (f.Offset == f.Limit || f.Offset == 0)
            f.Outward = !f.Outward;
        f.Offset += f.Outward ? 1 : -1;
    }

    void FillRun(Bitmap32& view, int y, int a, int e) {
        const int offset = a == e ? 1 : 2;
        TFront left{a, offset, FSpiegel, true, 1};
        TFront right{e, offset, FSpiegel, true, -1};
        int passes = 0;
        int failedInARow = 0;
        for (;;) {
            const bool l = Attempt(view, y, left.Cursor, a - left.Offset);
            Update(left, l);
            const bool r = Attempt(view, y, right.Cursor, e + right.Offset);
            Update(right, r);
            ++passes;
            failedInARow = !l && !r ? failedInARow + 1 : 0;
            // The run ends after two passes in a row with both fronts failing, or after run length
            // plus FSpiegel passes (run 10..12 with 8 gives 11). Pixels still between the cursors
            // then take FColour.
            if (failedInARow == 2 || passes == (e - a + 1) + FSpiegel) {
                for (int x = left.Cursor; x <= right.Cursor; ++x)
                    view.SetPixel(x, y, FColour);
                return;
            }
            if (left.Cursor > right.Cursor)
                return;
        }
    }

    const Bitmap32& FDepth;
    int FSpiegel;
    TColor32 FColour = kGrey;
};

} // namespace

TRect LiteralDepthShift(const Bitmap32& mono, const Bitmap32& depth, Bitmap32& left,
                        Bitmap32& right, const TRect& bereich, float maxDeviation,
                        int spiegelBreite) {
    left = Bitmap32(mono.Width(), mono.Height(), kHole);
    right = left;
    TRect result = bereich;
    TRect work = bereich;
    work.Left -= RoundEven(maxDeviation);
    work.Right += RoundEven(maxDeviation);
    const float half = maxDeviation / 2;
    result.Left -= RoundEven(half);
    result.Right += RoundEven(half);
    for (const TRect bounds : {mono.BoundsRect(), depth.BoundsRect()}) {
        work = TRect{std::max(work.Left, bounds.Left), std::max(work.Top, bounds.Top),
                     std::min(work.Right, bounds.Right), std::min(work.Bottom, bounds.Bottom)};
        // An empty intersection becomes the zero rectangle, so no row is processed.
        if (work.Right < work.Left || work.Bottom < work.Top)
            work = TRect{0, 0, 0, 0};
    }

    const int w = mono.Width();
    TLiteralShift filler(depth, spiegelBreite);
    for (int y = work.Top; y < work.Bottom; ++y) {
        // Left to right, so where targets collide in the right view the rightmost source wins.
        for (int x = work.Left; x < work.Right; ++x) {
            // With half 12, depth 0 shifts by 12 and depth 255 by 0. Depth 128 shifts by about
            // 5.98, landing 6 columns away.
            const float s = float(double(half) * ((255.0 - Depth(depth, x, y)) / 255.0));
            const int t = RoundEven(double(x) + double(s));
            if (t >= 0 && t <= w - 1)
                right.SetPixel(t, y, mono.Pixel(x, y));
        }
        // Right to left, so where targets collide in the left view the leftmost source wins.
        for (int x = work.Right - 1; x >= work.Left; --x) {
            const float s = float(double(half) * ((255.0 - Depth(depth, x, y)) / 255.0));
            const int t = RoundEven(double(x) - double(s));
            if (t >= 0 && t <= w - 1)
                left.SetPixel(t, y, mono.Pixel(x, y));
        }
        filler.FillHoles(left, y, work.Left, work.Right);
        filler.FillHoles(right, y, work.Left, work.Right);
    }
    // The result is widened by half the deviation, rounded, and is not clipped to the image.
    return result;
}
