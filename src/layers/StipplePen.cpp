/*
 * Turns cyclic per-pixel colour patterns into dashed polylines, drawn one batch per colour. The
 * constructor compresses the pattern into runs, each with a colour index and its end position
 * within the period. Polyline walks the edges and carries a dash counter from edge to edge.
 * Segment clips each edge and cuts the visible part at run boundaries into per-colour line lists.
 * Flush draws each list with one drawLines call and empties it, and several Polyline calls may
 * come before one Flush.
 */
#include "layers/StipplePen.h"

#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// Expands (count, colour) pairs in order; for example, {{4, A}, {4, B}} gives eight entries.
std::vector<TColor32> Repeat(std::initializer_list<std::pair<int, TColor32>> runs) {
    std::vector<TColor32> colours;
    for (const auto& [count, colour] : runs)
        colours.insert(colours.end(), std::size_t(count), colour);
    return colours;
}

// The part [t0, t1] of the segment a + t (b - a), 0 <= t <= 1, inside clip (Liang-Barsky);
// false when none of it is.
bool ClipSegment(QPointF a, QPointF b, const QRectF& clip, double& t0, double& t1) {
    // Each of the four rectangle sides gives a condition p * t <= q. A negative p raises t0
    // (entering) and a positive p lowers t1 (leaving). A zero p means the segment is parallel to
    // that side, and it lies wholly outside when q < 0.
    t0 = 0;
    t1 = 1;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - clip.left(), clip.right() - a.x(), a.y() - clip.top(),
                         clip.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return false;
    }
    return true;
}

} // namespace

std::vector<TColor32> TStipplePen::Colours(TGridStipplePattern pattern) {
    switch (pattern) {
    case gstpat_Linie:
        return Repeat({{4, 0xFFFFFFFFu}, {4, 0xFFFF00FFu}, {4, 0xFF000000u}});
    case gstpat_Ebene:
        return Repeat({{4, 0xFFFFFF00u}, {4, 0xFF000000u}});
    case gstpat_EbAna:
        return Repeat({{10, 0xFFFFFF00u}, {10, 0xFF000000u}});
    case gstpat_Maske:
        return Repeat({{4, 0xFFFFFFFFu}, {4, 0xFF00FF00u}, {4, 0xFF000000u}});
    case gstpat_Bereich:
        return Repeat({{6, 0xFFFF0000u}, {6, 0xFFFFFF00u}});
    }
    // An unknown pattern becomes one black pixel, period 1.
    return {0xFF000000u};
}

TStipplePen::TStipplePen(TGridStipplePattern pattern) {
    const std::vector<TColor32> pixels = Colours(pattern);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Equal neighbours extend the last run by one pixel. For example, gstpat_Ebene (4 yellow,
        // 4 black) becomes runs {0, 4} and {1, 8} with period 8.
        if (i > 0 && pixels[i] == pixels[i - 1]) {
            FRuns.back().End += 1;
            continue;
        }
        // Colour indices are shared, so a colour that appears in two runs, such as black in
        // gstpat_Linie, gets one dash list.
        const auto known = std::find(FColours.begin(), FColours.end(), pixels[i]);
        const int colour = int(known - FColours.begin());
        if (known == FColours.end())
            FColours.push_back(pixels[i]);
        FRuns.push_back(TRun{colour, double(i + 1)});
    }
    FPeriod = double(pixels.size());
    FDashes.resize(FColours.size());
}

void TStipplePen::Segment(QPointF a, QPointF b, double counter, const QRectF& clip) {
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    double t0 = 0;
    double t1 = 0;
    // A zero-length or fully clipped segment collects nothing, but Polyline still advances the
    // counter past it.
    if (length <= 0 || !ClipSegment(a, b, clip, t0, t1))
        return;
    const QPointF direction = (b - a) / length;
    double s = t0 * length;
    const double end = t1 * length;
    while (s < end) {
        // phase is the position of s within the pattern, and upper_bound finds the run whose End
        // is the first one beyond it. For example, with gstpat_Ebene, counter 6 and s 0 give phase
        // 6, so the dash is black and runs 2 pixels to the end of that run at 8.
        const double phase = std::fmod(counter + s, FPeriod);
        const auto run = std::upper_bound(FRuns.begin(), FRuns.end(), phase,
                                          [](double v, const TRun& r) { return v < r.End; });
        // If no run ends beyond phase, the first run's colour is used up to the period's end.
        const TRun& r = run == FRuns.end() ? FRuns.front() : *run;
        const double runEnd = run == FRuns.end() ? FPeriod : r.End;
        // The tiny minimum step keeps the loop advancing even if rounding leaves phase at a run's
        // end.
        const double e = std::min(end, s + std::max(runEnd - phase, 1e-9));
        FDashes[std::size_t(r.Colour)].push_back(QLineF(a + direction * s, a + direction * e));
        s = e;
    }
}

void TStipplePen::Polyline(const QPointF* points, std::size_t count, bool closed,
                           const QRectF& clip) {
    if (count < 2)
        return;
    // A little room round the clip rectangle for the pen's own width.
    const QRectF room = clip.adjusted(-2, -2, 2, 2);
    double counter = 0;
    const std::size_t edges = closed ? count : count - 1;
    for (std::size_t i = 0; i < edges; ++i) {
        const QPointF a = points[i];
        // For a closed polyline, the modulo makes the last edge run from the final point back to
        // point 0.
        const QPointF b = points[(i + 1) % count];
        // A skipped edge also leaves the counter unchanged.
        if (!std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
            !std::isfinite(b.y()))
            continue;
        Segment(a, b, counter, room);
        // The counter advances by the full edge length, including any clipped parts, and is kept
        // within one period.
        counter = std::fmod(counter + std::hypot(b.x() - a.x(), b.y() - a.y()), FPeriod);
    }
}

void TStipplePen::Flush(QPainter& painter) {
    painter.save();
    // With anti-aliasing off, the 1-pixel dashes land on whole pixels, and the colours do not
    // blend into each other.
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (std::size_t i = 0; i < FColours.size(); ++i) {
        if (FDashes[i].empty())
            continue;
        painter.setPen(QPen(QColor::fromRgba(FColours[i]), 1, Qt::SolidLine, Qt::FlatCap));
        painter.drawLines(FDashes[i].data(), int(FDashes[i].size()));
        // Clearing the list means the next batch starts empty; the colour slots themselves stay.
        FDashes[i].clear();
    }
    painter.restore();
}
