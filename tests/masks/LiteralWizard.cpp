/*
 * Computes the wand and same-colour selections step by step so that tests can hold the fast
 * TWizard to them. A status grid, one cell larger than the image on every side, stores each
 * pixel's state as one of the colour constants. FloodFill grows a breadth-first region of similar
 * pixels and appends every dissimilar or off-image neighbour to one boundary list. Finish must run
 * after all fills: it optionally sorts that list into row order, Classify marks each entry as rim
 * or clean, and Trace walks rim cells into outline polygons. ExpectSameAsLiteral then compares a
 * TWizard's result with this one entry by entry.
 */
#include "masks/LiteralWizard.h"

#include "masks/Wizard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <deque>

namespace {

// Grid states. A cell starts unvisited, becomes queued and then inside during a fill, or becomes
// boundary. Classify later turns boundary cells enclosed, and Trace marks them traced or
// trace-start.
constexpr TColor32 kUnvisited = 0xFF0000FFu;
constexpr TColor32 kQueued = 0xFF000000u;
constexpr TColor32 kInside = 0xFFFFFFFFu;
constexpr TColor32 kBoundary = 0xFFFF0000u;
constexpr TColor32 kEnclosed = 0xFF007F00u;
constexpr TColor32 kTraced = 0xFF00FFFFu;
constexpr TColor32 kTraceStart = 0xFFFFFF00u;

// Trace steps on the grid: N lowers v, S raises v, O raises u and W lowers u.
enum TMove { mv_None, mv_N, mv_O, mv_S, mv_W };

class TLiteral {
public:
    // The one-cell margin gives the neighbours of edge pixels, at -1 or at Width or Height, a real
    // grid cell.
    TLiteral(const Bitmap32& src, TColor32 start, TWizardFillMode mode, int tolerance)
        : FSrc(src), FStart(start), FMode(mode), FTolerance(tolerance),
          FGrid(src.Width() + 2, src.Height() + 2, kUnvisited) {}

    // A colour matches when each compared channel is within FTolerance of the start colour. For
    // example, with tolerance 10 and start red 100, reds from 90 to 110 pass. RGB mode needs all
    // three channels to pass, and any mode not listed compares intensity.
    bool Similar(TColor32 c) const {
        const auto diff = [](int a, int b) { return std::abs(a - b); };
        switch (FMode) {
        case wizfm_RGB:
            return diff(RedOf(c), RedOf(FStart)) <= FTolerance &&
                   diff(GreenOf(c), GreenOf(FStart)) <= FTolerance &&
                   diff(BlueOf(c), BlueOf(FStart)) <= FTolerance;
        case wizfm_R:
            return diff(RedOf(c), RedOf(FStart)) <= FTolerance;
        case wizfm_G:
            return diff(GreenOf(c), GreenOf(FStart)) <= FTolerance;
        case wizfm_B:
            return diff(BlueOf(c), BlueOf(FStart)) <= FTolerance;
        default:
            return diff(TWizard::Intensity(c), TWizard::Intensity(FStart)) <= FTolerance;
        }
    }

    // Grid cell of image pixel (x, y).
    TColor32& Cell(int x, int y) { return FGrid.Row(y + 1)[x + 1]; }

    // Each dequeued cell becomes inside, and all eight of its neighbours are tested. A neighbour
    // off the image or not similar becomes boundary and is appended once, because boundary cells
    // are skipped afterwards. The caller's seed is queued without a similarity test.
    void FloodFill(int px, int py) {
        std::deque<TPoint> queue;
        queue.push_back(TPoint{px, py});
        Cell(px, py) = kQueued;
        while (!queue.empty()) {
            const TPoint q = queue.front();
            queue.pop_front();
            Cell(q.X, q.Y) = kInside;
            for (int y = q.Y - 1; y <= q.Y + 1; ++y) {
                if (y < -1 || y > FSrc.Height())
                    continue;
                for (int x = q.X - 1; x <= q.X + 1; ++x) {
                    TColor32& cell = Cell(x, y);
                    if (cell == kInside || cell == kBoundary)
                        continue;
                    const bool inImage = x >= 0 && y >= 0 && x < FSrc.Width() && y < FSrc.Height();
                    // Margin cells count as boundary, so a region touching the image edge gets
                    // boundary entries at -1 or at Width or Height.
                    if (!inImage || !Similar(FSrc.Pixel(x, y))) {
                        cell = kBoundary;
                        FResult.Rand.push_back(TRandInfo{rndst_None, TPoint{x, y}});
                    } else if (cell == kUnvisited) {
                        queue.push_back(TPoint{x, y});
                        cell = kQueued;
                    }
                }
            }
        }
    }

    // Grid state around grid cell (u, v); off the grid reads as nothing at all.
    TColor32 At(int u, int v) const {
        if (u < 0 || v < 0 || u >= FGrid.Width() || v >= FGrid.Height())
            return 0;
        return FGrid.Pixel(u, v);
    }
    // A boundary cell, whether still untouched or already on a traced outline.
    bool B(int u, int v) const {
        const TColor32 s = At(u, v);
        return s == kBoundary || s == kTraced || s == kTraceStart;
    }
    // An area cell: filled inside, or a boundary cell that Classify found enclosed.
    bool A(int u, int v) const {
        const TColor32 s = At(u, v);
        return s == kInside || s == kEnclosed;
    }

