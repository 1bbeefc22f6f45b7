#pragma once

#include "base/Bitmap32.h"
#include "base/FloatPoint.h"
#include "base/Rect.h"
#include "masks/WizardFill.h"
#include "masks/WizardTypes.h"
#include "model/MaskSettings.h"

#include <vector>

// Magic wand and same-colour selection: floods regions of pixels similar to a start colour and
// delivers their outlines in MaskUmriss, a polygon set in image pixels (vertices at pixel
// centres, each region on the right-hand side of its outline, clockwise on screen). Outlines
// may have fewer than three vertices; those enclose nothing in later set operations.
//
// Similar: see TWizardSimilarity.
//
// Status grid: (W + 2) x (H + 2) cells, cell (x + 1, y + 1) for image pixel (x, y), so a ring of
// cells surrounds the image, kept as bit planes (TWizardPlanes). The fills (TWizardFill) take
// the regions by runs of a row and list the boundary in row order; TWizardTracer then traces
// from the boundary cells in that order, so each outline starts at its first boundary cell in
// row order (topmost, then leftmost, of those that may start one), whatever order the fills
// took the pixels in. A breadth-first fill, cell by cell, would list the boundary in the order
// it meets it and start some outlines elsewhere on the same loop: the polygons are the same,
// only their first vertex (which an outline keeps even on a straight stretch) and their order
// in MaskUmriss differ.
// DebugBitmap_Mask shows the grid in the 32-bit cell colours. Each call starts from scratch;
// grid, boundary list and result stay until the next call.
//
// Threading: called from the UI thread only; similarity is marked in row bands on the band pool
// while the caller waits. The searched image is only read.
class TWizard {
public:
    // Magic wand at startpoint (image pixels): the start colour is the pixel at the rounded
    // position, and the flood starts there. A point off the image is moved to the nearest
    // image pixel (also for the seed, so the fill never starts on the ring outside the image).
    // An empty image gives an empty result.
    void Wizard(const Bitmap32& src, TFloatPoint startpoint, TWizardFillMode mode, int tolerance);

    // Same-colour selection: floods from every unvisited pixel of scanRect (clipped to the
    // image) that is similar to startColor and, when searchArea is given, lies inside that
    // polygon by the even-odd rule (pixel (x, y) tested as the point (x, y)). Only the seeds are
    // limited; a fill may run beyond the rectangle and the polygon. A search polygon with fewer
    // than three points encloses nothing, so nothing is found.
    void Import(const Bitmap32& src, TColor32 startColor, TWizardFillMode mode, int tolerance,
                const TRect& scanRect, const TArrayOfFloatPoint* searchArea = nullptr);

    // The two entry points as the tools call them: fill mode and tolerance from the mask-tool
    // settings; Import scans the settings' search rectangle for the image
    // (GetMaskFillBereich) and, while the search area is shown, only seeds inside its polygon.
    // The mask import calls Import with opaque white, a private settings object of mode
    // wizfm_RGB, tolerance 10 and no search area, and then applies MaskUmriss.
    void Wizard(const Bitmap32& src, TFloatPoint startpoint, const TMaskSettings& settings);
    void Import(const Bitmap32& src, TColor32 startColor, const TMaskSettings& settings);

    // The outlines found by the last call.
    const TArrayOfArrayOfFloatPoint& MaskUmriss() const { return FMaskUmriss; }
    // The status grid of the last call in the cell colours of WizardCell (debugging view; made
    // when asked for).
    const Bitmap32& DebugBitmap_Mask() const;
    // The boundary cells of the last call with their classes, in row order.
    const std::vector<TRandInfo>& Rand() const { return FRand; }

    TColor32 StartColor() const { return FStartColor; }
    static int Intensity(TColor32 c) { return TWizardSimilarity::Intensity(c); }

private:
    void Start(const Bitmap32& src, TColor32 startColor, TWizardFillMode mode, int tolerance);
    void ScanAndFill(const TRect& scan, const TArrayOfFloatPoint* area);
    // Lists the boundary, classifies and traces.
    void Finish();

    TWizardFill FFill;
    std::vector<TRandInfo> FRand;
    TColor32 FStartColor = 0;
    TArrayOfArrayOfFloatPoint FMaskUmriss;
    std::vector<double> FCrossings; // search polygon crossings of one row
    mutable Bitmap32 FBitmap_Status;
    mutable bool FDebugStale = true;
};
