#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"
#include "base/Rect.h"

// Topographic map: the depth map as coloured contour lines. Every depth level d with
// d mod divisor = 0 is drawn in a hue of its own.
//
// The map over an area is defined by one scan, row by row from the top and within a row from
// the left: the pixel is cleared; if its left neighbour's depth is a multiple of the divisor and
// one of its eight neighbours lies lower, the 3 x 3 block around it is painted in the level
// colour of its depth (a line pixel). ProcessTopmap computes exactly that result on any number
// of workers: a pixel of the area ends with the colour of the first line pixel among its right
// lower, lower, left lower and right neighbour and itself, the ring just outside the area with
// the last line pixel (in scan order) whose block covers it.
//
// Threading: call from one thread at a time; the call blocks while the pool's workers compute
// disjoint bands. The depth map is only read.

// Number of lines of the topographic layer panel and its default.
constexpr int kTopoLinesMin = 3;
constexpr int kTopoLinesMax = 255;
constexpr int kTopoLinesDefault = 10;

// Size of the legend: two pixel rows per depth level.
constexpr int kTopoLegendWidth = 100;
constexpr int kTopoLegendHeight = 510;

// The opaque level colour of a depth value (0..255): depth 62 is pure red, 147 pure green.
TColor32 LevelColor(int depth);

// Round(255 / lines), halves to even (10 lines give 26); at least 1.
int TopoDivisor(int lines);

// Recomputes the topographic map within `bereich`, clipped to both bitmaps shrunk by one pixel on
// every side (the outermost pixels of the image are never processed). Returns the area whose
// pixels may have changed (the processed area and the ring around it), empty when nothing was
// done. A divisor below 1 counts as 1.
TRect ProcessTopmap(const Bitmap32& depth, Bitmap32& topo, int divisor, const TRect& bereich,
                    TBandPool& pool = TBandPool::Shared());

// The whole topographic map of depth in a new bitmap: topo takes depth's size and ends as a
// cleared map of that size would after ProcessTopmap over the whole picture, but only its
// outermost ring of pixels is cleared first (every pixel inside it is written anyway).
void MakeTopmap(const Bitmap32& depth, Bitmap32& topo, int divisor,
                TBandPool& pool = TBandPool::Shared());

// Sizes the legend to 100 x 510, clears it to transparent and draws, for every level i with
// i mod divisor = 0, a line from x = 1 to x = 99 at y = 2i in the level colour of i (the row of
// level 255 lies below the legend and is left out).
void DrawTopoLegend(Bitmap32& legend, int divisor);
