/*
 * Turns each pixel of a stamp's scratch copy into a grey colour whose alpha is the opacity to
 * blend over the depth map. Setup holds what depends only on the stamp, and RowRefs the pen, mask
 * and status rows under one scratch row. Pixel combines them either by the edge-filler rules or
 * through the tool's value, which also writes the status mark. SampleAll rewrites the scratch in
 * place; GetSampleInt rebuilds setup and rows for its single pixel.
 */
#include "paint/PinselSampler.h"

#include "base/Rounding.h"
#include "model/ToolData.h"

#include <algorithm>

namespace {

// The byte v goes into red, green and blue and alpha into the top byte: v 0x80 with alpha 200
// gives 0xC8808080.
TColor32 GreyAlpha(int v, int alpha) {
    return (TColor32(alpha) << 24) | (TColor32(v & 0xFF) * 0x010101u);
}

} // namespace

TPinselSampler::TSetup TPinselSampler::Setup() const {
    TSetup u;
    u.Edge = EdgeFillModus == muse_EdgefillersL_Draw || EdgeFillModus == muse_EdgefillersLRDraw ||
             EdgeFillModus == muse_Edgefillers_RDraw;
    u.Relative = !u.Edge && ToolData && ToolData->FillMode() != tfm_Fill;
    // -1 marks a missing or empty raster, and RowRefs then leaves that row null, so a clamp
    // against -1 is never used.
    u.PenLast = PenMaskBmp && !PenMaskBmp->Empty() ? PenMaskBmp->Width() - 1 : -1;
    u.MaskLast = DrawMaskBmp && !DrawMaskBmp->Empty() ? DrawMaskBmp->Width() - 1 : -1;
    u.StatWidth = StatBmp ? StatBmp->Width() : 0;
    return u;
}

TPinselSampler::TRowRefs TPinselSampler::RowRefs(int y) const {
    TRowRefs r;
    const int Y = y + TopLeft.Y;
    if (PenMaskBmp && !PenMaskBmp->Empty())
        r.Pen = PenMaskBmp->Row(Clamp(y + PenOffset.Y, 0, PenMaskBmp->Height() - 1));
    if (DrawMaskBmp && !DrawMaskBmp->Empty())
        r.Mask = DrawMaskBmp->Row(Clamp(Y, 0, DrawMaskBmp->Height() - 1));
    if (StatBmp && Y >= 0 && Y < StatBmp->Height())
        r.Status = StatBmp->Row(Y);
    return r;
}

TColor32 TPinselSampler::EdgeFillerSample(TColor32 p, int cover) const {
    // Cover up to 127 takes the inner fill colour and above it the outer, of which only the red
    // byte is kept, as grey. In L mode with soothing, pen red 0 (alpha 255) and cover 200 give
    // alpha 55.
    const TColor32 c = cover <= 127 ? FillColorInnen : FillColorAussn;
    int alpha = 255 - RedOf(p);
    switch (EdgeFillModus) {
    case muse_EdgefillersL_Draw:
        if (cover >= 127 && EdgeSoothing)
            alpha = std::max(0, alpha - cover);
        break;
    case muse_EdgefillersLRDraw:
        alpha = 255;
        break;
    default: // muse_Edgefillers_RDraw
        if (cover <= 127 && EdgeSoothing)
            alpha = std::max(0, alpha + cover - 255);
        break;
    }
    return GreyAlpha(RedOf(c), alpha);
}

inline TColor32 TPinselSampler::Pixel(const TSetup& u, const TRowRefs& r, int x, int y,
                                      TColor32 s) {
    const int X = x + TopLeft.X;
    const TColor32 p = r.Pen ? r.Pen[Clamp(x + PenOffset.X, 0, u.PenLast)] : 0xFFFFFFFFu;
    const int cover = r.Mask ? AlphaOf(r.Mask[Clamp(X, 0, u.MaskLast)]) : 0;
    // Outside the image (the status bitmap) and outside the stamp the result is the scratch
    // pixel unchanged.
    if (!r.Status || X < 0 || X >= u.StatWidth || p == 0xFFFFFFFFu)
        return 0;
    if (u.Edge)
        return EdgeFillerSample(p, cover);
    if (MaskAktiv && cover == 255)
        return 0;
    TColor32& status = r.Status[X];
    if (u.Relative && status != 0)
        return 0; // relative modes change a pixel once per stroke
    TClampResult c = clers_Range;
    const int v = ToolData->GetWertFrom(RedOf(s), TFloatPoint{float(X), float(y + TopLeft.Y)}, c);
    // The mark is written before the opacity is known, so a pixel stays marked even when its alpha
    // comes out 0; when GetWertFrom throws, no mark is written.
    status = c == clres_Overflow    ? ColorOverflow
             : c == clres_Underflow ? ColorUnderflow
                                    : 0x00FF0000u;
    int alpha = 255 - RedOf(p);
    if (MaskAktiv && EdgeSoothing && cover != 0)
        alpha = std::max(0, alpha - cover);
    return GreyAlpha(v, alpha);
}

TColor32 TPinselSampler::GetSampleInt(int x, int y) {
    const TColor32 s = SourceBmp && !SourceBmp->Empty()
                           ? SourceBmp->Pixel(Clamp(x, 0, SourceBmp->Width() - 1),
                                              Clamp(y, 0, SourceBmp->Height() - 1))
                           : 0;
    return Pixel(Setup(), RowRefs(y), x, y, s);
}

void TPinselSampler::SampleAll(Bitmap32& scratch) {
    // One stamp is up to 400 x 400 pixels and is laid at every step of a drag: everything that
    // depends only on the stamp or the row is looked up once.
    const TSetup u = Setup();
    const int w = scratch.Width();
    for (int y = 0; y < scratch.Height(); ++y) {
        const TRowRefs refs = RowRefs(y);
        TColor32* row = scratch.Row(y);
        for (int x = 0; x < w; ++x)
            row[x] = Pixel(u, refs, x, y, row[x]);
    }
}
