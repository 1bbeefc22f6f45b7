/*
 * Draws polygon sets anti-aliased onto a row band of a Bitmap32 through a QPainter on a QImage
 * view of its pixels, converts between float and 16.16 fixed coordinates, and turns thick lines
 * into outline polygons. Each drawing method builds a QPainterPath, with PolygonsPath for fills
 * and OutlinesPath or one open subpath for strokes, turns strokes into their outline with
 * QPainterPathStroker, and fills the result with no pen. When the bitmap or band is empty FPainter
 * stays null and each method returns at once. FillTiles paints paths cut into tiles beforehand,
 * visiting only tiles that meet the clip.
 */
#include "base/Rasteriser.h"

#include <QPainterPath>
#include <QPainterPathStroker>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// One NaN or infinite coordinate rejects its whole polygon; the other polygons of the set are
// still drawn.
bool IsFinite(const TArrayOfFloatPoint& poly) {
    for (const TFloatPoint& p : poly)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y))
            return false;
    return true;
}

// Adds poly as one subpath; false when it cannot be drawn.
bool AddSubpath(QPainterPath& path, const TArrayOfFloatPoint& poly, bool closed,
                std::size_t minPoints) {
    // minPoints is 3 for fills and 2 for outlines and polylines; a rejected polygon adds nothing
    // to path.
    if (poly.size() < minPoints || !IsFinite(poly))
        return false;
    path.moveTo(poly[0].X, poly[0].Y);
    for (std::size_t i = 1; i < poly.size(); ++i)
        path.lineTo(poly[i].X, poly[i].Y);
    if (closed)
        path.closeSubpath();
    return true;
}

Qt::PenCapStyle QtCap(TLineCap cap) {
    switch (cap) {
    case TLineCap::lcButt:
        return Qt::FlatCap;
    case TLineCap::lcRound:
        return Qt::RoundCap;
    case TLineCap::lcSquare:
        return Qt::SquareCap;
    }
    // Reached only for a value outside the enum; it then falls back to a flat cap.
    return Qt::FlatCap;
}

Qt::PenJoinStyle QtJoin(TLineJoin join) {
    switch (join) {
    case TLineJoin::ljMiter:
        return Qt::MiterJoin;
    case TLineJoin::ljRound:
        return Qt::RoundJoin;
    case TLineJoin::ljBevel:
        return Qt::BevelJoin;
    }
    return Qt::MiterJoin;
}

QPainterPath Stroke(const QPainterPath& path, const TStrokeStyle& style) {
    QPainterPathStroker stroker;
    stroker.setWidth(style.Width);
    stroker.setCapStyle(QtCap(style.Cap));
    stroker.setJoinStyle(QtJoin(style.Join));
    stroker.setMiterLimit(style.MiterLimit);
    return stroker.createStroke(path);
}

