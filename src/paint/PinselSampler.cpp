#include "paint/PinselSampler.h"

#include "base/Rounding.h"
#include "model/ToolData.h"

#include <algorithm>

namespace {

TColor32 ClampedPixel(const Bitmap32* bmp, int x, int y, TColor32 none) {
    if (!bmp || bmp->Empty())
        return none;
    return bmp->Pixel(Clamp(x, 0, bmp->Width() - 1), Clamp(y, 0, bmp->Height() - 1));
}

TColor32 GreyAlpha(int v, int alpha) {
    return (TColor32(alpha) << 24) | (TColor32(v & 0xFF) * 0x010101u);
}

} // namespace

TColor32 TPinselSampler::GetSampleInt(int x, int y) {
    const TColor32 p = ClampedPixel(PenMaskBmp, x + PenOffset.X, y + PenOffset.Y, 0xFFFFFFFFu);
    const int X = x + TopLeft.X, Y = y + TopLeft.Y;
    const int cover = AlphaOf(ClampedPixel(DrawMaskBmp, X, Y, 0));
    if (EdgeFillModus == muse_EdgefillersL_Draw || EdgeFillModus == muse_EdgefillersLRDraw ||
        EdgeFillModus == muse_Edgefillers_RDraw)
        return EdgeFillerSample(X, Y, p, cover);
    return BrushSample(X, Y, ClampedPixel(SourceBmp, x, y, 0), p, cover);
}

TColor32 TPinselSampler::BrushSample(int X, int Y, TColor32 s, TColor32 p, int cover) {
    if (MaskAktiv && cover == 255)
        return 0;
    if (!StatBmp || X < 0 || Y < 0 || X >= StatBmp->Width() || Y >= StatBmp->Height())
        return 0;
    if (p == 0xFFFFFFFFu)
        return 0; // outside the stamp: opacity 0
    TColor32& status = StatBmp->Row(Y)[X];
    if (ToolData->FillMode() != tfm_Fill && status != 0)
        return 0; // relative modes change a pixel once per stroke
    TClampResult c = clers_Range;
    const int v = ToolData->GetWertFrom(RedOf(s), TFloatPoint{float(X), float(Y)}, c);
    status = c == clres_Overflow    ? ColorOverflow
             : c == clres_Underflow ? ColorUnderflow
                                    : 0x00FF0000u;
    int alpha = 255 - RedOf(p);
    if (MaskAktiv && EdgeSoothing && cover != 0)
        alpha = std::max(0, alpha - cover);
    return GreyAlpha(v, alpha);
}

TColor32 TPinselSampler::EdgeFillerSample(int X, int Y, TColor32 p, int cover) const {
    if (!StatBmp || X < 0 || Y < 0 || X >= StatBmp->Width() || Y >= StatBmp->Height())
        return 0;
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
    for (int y = 0; y < scratch.Height(); ++y) {
        TColor32* row = scratch.Row(y);
        for (int x = 0; x < scratch.Width(); ++x)
            row[x] = GetSampleInt(x, y);
    }
}
