#pragma once

#include <QPainterPath>

#include <cstddef>
#include <vector>

// A path of many subpaths sorted into tiles, so that a tile can be painted from the subpaths
// that reach it alone. Qt's anti-aliasing rasteriser keeps the coverage cells of each row in a
// list searched for every new cell, and walks the whole outline again for every few hundred
// cells: one fill of thousands of subpaths over a large raster costs many times the fills of
// the same subpaths tile by tile.
//
// Exactness: a pixel's coverage sums, in integer units, the cells of its row; a closed subpath
// wholly to the left of the pixel adds cover that cancels within the row, and one wholly to
// the right or in other rows adds nothing. A tile path holding every subpath that reaches the
// tile therefore gives the tile's pixels the bytes of a fill of the whole path.
//
// Read-only after construction: several threads may call Tile at the same time.
class TTiledPath {
public:
    // Tiles start this small and grow (doubling) until the subpaths reaching several tiles
    // add no more than kMaxCopies times the path's elements: a few large subpaths are painted
    // in few large tiles, many small ones in small tiles.
    static constexpr int kMinTileSize = 64;
    static constexpr int kMaxCopies = 2;

    TTiledPath() = default;
    // Tiles cover columns [0, width) and rows [0, height); subpaths wholly outside are left out.
    TTiledPath(const QPainterPath& path, int width, int height);

    int TileSize() const { return FTileSize; }
    int TileRows() const { return FTileRows; }
    int TileColumns() const { return FTileColumns; }
    // The subpaths reaching the tile of columns [column x TileSize, + TileSize) and rows
    // [row x TileSize, + TileSize), in path order, with the fill rule of the source path.
    QPainterPath Tile(int column, int row) const;

private:
    struct TSubpath {
        std::size_t Begin = 0; // elements [Begin, End) of FElements
        std::size_t End = 0;
        double Left = 0, Top = 0, Right = 0, Bottom = 0;
    };

    std::vector<QPainterPath::Element> FElements;
    std::vector<TSubpath> FSubpaths;
    std::vector<std::vector<int>> FTiles; // subpath indices per tile, row by row
    int FTileSize = kMinTileSize;
    int FTileColumns = 0;
    int FTileRows = 0;
    Qt::FillRule FFillRule = Qt::OddEvenFill;
};
