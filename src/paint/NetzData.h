#pragma once

#include "base/Colour.h"
#include "base/FloatPoint.h"
#include "model/StoreData.h"
#include "paint/TriangleRec.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

// One mesh point: position in image pixels and, in Color32, the depth taken from its mask's
// tag (not a colour).
struct TColor32FloatPoint {
    TFloatPoint Point;
    TColor32 Color32 = 0;
};

// The interpolation mesh: points sampled along mask outlines, each with a depth, and their
// Delaunay triangles. Made by the contour-line mesh fill, shown by the mesh layer, never saved.
//
// User-interface thread only; the fill workers read Triangles() while nobody changes the mesh.
class TNetzData : public TStoreData {
public:
    explicit TNetzData(const QString& storeID);

    const QString& NetzID() const { return FNetzID; }
    const std::vector<TColor32FloatPoint>& ColorPoints() const { return FColorPoints; }
    const TArrayOfFloatPoint& Points() const { return FPoints; }
    const std::vector<TTriangleRec>& Triangles() const { return FTriangles; }

    // Empties the points and the triangles.
    void ClearNetz();
    // Adds the point unless a point already added lies on the same pixel (both coordinates
    // rounded, halves to even): the first point of a pixel wins, whatever its depth. Points
    // with a non-finite coordinate are dropped. Returns whether it was added.
    bool AddColorPoint(const TColor32FloatPoint& colorPoint);
    // Triangulates the points (nothing happens with fewer than three: the triangles stay).
    // Throws EDelaunayError when the triangulation's buffers would overflow; the triangles are
    // then left as they were.
    void CalculateDelauny();

    // A GUID text; the class name and a random number when no GUID can be had.
    static QString NewNetzID();

private:
    static std::uint64_t PixelKey(const TFloatPoint& p);

    QString FNetzID;
    std::vector<TColor32FloatPoint> FColorPoints;
    TArrayOfFloatPoint FPoints;
    std::vector<TTriangleRec> FTriangles;
    // Rounded positions of FColorPoints: makes the one-point-per-pixel rule a lookup.
    std::unordered_set<std::uint64_t> FPixels;
};