    // Walks the boundary list from its end. An entry with an unvisited neighbour, or a neighbour
    // off the grid, becomes rndst_Rand; otherwise it becomes rndst_Clean and its cell turns
    // enclosed. Only unvisited neighbours are tested, so marking cells enclosed cannot change
    // later entries' classes.
    void Classify() {
        for (auto it = FResult.Rand.rbegin(); it != FResult.Rand.rend(); ++it) {
            const int u = it->Point.X + 1;
            const int v = it->Point.Y + 1;
            bool unvisited = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nu = u + dx;
                    const int nv = v + dy;
                    const bool off =
                        nu < 0 || nv < 0 || nu >= FGrid.Width() || nv >= FGrid.Height();
                    if ((dx != 0 || dy != 0) && (off || FGrid.Pixel(nu, nv) == kUnvisited))
                        unvisited = true;
                }
            if (unvisited) {
                it->Status = rndst_Rand;
            } else {
                it->Status = rndst_Clean;
                FGrid.SetPixel(u, v, kEnclosed);
            }
        }
    }

    // Picks the next step from cell (u, v). The first six rules depend on the previous move, and
    // the last five apply to any previous move. Each rule steps onto a boundary cell that has area
    // on a given side; for example, after mv_N, a boundary cell to the east with area below it
    // gives mv_O. The first rule that matches wins, so the order of the rules settles ties.
    TMove Choose(int u, int v, TMove prev) const {
        if (prev == mv_N && B(u + 1, v) && A(u + 1, v + 1))
            return mv_O;
        if (prev == mv_O && B(u, v + 1) && A(u - 1, v + 1))
            return mv_S;
        if (prev == mv_W && B(u, v - 1) && A(u + 1, v - 1))
            return mv_N;
        if (prev == mv_S && B(u - 1, v) && A(u - 1, v - 1))
            return mv_W;
        if (prev == mv_S && B(u, v + 1) && A(u - 1, v))
            return mv_S;
        if (prev == mv_W && B(u - 1, v) && A(u, v - 1))
            return mv_W;
        if (B(u + 1, v) && (A(u, v + 1) || A(u + 1, v + 1)))
            return mv_O;
        if (B(u, v - 1) && A(u + 1, v))
            return mv_N;
        if (B(u, v + 1) && (A(u - 1, v + 1) || A(u - 1, v)))
            return mv_S;
        if (B(u - 1, v) && (A(u - 1, v - 1) || A(u, v - 1)))
            return mv_W;
        if (B(u, v - 1) && (A(u + 1, v - 1) || A(u, v - 1)))
            return mv_N;
        return mv_None;
    }

    // The grid offset of 1 maps cell (u, v) to the image point (u - 0.5, v - 0.5); for example,
    // cell (1, 1), which is pixel (0, 0), gives the vertex (0.5, 0.5). A vertex equal to the last
    // one is dropped.
    static void AddVertex(TArrayOfFloatPoint& poly, int u, int v) {
        const TFloatPoint p{float(u) - 0.5f, float(v) - 0.5f};
        if (poly.empty() || !(poly.back() == p))
            poly.push_back(p);
    }

    // Starts an outline at each rim entry, in list order, whose cell is not yet traced. The walk
    // follows Choose until it returns to the start cell, hits a dead end or reaches the step
    // limit. The start cell is the first vertex, and further vertices come only where the
    // direction changes.
    void Trace() {
        for (const TRandInfo& info : FResult.Rand) {
            if (info.Status != rndst_Rand)
                continue;
            const int au = info.Point.X + 1;
            const int av = info.Point.Y + 1;
            const TColor32 s = FGrid.Pixel(au, av);
            if (s == kTraced || s == kTraceStart)
                continue;
            // Skips a start cell that has boundary both left and right plus above or below, or
            // both above and below plus left or right.
            if ((B(au + 1, av) && B(au - 1, av) && (B(au, av - 1) || B(au, av + 1))) ||
                (B(au, av - 1) && B(au, av + 1) && (B(au - 1, av) || B(au + 1, av))))
                continue;
            FGrid.SetPixel(au, av, kTraceStart);
            TArrayOfFloatPoint poly{TFloatPoint{float(au) - 0.5f, float(av) - 0.5f}};
            int u = au;
            int v = av;
            TMove prev = mv_None;
            // The limit of boundary count plus 10 ends a walk that never comes back to its start.
            for (std::size_t step = 0; step < FResult.Rand.size() + 10; ++step) {
                const TMove move = Choose(u, v, prev);
                // A dead end closes the outline with the current cell as its last vertex.
                if (move == mv_None) {
                    AddVertex(poly, u, v);
                    break;
                }
                // Only turns add vertices, so a straight run of cells adds nothing between its
                // ends.
                if (prev != mv_None && move != prev)
                    AddVertex(poly, u, v);
                u += move == mv_O ? 1 : move == mv_W ? -1 : 0;
                v += move == mv_S ? 1 : move == mv_N ? -1 : 0;
                FGrid.SetPixel(u, v, kTraced);
                prev = move;
                if (u == au && v == av)
                    break;
            }
            // Arriving back at the start overwrote it with the traced state, so the trace-start
            // state is written again.
            FGrid.SetPixel(au, av, kTraceStart);
            FResult.Outlines.push_back(std::move(poly));
        }
    }

