/*
 * Turns the mono image and depth map into left and right views, clearing only what earlier calls
 * may have left. ProcessDepthShiftTracked sizes the views and prepares a shift job. It then visits
 * the working rows together with the rows that still hold stale pixels, through RunShiftRows and
 * ProcessRow: the stale span of each row is zeroed before the row is shifted. Afterwards `used` is
 * replaced by the area this call wrote. ProcessDepthShift passes the whole image as `used`, so
 * everything is cleared; ClearViewArea zeroes a clipped rectangle in bands.
 */
#include "views/DepthShift.h"

#include "views/ShiftRows.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

using namespace ShiftRows;

namespace {

// The views of one call and the part of them that earlier calls may have left pixels in.
struct TViewsJob {
    const TShiftJob* Shift = nullptr;
    Bitmap32* Left = nullptr;
    Bitmap32* Right = nullptr;
    TRect Stale; // may hold pixels from earlier calls: cleared
};

// Clears what earlier calls left in row y (and, for a row done again, what this call wrote),
// then shifts and fills the row when it belongs to the working rectangle.
void ProcessRow(const TViewsJob& views, int y, TFillState& state, bool again) {
    const TShiftJob& job = *views.Shift;
    TColor32* L = views.Left->Row(y);
    TColor32* R = views.Right->Row(y);
    // Starts as an empty span (left at the width, right at 0), so a row outside Stale that is not
    // done again clears nothing.
    int clearLeft = job.Width;
    int clearRight = 0;
    if (y >= views.Stale.Top && y < views.Stale.Bottom) {
        clearLeft = views.Stale.Left;
        clearRight = views.Stale.Right;
    }
    if (again) {
        // A row done again first loses what this call already wrote into it, WrittenLeft to
        // WrittenRight, so the second shift starts from holes.
        clearLeft = std::min(clearLeft, job.WrittenLeft);
        clearRight = std::max(clearRight, job.WrittenRight);
    }
    if (clearRight > clearLeft) {
        const std::size_t bytes = std::size_t(clearRight - clearLeft) * sizeof(TColor32);
        std::memset(L + clearLeft, 0, bytes);
        std::memset(R + clearLeft, 0, bytes);
    }
    if (y >= job.Work.Top && y < job.Work.Bottom)
        ShiftRow(job, y, L, R, state);
}

} // namespace

TRect ProcessDepthShiftTracked(const Bitmap32& mono, const Bitmap32& depth, Bitmap32& left,
                               Bitmap32& right, const TRect& bereich, float maxDeviation,
                               int spiegelBreite, TRect& used, TBandPool& pool) {
    const int W = mono.Width();
    const int H = mono.Height();
    const bool resizeLeft = left.Width() != W || left.Height() != H;
    const bool resizeRight = right.Width() != W || right.Height() != H;
    if (resizeLeft)
        left.SetSize(W, H, 0);
    if (resizeRight)
        right.SetSize(W, H, 0);
    // Only when both views were resized is everything a hole; if just one was, the other may still
    // hold pixels within `used`.
    if (resizeLeft && resizeRight)
        used = TRect{};

    TShiftJob job;
    const TRect result = PrepareShiftJob(mono, depth, bereich, maxDeviation, spiegelBreite, job);
    const TRect& work = job.Work;
    TViewsJob views{&job, &left, &right, IntersectRect(used, mono.BoundsRect())};
    // An empty Stale is made the empty rectangle so it neither widens the rows visited nor matches
    // any row.
    if (views.Stale.IsEmpty())
        views.Stale = TRect{};

    // Rows to visit: the shifted rows and the rows that still hold pixels of earlier calls.
    int rowTop = work.Top;
    int rowBottom = work.Bottom;
    if (!views.Stale.IsEmpty()) {
        if (work.IsEmpty()) {
            rowTop = views.Stale.Top;
            rowBottom = views.Stale.Bottom;
        } else {
            rowTop = std::min(rowTop, views.Stale.Top);
            rowBottom = std::max(rowBottom, views.Stale.Bottom);
        }
    }
    const bool ok =
        RunShiftRows(job, rowTop, rowBottom, pool, [&](int, int y, TFillState& state, bool again) {
            ProcessRow(views, y, state, again);
        });
    if (!ok)
        throw std::runtime_error("depth shift: " + pool.LastError());

    // For example, working rows 10 to 20 with written columns 5 to 90 give used = {5, 10, 90, 20};
    // an empty working rectangle wrote nothing.
    used =
        work.IsEmpty() ? TRect{} : TRect{job.WrittenLeft, work.Top, job.WrittenRight, work.Bottom};
    left.Changed();
    right.Changed();
    return result;
}

TRect ProcessDepthShift(const Bitmap32& mono, const Bitmap32& depth, Bitmap32& left,
                        Bitmap32& right, const TRect& bereich, float maxDeviation,
                        int spiegelBreite, TBandPool& pool) {
    TRect used = mono.BoundsRect();
    return ProcessDepthShiftTracked(mono, depth, left, right, bereich, maxDeviation, spiegelBreite,
                                    used, pool);
}

void ClearViewArea(Bitmap32& left, Bitmap32& right, const TRect& area, TBandPool& pool) {
    // Clipped to both views, since their sizes may differ.
    const TRect r = IntersectRect(IntersectRect(area, left.BoundsRect()), right.BoundsRect());
    if (r.IsEmpty())
        return;
    const std::size_t bytes = std::size_t(r.Width()) * sizeof(TColor32);
    const bool ok = pool.Run(r.Height(), [&](const TBand& band) {
        for (int y = r.Top + band.Begin; y < r.Top + band.End; ++y) {
            std::memset(left.Row(y) + r.Left, 0, bytes);
            std::memset(right.Row(y) + r.Left, 0, bytes);
        }
    });
    if (!ok)
        throw std::runtime_error("clearing the views: " + pool.LastError());
}
