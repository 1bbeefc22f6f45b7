#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"
#include "base/Rect.h"

class TToolData;

// The masked fill: writes the tool's value into every pixel of rect (normally the whole depth
// map) whose mask-raster cover is not 255, with opacity 255 - cover when edgeSmoothing is on
// (the soft rim gets a partial change) and 255 otherwise, master opacity alpha, and the status
// mark. There is no once-per-stroke test: every pixel is visited once.
//
// Returns the modified area: the bounding rectangle of the filled pixels, right and bottom one
// past the last (a single pixel p gives (p.x, p.y, p.x + 1, p.y + 1)); empty when nothing was
// filled. The depth map and the status bitmap are notified of it.
//
// The pixels are independent of each other, so the rows run on the band pool; the result is
// that of the row-by-row fill. When the tool cannot give a value the other bands still finish
// and an EPaintError carrying the area changed so far is thrown.
//
// Threading: called by the user-interface thread; blocks until done.
TRect FillMaske(Bitmap32& tiefMap, const Bitmap32& maskRaster, Bitmap32& status,
                const TToolData& tool, int alpha, const TRect& rect, bool edgeSmoothing,
                TBandPool& pool = TBandPool::Shared());