std::int32_t ToFixed(float v) {
    // 1.5 gives 98304; 0.00001 gives 0.655, which rounds to 1.
    const double scaled = std::nearbyint(double(v) * 65536.0);
    // Written as !(scaled > min) so that NaN, which compares false, also ends at the minimum, as
    // does anything at or below it.
    if (!(scaled > double(std::numeric_limits<std::int32_t>::min())))
        return std::numeric_limits<std::int32_t>::min();
    if (scaled >= double(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return std::int32_t(scaled);
}

QPainterPath PolygonsPath(const TArrayOfArrayOfFloatPoint& polys, TFillRule rule) {
    QPainterPath path;
    // Even-odd maps to Qt's OddEvenFill and non-zero to WindingFill.
    path.setFillRule(rule == TFillRule::frEvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
    bool any = false;
    for (const TArrayOfFloatPoint& poly : polys)
        any |= AddSubpath(path, poly, true, 3);
    // An empty path tells the callers there is nothing to paint.
    return any ? path : QPainterPath();
}

// Two-point polygons have an outline (a line there and back) but no fill.
QPainterPath OutlinesPath(const TArrayOfArrayOfFloatPoint& polys) {
    QPainterPath path;
    bool any = false;
    for (const TArrayOfFloatPoint& poly : polys)
        any |= AddSubpath(path, poly, true, 2);
    return any ? path : QPainterPath();
}

// Round caps and joins come out of the stroker as curves; they are flattened at this
// magnification so the flattening error (half a unit) stays at 1/8 pixel.
constexpr double kFlattenScale = 4.0;

} // namespace

TFixedPoint FixedPoint(const TFloatPoint& p) {
    return TFixedPoint{ToFixed(p.X), ToFixed(p.Y)};
}

TFloatPoint FloatPointOf(const TFixedPoint& p) {
    // 98304 gives 1.5; the division is done in double before narrowing to float.
    return TFloatPoint{float(double(p.X) / 65536.0), float(double(p.Y) / 65536.0)};
}

TArrayOfFixedPoint FixedPolygon(const TArrayOfFloatPoint& poly) {
    TArrayOfFixedPoint r;
    r.reserve(poly.size());
    for (const TFloatPoint& p : poly)
        r.push_back(FixedPoint(p));
    return r;
}

TArrayOfFloatPoint FloatPolygon(const TArrayOfFixedPoint& poly) {
    TArrayOfFloatPoint r;
    r.reserve(poly.size());
    for (const TFixedPoint& p : poly)
        r.push_back(FloatPointOf(p));
    return r;
}

// Paints every row from 0 to the bitmap height.
TRasteriser::TRasteriser(Bitmap32& target) : TRasteriser(target, 0, target.Height()) {}

TRasteriser::TRasteriser(Bitmap32& target, int rowBegin, int rowEnd) {
    // Rows -5 to 10 on a bitmap 8 rows high become 0 to 8; an empty or inverted band returns
    // before FPainter is created, so every method then does nothing.
    rowBegin = std::max(rowBegin, 0);
    rowEnd = std::min(rowEnd, target.Height());
    if (target.Empty() || rowEnd <= rowBegin)
        return;
    // FBounds holds the band in bitmap coordinates; the view below starts at the band's first row
    // and is only the band tall, so this painter cannot reach another band's rows.
    FBounds = TRect{0, rowBegin, target.Width(), rowEnd};
    // The premultiplied view gives the byte-wise blend described in the header; our pixels are
    // straight ARGB, which is what that blend needs for opaque targets and single-colour rasters.
    FImage =
        QImage(reinterpret_cast<uchar*>(target.Row(rowBegin)), target.Width(), rowEnd - rowBegin,
               qsizetype(target.Width()) * 4, QImage::Format_ARGB32_Premultiplied);
    // Antialiasing gives the coverage blending; with NoPen, fillPath fills only, and strokes
    // arrive as outlines filled the same way.
    FPainter = std::make_unique<QPainter>(&FImage);
    FPainter->setRenderHint(QPainter::Antialiasing, true);
    FPainter->setPen(Qt::NoPen);
    // Painter coordinates become bitmap coordinates: y = rowBegin lands on the view's first row,
    // so callers, FBounds and clip rects share one system.
    FPainter->translate(0, -rowBegin);
}

TRasteriser::~TRasteriser() {
    // Ends painting on the view; FPainter is declared after FImage, so it is destroyed before the
    // view.
    if (FPainter)
        FPainter->end();
}

void TRasteriser::SetClipRect(const TRect& r) {
    if (!FPainter)
        return;
    // A rect outside the band intersects to (0,0,0,0), an empty clip, so nothing is painted until
    // another clip is set.
    const TRect c = IntersectRect(r, FBounds);
    FPainter->setClipRect(QRect(c.Left, c.Top, std::max(c.Width(), 0), std::max(c.Height(), 0)));
}

void TRasteriser::FillPolygon(const TArrayOfFloatPoint& poly, TColor32 color, TFillRule rule) {
    // Copies poly into a one-element set so single and multiple fills share one path builder.
    FillPolygons(TArrayOfArrayOfFloatPoint{poly}, color, rule);
}

void TRasteriser::FillPolygons(const TArrayOfArrayOfFloatPoint& polys, TColor32 color,
                               TFillRule rule) {
    if (!FPainter)
        return;
    const QPainterPath path = PolygonsPath(polys, rule);
    // With no drawable polygon the path is empty and no pixel is touched.
    if (!path.isEmpty())
        FPainter->fillPath(path, QColor::fromRgba(color));
}

void TRasteriser::StrokePolygons(const TArrayOfArrayOfFloatPoint& polys, TColor32 color,
                                 const TStrokeStyle& style) {
    if (!FPainter)
        return;
    const QPainterPath path = OutlinesPath(polys);
    if (!path.isEmpty())
        FPainter->fillPath(Stroke(path, style), QColor::fromRgba(color));
}

void TRasteriser::FillTiles(const TTiledPath& paths, TColor32 color) {
    if (!FPainter)
        return;
    const QRect bounds(FBounds.Left, FBounds.Top, FBounds.Width(), FBounds.Height());
    // With a clip set, only its bounding rect within the band is walked; otherwise the whole band.
    const QRect clip = FPainter->hasClipping()
                           ? FPainter->clipBoundingRect().toAlignedRect().intersected(bounds)
                           : bounds;
    if (clip.isEmpty())
        return;
    const QColor qcolor = QColor::fromRgba(color);
    const int rows = paths.TileSize(), columns = paths.TileSize();
    // QRect's right and bottom are inclusive: tile size 256 and clip rows 100 to 599 give tile
    // rows 0 to 2, capped at the last tile row of paths.
    const int lastRow = std::min(clip.bottom() / rows, paths.TileRows() - 1);
    const int lastColumn = std::min(clip.right() / columns, paths.TileColumns() - 1);
    // save and restore bring back the caller's clip, which the per-tile clips below replace.
    FPainter->save();
    for (int r = clip.top() / rows; r <= lastRow; ++r)
        for (int c = clip.left() / columns; c <= lastColumn; ++c) {
            const QPainterPath tile = paths.Tile(c, r);
            if (tile.isEmpty())
                continue;
            // Clipping to the tile's square, intersected with the outer clip, keeps each tile's
            // fill inside its square and inside the caller's clip.
            FPainter->setClipRect(QRect(c * columns, r * rows, columns, rows).intersected(clip));
            FPainter->fillPath(tile, qcolor);
        }
    FPainter->restore();
}

void TRasteriser::StrokePolyline(const TArrayOfFloatPoint& line, TColor32 color,
                                 const TStrokeStyle& style) {
    if (!FPainter)
        return;
    QPainterPath path;
    // The subpath stays open, so there is no closing edge; fewer than two points or a non-finite
    // one draw nothing.
    if (AddSubpath(path, line, false, 2))
        FPainter->fillPath(Stroke(path, style), QColor::fromRgba(color));
}

TTiledPath PolygonTiles(const TArrayOfArrayOfFloatPoint& polys, TFillRule rule, int width,
                        int height) {
    return TTiledPath(PolygonsPath(polys, rule), width, height);
}

TTiledPath OutlineTiles(const TArrayOfArrayOfFloatPoint& polys, const TStrokeStyle& style,
                        int width, int height) {
    const QPainterPath path = OutlinesPath(polys);
    // The stroker is applied only to a non-empty outline path; an empty set gives a tiled empty
    // path.
    return TTiledPath(path.isEmpty() ? path : Stroke(path, style), width, height);
}

TArrayOfArrayOfFloatPoint OutlineThickLine(const TArrayOfFloatPoint& line, bool closed,
                                           const TStrokeStyle& style) {
    TArrayOfArrayOfFloatPoint result;
    QPainterPath path;
    // A width of zero, below zero or NaN gives no outline; the negated comparison also catches
    // NaN.
    if (!AddSubpath(path, line, closed, 2) || !(style.Width > 0.0))
        return result;
    const QList<QPolygonF> parts =
        Stroke(path, style).toSubpathPolygons(QTransform::fromScale(kFlattenScale, kFlattenScale));
    for (const QPolygonF& part : parts) {
        TArrayOfFloatPoint poly;
        poly.reserve(std::size_t(part.size()));
        for (const QPointF& q : part)
            poly.push_back(TFloatPoint{float(q.x() / kFlattenScale), float(q.y() / kFlattenScale)});
        // Our polygons close implicitly.
        while (poly.size() > 1 && poly.back() == poly.front())
            poly.pop_back();
        // Parts left with fewer than three points after dropping closing duplicates enclose no
        // area and are skipped.
        if (poly.size() >= 3)
            result.push_back(std::move(poly));
    }
    return result;
}
