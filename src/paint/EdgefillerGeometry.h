#pragma once

#include "base/Bitmap32.h"
#include "base/FloatPoint.h"
#include "base/Rect.h"
#include "paint/MouseUsage.h"

#include <array>

// The four reference points of the edge-filler pen.
enum TEdgefillerNormal {
    efn_MaskRahmenA, // where the circle around the cursor meets the outline on one side
    efn_MaskRahmenB, // ... and on the other
    efn_WnkHlbInnen, // sample point on the angle bisector, open side of the mask
    efn_WnkHlbAussn  // sample point on the angle bisector, covered side
};

struct TEdgefillerPoint {
    TFloatPoint Point;
    bool Valid = false;
};

// Where the nearest outline point lies: polygon, edge from vertex EdgeStart to EdgeEnd.
struct TOutlineHit {
    TFloatPoint Point;
    int Polygon = -1; // -1: no outline
    int EdgeStart = 0;
    int EdgeEnd = 0;
};

// Geometry of the edge-filler pen: snapping to the mask outline, the two outline crossings of
// the pen circle, the bisector points and the depth sample points. It keeps the pen state
// (position, size, reference points with valid flags); the cursor layer only draws that state,
// so everything here works without a view.
//
// Threading: UI thread only.
class TEdgefillerGeometry {
public:
    // Pen state.
    TFloatPoint Position() const { return FPosition; }
    void SetPosition(TFloatPoint p) { FPosition = p; }
    float SizeHalf() const { return FSizeHalf; }
    // Round(2 x half size).
    int EdgefillersSize() const;
    // Stores value / 2 whenever the size changes.
    void SetEdgefillersSize(int value);
    // The pen square around the position, rounded to whole pixels.
    TRect CursorArea() const;

    // Stores the position and the crossings; the sample points become invalid.
    void SetEdgefillers(TFloatPoint pos, TFloatPoint pktAussnSP, TFloatPoint pktInnenSP,
                        TFloatPoint pktAussn, TFloatPoint pktInnen);
    void SetEdgeFiller(TEdgefillerNormal index, TFloatPoint value);
    TFloatPoint GetEdgefillers(TEdgefillerNormal index) const { return FNormal[index].Point; }
    bool IsEdgefillersValid(TEdgefillerNormal index) const { return FNormal[index].Valid; }
    // The depth-map colour at a reference point, read between pixels.
    TColor32 GetEdgefillersTMValue(TEdgefillerNormal index, const Bitmap32& tiefenMap) const;

    // Geometry update at the pointer position p: snaps to the nearest outline point, finds the
    // crossings and the sample points (the mask raster decides the sides), and returns the
    // snapped position. Without an outline the pen stays at p and no sample is valid.
    TFloatPoint Update(TFloatPoint p, const TArrayOfArrayOfFloatPoint& polys,
                       const Bitmap32& maskRaster);

    // Building blocks, exposed for the cursor layer and for tests.
    // Even-odd rule over all polygons.
    static bool PointInPolygons(TFloatPoint p, const TArrayOfArrayOfFloatPoint& polys);
    static TFloatPoint NearestPointOnSegment(TFloatPoint p, TFloatPoint a, TFloatPoint b);
    // Over all polygons and edges (closing edges included); the first strictly nearer point
    // wins. With no polygon the hit is p itself and Polygon is -1.
    static TOutlineHit NearestOutlinePoint(TFloatPoint p, const TArrayOfArrayOfFloatPoint& polys);
    // Where the circle (c, r) crosses the segment a-b: of the roots within 0..1 the larger one
    // (the one nearer b).
    static bool CircleSegmentIntersection(TFloatPoint c, float r, TFloatPoint a, TFloatPoint b,
                                          TFloatPoint& out);
    // The two points at distance r from q on the bisector of the angle a-q-b.
    static void BisectorPoints(TFloatPoint q, TFloatPoint a, TFloatPoint b, float r,
                               TFloatPoint& first, TFloatPoint& second);

private:
    void SetAll(TFloatPoint q);
    void FindSample(TFloatPoint q, TFloatPoint e, const TArrayOfArrayOfFloatPoint& polys,
                    const Bitmap32& maskRaster);

    TFloatPoint FPosition{100, 100};
    float FSizeHalf = 0;
    std::array<TEdgefillerPoint, 4> FNormal{};
};

// The depth-map colour at (x, y), read with 1/256-pixel precision: positions are rounded to
// 1/256 pixel (halves to even), the four neighbours mixed bilinearly. The last column and the
// last row count as outside, where the result is 0.
TColor32 SampleColor256(const Bitmap32& bmp, TFloatPoint p);
inline int SampleTiefe256(const Bitmap32& bmp, TFloatPoint p) {
    return RedOf(SampleColor256(bmp, p));
}

// Mode of an edge-filler stamp from the drawing usage and the samples found: "from inside"
// needs the outer sample, "from outside" the inner one, "both" falls back to the side that was
// found. muse_Unknown: no stamp (muse_None marks brush stamps in the engine).
TMouseUsage SelectEdgefillerModus(TMouseUsage drawUsage, bool innenValid, bool aussnValid);
