/*
 * Applies the tool to every depth pixel in rect that the mask does not fully cover, in parallel
 * row bands of the pool, and writes the clamp mark into status. Returns the bounding rectangle of
 * the changed pixels. When a band fails, it marks that rectangle changed and then throws
 * EPaintError with it.
 */
#include "paint/FillMaske.h"

#include "paint/DepthPixel.h"

#include <algorithm>
#include <vector>

TRect FillMaske(Bitmap32& tiefMap, const Bitmap32& maskRaster, Bitmap32& status,
                const TToolData& tool, int alpha, const TRect& rect, bool edgeSmoothing,
                TBandPool& pool) {
    TRect area = IntersectRect(rect, tiefMap.BoundsRect());
    area = IntersectRect(area, status.BoundsRect());
    if (area.IsEmpty())
        return TRect{};
    const bool hasMask = !maskRaster.Empty();
    const int m = Clamp(alpha, 0, 255);

    // Each band collects the bounding rectangle of its filled pixels, also when it fails (the
    // row that failed then counts whole: its first pixels may have been written).
    std::vector<TRect> bandAreas(std::size_t(pool.WorkerCount()));
    const bool ok = pool.Run(area.Height(), [&](const TBand& band) {
        TRect& filled = bandAreas[std::size_t(band.Index)];
        int y = area.Top + band.Begin;
        try {
            for (; y < area.Top + band.End; ++y) {
                TColor32* depth = tiefMap.Row(y);
                TColor32* stat = status.Row(y);
                // Rows below the mask, columns right of it, and every pixel when the mask is empty
                // count as cover 0 and are filled.
                const TColor32* mask =
                    hasMask && y < maskRaster.Height() ? maskRaster.Row(y) : nullptr;
                const int maskEnd = mask ? std::min(maskRaster.Width(), area.Right) : area.Left;
                const float fy = float(y);
                int first = -1, last = -1;
                for (int x = area.Left; x < area.Right; ++x) {
                    const int cover = x < maskEnd ? AlphaOf(mask[x]) : 0;
                    if (cover == 255)
                        continue;
                    if (first < 0)
                        first = x;
                    last = x;
                    TClampResult c = clers_Range;
                    const int v = tool.GetWertFrom(RedOf(depth[x]), TFloatPoint{float(x), fy}, c);
                    stat[x] = kClampResColor[c];
                    // With smoothing, partial cover lowers the weight: cover 128 gives a = 127.
                    // Without smoothing, the pixel gets full opacity.
                    const int a = edgeSmoothing ? 255 - cover : 255;
                    depth[x] = BlendDepth(v, BlendWeight(a, m), depth[x]);
                }
                if (first >= 0)
                    filled = UnionNonEmpty(filled, TRect{first, y, last + 1, y + 1});
            }
        } catch (...) {
            filled = UnionNonEmpty(filled, TRect{area.Left, y, area.Right, y + 1});
            throw;
        }
    });
    TRect modified{};
    for (const TRect& r : bandAreas)
        modified = UnionNonEmpty(modified, r);
    // Changed is called only for a non-empty area. It runs before the throw, so partly written
    // pixels are reported as well.
    if (!modified.IsEmpty()) {
        tiefMap.Changed(modified);
        status.Changed(modified);
    }
    if (!ok)
        throw EPaintError(pool.LastError(), modified);
    return modified;
}
