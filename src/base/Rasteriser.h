#pragma once

#include "base/Bitmap32.h"
#include "base/FloatPoint.h"
#include "base/TiledPath.h"

#include <QImage>
#include <QPainter>

#include <cstdint>
#include <memory>
#include <vector>

// Anti-aliased polygon drawing onto a Bitmap32. The one adapter over Qt's raster engine: it paints
// through a non-owning QImage view of the bitmap's pixels, so nothing is copied. Fills and
// strokes get exact-area coverage (a pixel is the unit square [x, x+1) x [y, y+1); its coverage
// is the share of that square the shape covers). Thin strokes are turned into outline polygons
// first and filled, so a 1-pixel line gets exact-area coverage as well.
//
// Blending: every byte of a touched pixel, alpha included, moves from its old value toward the
// byte of the colour (premultiplied by the colour's alpha) by the coverage. On opaque bitmaps
// this is ordinary source-over; on a raster whose colour bytes are the same everywhere (the mask
// raster, green in every pixel) an opaque colour of those bytes blends the alpha alone:
// alpha' = alpha + (255 - alpha) x coverage.
//
// Threading: one TRasteriser per bitmap and thread; painting different bitmaps, or disjoint row
// bands of one bitmap, from several threads is safe.

enum class TFillRule { frEvenOdd, frNonZero };
enum class TLineCap { lcButt, lcRound, lcSquare };
enum class TLineJoin { ljMiter, ljRound, ljBevel };

struct TStrokeStyle {
    double Width = 1.0;
    TLineCap Cap = TLineCap::lcButt;
    TLineJoin Join = TLineJoin::ljMiter;
    // Miter joins longer than MiterLimit x Width are bevelled.
    double MiterLimit = 4.0;
};

// 16.16 fixed-point coordinates, the exchange form of brush outlines.
struct TFixedPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    constexpr bool operator==(const TFixedPoint&) const = default;
};
using TArrayOfFixedPoint = std::vector<TFixedPoint>;

// ×65536, rounded (half to even), limited to the 32-bit range.
TFixedPoint FixedPoint(const TFloatPoint& p);
TFloatPoint FloatPointOf(const TFixedPoint& p);
TArrayOfFixedPoint FixedPolygon(const TArrayOfFloatPoint& poly);
TArrayOfFloatPoint FloatPolygon(const TArrayOfFixedPoint& poly);

class TRasteriser {
public:
    // Paints onto target, which must keep its size while this object lives. An empty bitmap
    // makes every call a no-op.
    explicit TRasteriser(Bitmap32& target);
    // Paints only rows [rowBegin, rowEnd) of target, in the bitmap's own coordinates: several
    // threads can each paint one band of the same bitmap.
    TRasteriser(Bitmap32& target, int rowBegin, int rowEnd);
    ~TRasteriser();
    TRasteriser(const TRasteriser&) = delete;
    TRasteriser& operator=(const TRasteriser&) = delete;

    // Restricts painting to r (within the bitmap); pixels outside are never touched.
    void SetClipRect(const TRect& r);

    // Polygons with a non-finite coordinate or fewer than three points are skipped.
    void FillPolygon(const TArrayOfFloatPoint& poly, TColor32 color, TFillRule rule);
    void FillPolygons(const TArrayOfArrayOfFloatPoint& polys, TColor32 color, TFillRule rule);
    // The closed outline of every polygon (the edge from the last point to the first included).
    void StrokePolygons(const TArrayOfArrayOfFloatPoint& polys, TColor32 color,
                        const TStrokeStyle& style = {});
    // Paints paths tile by tile within the painted rows (and within a clip rect set before);
    // pixels come out as from one fill of the whole path. For polygon sets of thousands of
    // pieces prepared once by PolygonTiles / OutlineTiles and painted by several bands.
    void FillTiles(const TTiledPath& paths, TColor32 color);
    // An open polyline: no edge from the last point back to the first.
    void StrokePolyline(const TArrayOfFloatPoint& line, TColor32 color,
                        const TStrokeStyle& style = {});

private:
    TRect FBounds; // the painted rows in bitmap coordinates
    QImage FImage;
    std::unique_ptr<QPainter> FPainter;
};

// The fill (FillPolygons) and the closed outlines (StrokePolygons) of polys as tiles over a
// width x height raster.
TTiledPath PolygonTiles(const TArrayOfArrayOfFloatPoint& polys, TFillRule rule, int width,
                        int height);
TTiledPath OutlineTiles(const TArrayOfArrayOfFloatPoint& polys, const TStrokeStyle& style,
                        int width, int height);

// The outline of a thick line along `line` (the thick-line outliner): the polygons whose
// non-zero fill is the stroke. closed joins the last point to the first with a join instead of
// two end caps. Round caps and joins are flattened to within 1/8 pixel.
TArrayOfArrayOfFloatPoint OutlineThickLine(const TArrayOfFloatPoint& line, bool closed,
                                           const TStrokeStyle& style);
