/*
 * Draws the edges of the mesh in TNetzData in the depth colours, one pixel wide, and repaints the
 * old and new area on every change. SetNetzData and NetzChanged both go through Changed, which
 * keeps the area it last reported in FShown, since the data can no longer tell where the mesh was.
 * Extent and Paint both leave out triangles that have a non-finite corner.
 */
#include "layers/LayerNetz.h"

#include "model/SpacePoint.h"
#include "views/Topomap.h"

#include <QLineF>

#include <cmath>
#include <vector>

namespace {

bool Finite(const TSpacePoint& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

} // namespace

void TLayerNetz::SetNetzData(const TNetzData* value) {
    FNetzData = value;
    Changed();
}

void TLayerNetz::NetzChanged() {
    Changed();
}

void TLayerNetz::Changed() {
    const std::optional<TLayerArea> now = Extent();
    Invalidate(FShown);
    Invalidate(now);
    FShown = now;
}

std::optional<TLayerArea> TLayerNetz::Extent() const {
    if (!FNetzData)
        return std::nullopt;
    TBounds bounds;
    for (const TTriangleRec& t : FNetzData->Triangles())
        if (Finite(t.Triangle[0]) && Finite(t.Triangle[1]) && Finite(t.Triangle[2]))
            bounds = Unite(bounds, BoundsOf(t.Triangle));
    if (!bounds)
        return std::nullopt;
    return TLayerArea{*bounds, QMarginsF(2, 2, 2, 2)};
}

void TLayerNetz::Paint(QPainter& painter, const TViewport& viewport, const QRectF& widgetArea) {
    if (!Visible() || !FNetzData)
        return;
    // Widened by the same 2-pixel room that Extent adds, so an edge lying just outside the area
    // still gets drawn.
    const QRectF room = widgetArea.adjusted(-2, -2, 2, 2);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // In triangle order, so that an edge two triangles share shows the later one's colour; runs
    // of one colour go to the painter together.
    std::vector<QLineF> run;
    // -1 is never a clamped depth, so the first edge always starts a run.
    int runDepth = -1;
    const auto flush = [&] {
        if (run.empty())
            return;
        painter.setPen(QPen(QColor::fromRgba(LevelColor(runDepth)), 1));
        painter.drawLines(run.data(), int(run.size()));
        run.clear();
    };
    for (const TTriangleRec& t : FNetzData->Triangles()) {
        // A triangle with a corner that is not a number is left out.
        if (!Finite(t.Triangle[0]) || !Finite(t.Triangle[1]) || !Finite(t.Triangle[2]))
            continue;
        for (int i = 0; i < 3; ++i) {
            const TSpacePoint& a = t.Triangle[std::size_t(i)];
            const TSpacePoint& b = t.Triangle[std::size_t((i + 1) % 3)];
            const QLineF line(viewport.ToWidget(QPointF(a.X, a.Y)),
                              viewport.ToWidget(QPointF(b.X, b.Y)));
            // Only the edge's bounding box is tested, and edges whose box misses room are skipped.
            const QRectF box = QRectF(line.p1(), line.p2()).normalized();
            if (box.right() < room.left() || box.left() > room.right() ||
                box.bottom() < room.top() || box.top() > room.bottom())
                continue;
            // The colour comes from the edge's start corner, rounded and clamped to 0..255; edge
            // depths 10, 10, 12 in a row make two drawLines calls.
            const int depth = std::clamp(RoundDepth(a.Z), 0, 255);
            if (depth != runDepth) {
                flush();
                runDepth = depth;
            }
            run.push_back(line);
        }
    }
    // The last run is still pending after the loop.
    flush();
    painter.restore();
}