    // Row order sorts by y and then by x, while Found keeps the order in which the fills met the
    // cells. FResult is moved out, so each TLiteral yields one result.
    TLiteralWizardResult Finish(TBoundaryOrder order) {
        if (order == TBoundaryOrder::Rows)
            std::sort(FResult.Rand.begin(), FResult.Rand.end(),
                      [](const TRandInfo& a, const TRandInfo& b) {
                          return a.Point.Y != b.Point.Y ? a.Point.Y < b.Point.Y
                                                        : a.Point.X < b.Point.X;
                      });
        Classify();
        Trace();
        return std::move(FResult);
    }

private:
    const Bitmap32& FSrc;
    TColor32 FStart;
    TWizardFillMode FMode;
    int FTolerance;
    Bitmap32 FGrid;
    TLiteralWizardResult FResult;
};

// Clamps to 0 through size - 1 and rounds in between. For example, with size 5, 2.6 gives
// Round(2.6), 7 gives 4, and any negative or NaN value gives 0.
int Nearest(float v, int size) {
    if (!(v > 0.0f))
        return 0;
    if (v >= float(size - 1))
        return size - 1;
    return Round(v);
}

// The point (x, y) against the polygon by the even-odd rule.
bool InsideEvenOdd(const TArrayOfFloatPoint& poly, int x, int y) {
    bool inside = false;
    // Crossing test: j trails i around the polygon, and each edge that straddles row y with its
    // crossing to the right of x toggles the result. Callers pass at least three points.
    for (std::size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
        const TFloatPoint& a = poly[i];
        const TFloatPoint& b = poly[j];
        if ((a.Y > float(y)) != (b.Y > float(y)) &&
            double(x) < double(b.X - a.X) * (double(y) - a.Y) / double(b.Y - a.Y) + a.X)
            inside = !inside;
    }
    return inside;
}

} // namespace

// An empty image gives an empty result. Otherwise the seed pixel's own colour is the start colour,
// so the seed always matches its own test.
TLiteralWizardResult LiteralWand(const Bitmap32& src, TFloatPoint start, TWizardFillMode mode,
                                 int tolerance, TBoundaryOrder order) {
    if (src.Empty())
        return {};
    const int x = Nearest(start.X, src.Width());
    const int y = Nearest(start.Y, src.Height());
    TLiteral literal(src, src.Pixel(x, y), mode, tolerance);
    literal.FloodFill(x, y);
    return literal.Finish(order);
}

// Scans the part of scanRect that lies inside the image, row by row, and starts a fill at each
// unvisited similar pixel. With a search area, only pixels inside it by the even-odd rule can
// start a fill. All fills share one grid and one boundary list.
TLiteralWizardResult LiteralSameColour(const Bitmap32& src, TColor32 startColor,
                                       TWizardFillMode mode, int tolerance, const TRect& scanRect,
                                       const TArrayOfFloatPoint* searchArea, TBoundaryOrder order) {
    TLiteral literal(src, startColor, mode, tolerance);
    const TRect scan = IntersectRect(scanRect, src.BoundsRect());
    // Fewer than three corners enclose nothing.
    if (searchArea && searchArea->size() < 3)
        return literal.Finish(order);
    for (int y = scan.Top; y < scan.Bottom; ++y)
        for (int x = scan.Left; x < scan.Right; ++x) {
            if (searchArea && !InsideEvenOdd(*searchArea, x, y))
                continue;
            // Cells already filled or recorded as boundary are skipped, so each region is filled
            // only once.
            if (literal.Cell(x, y) == kUnvisited && literal.Similar(src.Pixel(x, y)))
                literal.FloodFill(x, y);
        }
    return literal.Finish(order);
}

// Fatal assertions stop at the first mismatch. Counts are checked before contents, and each
// boundary entry's point is checked before its class.
void ExpectSameAsLiteral(const TWizard& fast, const TLiteralWizardResult& literal,
                         const std::string& what) {
    ASSERT_EQ(fast.MaskUmriss().size(), literal.Outlines.size()) << what;
    for (std::size_t i = 0; i < literal.Outlines.size(); ++i)
        ASSERT_EQ(fast.MaskUmriss()[i], literal.Outlines[i]) << what << " outline " << i;
    ASSERT_EQ(fast.Rand().size(), literal.Rand.size()) << what;
    for (std::size_t i = 0; i < literal.Rand.size(); ++i) {
        ASSERT_EQ(fast.Rand()[i].Point, literal.Rand[i].Point) << what << " boundary " << i;
        ASSERT_EQ(fast.Rand()[i].Status, literal.Rand[i].Status) << what << " boundary " << i;
    }
}
