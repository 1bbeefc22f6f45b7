#include "paint/FillMaske.h"

#include "paint/DepthPixel.h"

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

    // Each band collects the bounding rectangle of its filled pixels, also when it fails.
    std::vector<TRect> bandAreas(std::size_t(pool.WorkerCount()));
    const bool ok = pool.Run(area.Height(), [&](const TBand& band) {
        TRect& filled = bandAreas[std::size_t(band.Index)];
        for (int y = area.Top + band.Begin; y < area.Top + band.End; ++y) {
            TColor32* depth = tiefMap.Row(y);
            TColor32* stat = status.Row(y);
            const TColor32* mask = hasMask && y < maskRaster.Height() ? maskRaster.Row(y) : nullptr;
            const int maskWidth = mask ? maskRaster.Width() : 0;
            int first = -1, last = -1;
            try {
                for (int x = area.Left; x < area.Right; ++x) {
                    const int cover = x < maskWidth ? AlphaOf(mask[x]) : 0;
                    if (cover == 255)
                        continue;
                    if (first < 0)
                        first = x;
                    last = x;
                    WriteDepthPixel(tool, depth[x], stat[x], x, y,
                                    edgeSmoothing ? 255 - cover : 255, m);
                }
            } catch (...) {
                if (first >= 0)
                    filled = UnionNonEmpty(filled, TRect{first, y, last + 1, y + 1});
                throw;
            }
            if (first >= 0)
                filled = UnionNonEmpty(filled, TRect{first, y, last + 1, y + 1});
        }
    });
    TRect modified{};
    for (const TRect& r : bandAreas)
        modified = UnionNonEmpty(modified, r);
    if (!modified.IsEmpty()) {
        tiefMap.Changed(modified);
        status.Changed(modified);
    }
    if (!ok)
        throw EPaintError(pool.LastError(), modified);
    return modified;
}
