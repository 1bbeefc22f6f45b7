#pragma once

#include "base/BandPool.h"
#include "base/Bitmap32.h"
#include "base/Rect.h"

class TToolData;

// Fills a polygon raster (the outline of a thick line, white outside, black inside, grey on
// the soft rim) into the depth map with the tool's values, on all workers of a band pool.
//
// Per pixel of the area: outside the polygon (FFFFFFFF) nothing; covered by the mask raster
// (cover 255, while drawMaskAktiv) nothing; in a relative mode (raise / lower, swivel) a pixel
// already marked in the status bitmap is left, so overlapping segments of one stroke change it
// once; otherwise the tool's value with opacity 255 - red of the polygon pixel and master
// opacity alpha, and the status mark.
//
// Threading: ProcessDraw is called by the user-interface thread and blocks until every band is
// done. Workers write disjoint rows of the depth map and the status bitmap and only read the
// tool (its planes and the measurement points), the polygon and the mask rasters.
class TThreadManagerDraw {
public:
    explicit TThreadManagerDraw(TBandPool& pool = TBandPool::Shared()) : FPool(pool) {}

    int WorkerCount() const { return FPool.WorkerCount(); }

    // The area is clipped to the depth map, the polygon raster, the mask raster (when there is
    // one) and the status bitmap; its rows are split count div N per worker, the last worker
    // taking the rest. The depth map and the status bitmap are notified of the clipped area.
    // When a band fails (the tool cannot give a value) the other bands still finish, and an
    // EPaintError with the first message and the clipped area is thrown.
    void ProcessDraw(Bitmap32& bitmapTiefMap, const Bitmap32& bitmapPolyMsk,
                     const Bitmap32& bitmapDrawMsk, Bitmap32& bitmapStatus,
                     const TToolData& toolData, int alpha, const TRect& bereich,
                     bool drawMaskAktiv);

private:
    TBandPool& FPool;
};
