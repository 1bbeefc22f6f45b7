#pragma once

#include "base/Bitmap32.h"
#include "base/FloatPoint.h"
#include "paint/MouseUsage.h"

#include <cstdint>

class TToolData;

// Computes one brush or edge-filler stamp pixel by pixel over a scratch copy of the stamp area.
// The scratch pixel (x, y) lies over the image position (x, y) + TopLeft and over the stamp-mask
// pixel (x, y) + PenOffset (clamped into the mask).
//
// A result pixel is the colour to blend over the depth map there, its alpha the opacity:
// alpha 0 means "leave the pixel as it is" (also where the rules say the result is the scratch
// pixel unchanged, which blends to the same value). Brush stamps write the status marks.
//
// Threading: UI thread only (one stamp at a time).
class TPinselSampler {
public:
    // Brush stamps (EdgeFillModus muse_None) or one of the three edge-filler drawing modes.
    TToolData* ToolData = nullptr;
    const Bitmap32* SourceBmp = nullptr;   // the scratch copy
    const Bitmap32* PenMaskBmp = nullptr;  // the stamp: black paints fully, white not at all
    Bitmap32* StatBmp = nullptr;           // status marks of the stroke
    const Bitmap32* DrawMaskBmp = nullptr; // the mask raster (alpha = cover)
    bool MaskAktiv = false;
    bool EdgeSoothing = false;
    TColor32 FillColorInnen = 0;
    TColor32 FillColorAussn = 0;
    std::uint8_t EdgeFillModus = muse_None;
    TPoint TopLeft;
    // Position of the scratch pixel (0, 0) in the stamp mask (non-zero when the stamp area was
    // cut at the image border).
    TPoint PenOffset;

    TColor32 ColorUnderflow = 0xFFFFFF00u;
    TColor32 ColorOverflow = 0xFFFF0000u;

    // The result for the scratch pixel (x, y). Throws what the tool throws.
    TColor32 GetSampleInt(int x, int y);
    // Replaces every pixel of the scratch bitmap by its result.
    void SampleAll(Bitmap32& scratch);

private:
    // What depends only on the stamp.
    struct TSetup {
        bool Edge = false;
        bool Relative = false;
        int PenLast = -1;
        int MaskLast = -1;
        int StatWidth = 0;
    };
    // The rows of the stamp mask, mask raster and status bitmap under scratch row y (clamped;
    // Status null outside the status bitmap).
    struct TRowRefs {
        const TColor32* Pen = nullptr;
        const TColor32* Mask = nullptr;
        TColor32* Status = nullptr;
    };
    TSetup Setup() const;
    TRowRefs RowRefs(int y) const;
    TColor32 Pixel(const TSetup& u, const TRowRefs& r, int x, int y, TColor32 s);
    TColor32 EdgeFillerSample(TColor32 p, int cover) const;
};
