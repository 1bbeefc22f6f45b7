#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"

// Edge map of a mono image with the Sobel operator.
//
// The edge map has the mono image's size. Interior pixels (not in the first or last row or
// column) are opaque black (FF000000, no edge) or opaque white (FFFFFFFF, edge); the outermost
// rows and columns are 00000000, and an image under 3 pixels wide or high has no interior at
// all. Readers use the red byte: 255 edge, 0 none.
//
// Per interior pixel: grey g = (R + G + B) div 3 of the nine pixels around it,
// gx with ((-1, 0, 1), (-2, 0, 2), (-1, 0, 1)), gy with ((1, 2, 1), (0, 0, 0), (-1, -2, -1)),
// magnitude m = sqrt(gx^2 + gy^2) in single precision limited to 255; the pixel is black when
// threshold > m, else white. So threshold 0 (or below) marks every interior pixel as an edge,
// and a threshold above 255 marks none.

// Computes the edge map of mono into edge on the band pool and returns when every band is done;
// fires edge.Changed() at the end. The interior rows 1 .. H - 2 are split into one band per
// worker (count div N, the last band taking the rest). Call from one thread at a time (the UI
// thread); workers only read mono and each writes its own rows of edge. mono and edge may be the
// same bitmap (the source is copied first).
void ProcessSobelEdgeDetection(const Bitmap32& mono, Bitmap32& edge, int threshold,
                               TBandPool& pool = TBandPool::Shared());

// The work of one band: rows [startY, endY) of edge, computed from mono. edge must already have
// mono's size (at least 3 x 3) and the rows must lie inside 1 .. H - 2. The interior columns
// 1 .. W - 2 get black or white, the first and last column 00000000. Safe to run concurrently
// for disjoint row ranges.
void SobelEdgeBand(const Bitmap32& mono, Bitmap32& edge, int threshold, int startY, int endY);
