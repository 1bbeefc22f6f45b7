/*
 * Clips an area to every raster it touches and has the band pool write the tool's depth values
 * into it, in parallel row bands.
 */
#include "paint/ThreadManagerDraw.h"

#include "paint/DepthPixel.h"

void TThreadManagerDraw::ProcessDraw(Bitmap32& bitmapTiefMap, const Bitmap32& bitmapPolyMsk,
                                     const Bitmap32& bitmapDrawMsk, Bitmap32& bitmapStatus,
                                     const TToolData& toolData, int alpha, const TRect& bereich,
                                     bool drawMaskAktiv) {
    TRect area = IntersectRect(bereich, bitmapTiefMap.BoundsRect());
    area = IntersectRect(area, bitmapPolyMsk.BoundsRect());
    const bool useMask = drawMaskAktiv && !bitmapDrawMsk.Empty();
    if (useMask)
        area = IntersectRect(area, bitmapDrawMsk.BoundsRect());
    // Clipping to all rasters keeps every Row(y)[x] below in range; the mask is clipped against
    // only when it is used, so an empty mask does not empty the area.
    area = IntersectRect(area, bitmapStatus.BoundsRect());
    if (area.IsEmpty())
        return;

    // Swivel acts once per stroke here too, not only raise and lower: the segments of a line
    // overlap at their joints, and a joint swivelled a second time would be carried past the
    // target plane.
    const bool once = IsRelativeMode(toolData.FillMode());
    const int m = Clamp(alpha, 0, 255);
    const bool ok = FPool.Run(area.Height(), [&](const TBand& band) {
        for (int y = area.Top + band.Begin; y < area.Top + band.End; ++y) {
            TColor32* depth = bitmapTiefMap.Row(y);
            TColor32* status = bitmapStatus.Row(y);
            const TColor32* poly = bitmapPolyMsk.Row(y);
            const TColor32* mask = useMask ? bitmapDrawMsk.Row(y) : nullptr;
            for (int x = area.Left; x < area.Right; ++x) {
                if (poly[x] == 0xFFFFFFFFu)
                    continue;
                if (mask && AlphaOf(mask[x]) == 255)
                    continue;
                if (once && status[x] != 0)
                    continue;
                // Opacity per pixel is 255 minus the polygon's red: black gives 255, grey 0x80
                // gives 127.
                WriteDepthPixel(toolData, depth[x], status[x], x, y, 255 - RedOf(poly[x]), m);
            }
        }
    });
    // The notifications come before the throw, so after a failed band the listeners still learn of
    // the rows the other bands wrote.
    bitmapTiefMap.Changed(area);
    bitmapStatus.Changed(area);
    if (!ok)
        throw EPaintError(FPool.LastError(), area);
}
