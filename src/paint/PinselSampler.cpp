#include "paint/PinselSampler.h"

#include "base/Rounding.h"
#include "model/ToolData.h"

#include <algorithm>

namespace {

TColor32 GreyAlpha(int v, int alpha) {
    return (TColor32(alpha) << 24) | (TColor32(v & 0xFF) * 0x010101u);
}

} // namespace

bool TPinselSampler::IsEdgeFillerModus() const {
    return EdgeFillModus == muse_EdgefillersL_Draw || EdgeFillModus == muse_EdgefillersLRDraw ||
           EdgeFillModus == muse_Edgefillers_RDraw;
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

TColor32 TPinselSampler::Sample(const TRowRefs& r, int x, int y, TColor32 s) {
    const int X = x + TopLeft.X;
    const TColor32 p =
        r.Pen ? r.Pen[Clamp(x + PenOffset.X, 0, PenMaskBmp->Width() - 1)] : 0xFFFFFFFFu;
    const int cover = r.Mask ? AlphaOf(r.Mask[Clamp(X, 0, DrawMaskBmp->Width() - 1)]) : 0;
    // Outside the status bitmap (the image) the result is the scratch pixel unchanged.
    TColor32* status = r.Status && X >= 0 && X < StatBmp->Width() ? r.Status + X : nullptr;
    if (IsEdgeFillerModus())
        return status ? EdgeFillerSample(p, cover) : 0;
    return BrushSample(X, y + TopLeft.Y, s, p, cover, status);
}

TColor32 TPinselSampler::GetSampleInt(int x, int y) {
    const TColor32 s = SourceBmp && !SourceBmp->Empty()
                           ? SourceBmp->Pixel(Clamp(x, 0, SourceBmp->Width() - 1),
                                              Clamp(y, 0, SourceBmp->Height() - 1))
                           : 0;
    return Sample(RowRefs(y), x, y, s);
}

TColor32 TPinselSampler::BrushSample(int X, int Y, TColor32 s, TColor32 p, int cover,
                                     TColor32* status) {
    if (MaskAktiv && cover == 255)
        return 0;
    if (!status)
        return 0;
    if (p == 0xFFFFFFFFu)
        return 0; // outside the stamp: opacity 0
    if (ToolData->FillMode() != tfm_Fill && *status != 0)
        return 0; // relative modes change a pixel once per stroke
    TClampResult c = clers_Range;
    const int v = ToolData->GetWertFrom(RedOf(s), TFloatPoint{float(X), float(Y)}, c);
    *status = c == clres_Overflow    ? ColorOverflow
              : c == clres_Underflow ? ColorUnderflow
                                     : 0x00FF0000u;
    int alpha = 255 - RedOf(p);
    if (MaskAktiv && EdgeSoothing && cover != 0)
        alpha = std::max(0, alpha - cover);
    return GreyAlpha(v, alpha);
}

TColor32 TPinselSampler::EdgeFillerSample(TColor32 p, int cover) const {
    if (p == 0xFFFFFFFFu)
        return 0;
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

void TPinselSampler::SampleAll(Bitmap32& scratch) {
    // The per-pixel rules of Sample, with everything that only depends on the row hoisted out:
    // one stamp is up to 400 x 400 pixels and is laid at every step of a drag.
    const bool edge = IsEdgeFillerModus();
    const bool relative = !edge && ToolData && ToolData->FillMode() != tfm_Fill;
    const int penLast = PenMaskBmp && !PenMaskBmp->Empty() ? PenMaskBmp->Width() - 1 : -1;
    const int maskLast = DrawMaskBmp && !DrawMaskBmp->Empty() ? DrawMaskBmp->Width() - 1 : -1;
    const int statWidth = StatBmp ? StatBmp->Width() : 0;
    const int w = scratch.Width();
    for (int y = 0; y < scratch.Height(); ++y) {
        const TRowRefs refs = RowRefs(y);
        const int Y = y + TopLeft.Y;
        TColor32* row = scratch.Row(y);
        for (int x = 0; x < w; ++x) {
            const int X = x + TopLeft.X;
            const TColor32 p =
                refs.Pen ? refs.Pen[Clamp(x + PenOffset.X, 0, penLast)] : 0xFFFFFFFFu;
            const int cover = refs.Mask ? AlphaOf(refs.Mask[Clamp(X, 0, maskLast)]) : 0;
            if (!refs.Status || X < 0 || X >= statWidth || p == 0xFFFFFFFFu) {
                row[x] = 0;
                continue;
            }
            if (edge) {
                row[x] = EdgeFillerSample(p, cover);
                continue;
            }
            if (MaskAktiv && cover == 255) {
                row[x] = 0;
                continue;
            }
            TColor32& status = refs.Status[X];
            if (relative && status != 0) {
                row[x] = 0;
                continue;
            }
            TClampResult c = clers_Range;
            const int v = ToolData->GetWertFrom(RedOf(row[x]), TFloatPoint{float(X), float(Y)}, c);
            status = c == clres_Overflow    ? ColorOverflow
                     : c == clres_Underflow ? ColorUnderflow
                                            : 0x00FF0000u;
            int alpha = 255 - RedOf(p);
            if (MaskAktiv && EdgeSoothing && cover != 0)
                alpha = std::max(0, alpha - cover);
            row[x] = GreyAlpha(v, alpha);
        }
    }
}
