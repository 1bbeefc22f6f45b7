#pragma once

#include "base/Bitmap32.h"
#include "base/FloatPoint.h"
#include "base/Rect.h"
#include "masks/WizardTypes.h"
#include "model/MaskSettings.h"

#include <vector>

// Magic wand and same-colour selection: floods regions of pixels similar to a start colour and
// delivers their outlines in MaskUmriss, a polygon set in image pixels (vertices at pixel
// centres, each region on the right-hand side of its outline, clockwise on screen). Outlines
// may have fewer than three vertices; those enclose nothing in later set operations.
//
// Similar means, with tolerance t (0..255) and every comparison "less than or equal":
//   wizfm_Intensity, wizfm_Sobel: |intensity(c) - intensity(start)| <= t, where
//       intensity = (61 R + 174 G + 21 B) div 256 (in Sobel mode the image searched is the
//       edge map);
//   wizfm_RGB: each of the three channel differences <= t;
//   wizfm_R, wizfm_G, wizfm_B: that channel's difference <= t.
//
// Status grid: (W + 2) x (H + 2) cells, cell (x + 1, y + 1) for image pixel (x, y), so a ring of
// cells surrounds the image. It is the visited set of the breadth-first, 8-connected flood fill,
// so every pixel of a region is processed once and the whole image costs time proportional to
// its size. One byte per cell (TWizardCellState) keeps the grid of a 24-megapixel image at a
// quarter of the image's memory; DebugBitmap_Mask shows it in the 32-bit cell colours.
// Each call starts from scratch; grid, boundary list and result stay until the next call.
//
// Not thread-safe: one wizard is used from the UI thread. The searched image is only read.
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
    // The boundary cells of the last call with their classes, in the order found.
    const std::vector<TRandInfo>& Rand() const { return FRand; }

    TColor32 StartColor() const { return FStartColor; }
    static int Intensity(TColor32 c) {
        return (61 * RedOf(c) + 174 * GreenOf(c) + 21 * BlueOf(c)) / 256;
    }

private:
    void Start(const Bitmap32& src, TColor32 startColor, TWizardFillMode mode, int tolerance);
    void Finish();
    template <class Similar> void FloodFill(TPoint seed, const Similar& similar);
    template <class Similar>
    void ScanAndFill(const TRect& scan, const TArrayOfFloatPoint* area, const Similar& similar);
    // Calls f with the similarity test of the current mode and tolerance.
    template <class F> void WithSimilarity(F&& f);
    // Room for at least eight more entries in the queue and in the boundary list.
    void GrowQueue();
    void GrowRand();

    // Queue of pixels, first in first out: a ring of a power-of-two size with running head and
    // tail counters, kept between calls.
    std::vector<TPoint> FQueue;
    std::size_t FQueueHead = 0;
    std::size_t FQueueTail = 0;
    // Boundary list; during a fill its size is the capacity and FRandCount the used part.
    std::vector<TRandInfo> FRand;
    std::size_t FRandCount = 0;
    std::vector<std::uint8_t> FStatus; // the status grid, TWizardCellState per cell
    int FGridWidth = 0;
    int FGridHeight = 0;
    const Bitmap32* FBitmap_Src = nullptr;
    TWizardFillMode FMode = wizfm_RGB;
    int FTolerance = 0;
    TColor32 FStartColor = 0;
    int FStartIntensity = 0;
    TArrayOfArrayOfFloatPoint FMaskUmriss;
    std::vector<double> FCrossings; // search polygon crossings of one row
    mutable Bitmap32 FBitmap_Status;
    mutable bool FDebugStale = true;
};
