/*
 * Copies the path's elements, cuts them into subpaths at each move-to, and keeps each subpath's
 * bounding box unless it reaches no pixel of the raster. The constructor then doubles the tile
 * size from kMinTileSize until the element copies stay within bounds, and files each subpath's
 * index under every tile its box reaches. Tile rebuilds one tile's path from those indices alone.
 * TileRange is used for all three steps, so the filtering, the size choice and the filing always
 * agree on which tiles a subpath reaches.
 */
#include "base/TiledPath.h"

#include <algorithm>
#include <cmath>

namespace {

// The tiles [first, last] that pixels [low, high] (one pixel of margin added) fall in, within
// [0, extent); false when none does. A subpath too many in a tile changes nothing.
bool TileRange(double low, double high, int extent, int tileSize, int& first, int& last) {
    // Flooring and then widening by one pixel gives each side one pixel of margin. For example,
    // with tileSize 64, low 63.4 and high 64.2 become 62 and 65, so tiles 0 and 1 are both
    // reached.
    low = std::floor(low) - 1.0;
    high = std::floor(high) + 1.0;
    // The range is tested against pixels 0 to extent - 1. For example, with extent 100, a box
    // starting at 100 or later reaches nothing.
    if (high < 0.0 || low > double(extent - 1))
        return false;
    first = int(std::max(low, 0.0)) / tileSize;
    last = int(std::min(high, double(extent - 1))) / tileSize;
    return true;
}

} // namespace

TTiledPath::TTiledPath(const QPainterPath& path, int width, int height)
    : FFillRule(path.fillRule()) {
    // With no raster there are no tiles, so Tile returns only an empty path.
    if (width <= 0 || height <= 0)
        return;
    const int count = path.elementCount();
    FElements.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i)
        FElements.push_back(path.elementAt(i));
    std::size_t begin = 0;
    while (begin < FElements.size()) {
        // A subpath runs from its first element up to, but not including, the next move-to
        // element.
        std::size_t end = begin + 1;
        while (end < FElements.size() && !FElements[end].isMoveTo())
            ++end;
        TSubpath sub{begin,
                     end,
                     FElements[begin].x,
                     FElements[begin].y,
                     FElements[begin].x,
                     FElements[begin].y};
        for (std::size_t i = begin; i < end; ++i) {
            sub.Left = std::min(sub.Left, FElements[i].x);
            sub.Right = std::max(sub.Right, FElements[i].x);
            sub.Top = std::min(sub.Top, FElements[i].y);
            sub.Bottom = std::max(sub.Bottom, FElements[i].y);
        }
        int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
        // A tile size of 1 only asks whether any pixel is reached; the tile numbers themselves are
        // not used here.
        if (TileRange(sub.Left, sub.Right, width, 1, c0, c1) &&
            TileRange(sub.Top, sub.Bottom, height, 1, r0, r1))
            FSubpaths.push_back(sub);
        begin = end;
    }
    // The smallest tile size at which the copies stay within bounds.
    const double limit = double(kMaxCopies) * double(FElements.size());
    // Each subpath costs its element count times the number of tiles it reaches. For example, 10
    // elements over 3 by 2 tiles cost 60. The loop also ends once one tile covers the whole
    // raster.
    for (;; FTileSize *= 2) {
        double copies = 0;
        for (const TSubpath& sub : FSubpaths) {
            int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
            TileRange(sub.Left, sub.Right, width, FTileSize, c0, c1);
            TileRange(sub.Top, sub.Bottom, height, FTileSize, r0, r1);
            copies += double(c1 - c0 + 1) * double(r1 - r0 + 1) * double(sub.End - sub.Begin);
        }
        if (copies <= limit || (FTileSize >= width && FTileSize >= height))
            break;
    }
    // This rounds up, so a partial tile at the edge counts: width 100 with tile size 64 gives 2
    // columns.
    FTileColumns = (width + FTileSize - 1) / FTileSize;
    FTileRows = (height + FTileSize - 1) / FTileSize;
    FTiles.resize(std::size_t(FTileColumns) * std::size_t(FTileRows));
    for (std::size_t index = 0; index < FSubpaths.size(); ++index) {
        const TSubpath& sub = FSubpaths[index];
        int c0 = 0, c1 = 0, r0 = 0, r1 = 0;
        TileRange(sub.Left, sub.Right, width, FTileSize, c0, c1);
        TileRange(sub.Top, sub.Bottom, height, FTileSize, r0, r1);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                FTiles[std::size_t(r) * std::size_t(FTileColumns) + std::size_t(c)].push_back(
                    int(index));
    }
}

QPainterPath TTiledPath::Tile(int column, int row) const {
    QPainterPath path;
    path.setFillRule(FFillRule);
    // A tile outside the grid gives an empty path that still has the source fill rule.
    if (column < 0 || column >= FTileColumns || row < 0 || row >= FTileRows)
        return path;
    for (const int index :
         FTiles[std::size_t(row) * std::size_t(FTileColumns) + std::size_t(column)]) {
        const TSubpath& sub = FSubpaths[std::size_t(index)];
        for (std::size_t i = sub.Begin; i < sub.End; ++i) {
            const QPainterPath::Element& e = FElements[i];
            switch (e.type) {
            case QPainterPath::MoveToElement:
                path.moveTo(e.x, e.y);
                break;
            case QPainterPath::LineToElement:
                path.lineTo(e.x, e.y);
                break;
            case QPainterPath::CurveToElement:
                // A curve is its first control point followed by two data elements.
                if (i + 2 < sub.End) {
                    const QPainterPath::Element& c2 = FElements[i + 1];
                    const QPainterPath::Element& to = FElements[i + 2];
                    path.cubicTo(e.x, e.y, c2.x, c2.y, to.x, to.y);
                }
                i += 2;
                break;
            case QPainterPath::CurveToDataElement:
                break;
            }
        }
    }
    return path;
}
