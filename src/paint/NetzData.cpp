/*
 * Stores the mesh's depth points and builds its triangles. AddColorPoint admits at most one point
 * per rounded pixel through FPixels; CalculateDelauny copies the positions, triangulates them and
 * makes each index triple a TTriangleRec whose third coordinate is the point's depth.
 */
#include "paint/NetzData.h"

#include "base/Rounding.h"
#include "paint/DelaunayTriangulation.h"

#include <cmath>

TNetzData::TNetzData(const QString& storeID)
    : TStoreData(storeID, "TNetzData"), FNetzID(NewNetzID()) {}

QString TNetzData::NewNetzID() {
    return MakeIdentity("TNetzData", false);
}

void TNetzData::ClearNetz() {
    FColorPoints.clear();
    FPoints.clear();
    FTriangles.clear();
    // FPixels is cleared with the points, otherwise emptied pixels would still refuse new points.
    FPixels.clear();
}

std::uint64_t TNetzData::PixelKey(const TFloatPoint& p) {
    // Coordinates beyond +-2^31 cannot be pixels of any image; they share the outermost keys.
    const auto part = [](float v) {
        // Clamping first keeps the int32 conversion defined; nearbyint in the default rounding
        // mode rounds 2.5 to 2. The x part fills the high 32 bits of the key.
        const double r = std::nearbyint(Clamp(double(v), -2147483648.0, 2147483647.0));
        return std::uint32_t(std::int32_t(r));
    };
    return (std::uint64_t(part(p.X)) << 32) | part(p.Y);
}

bool TNetzData::AddColorPoint(const TColor32FloatPoint& colorPoint) {
    if (!std::isfinite(colorPoint.Point.X) || !std::isfinite(colorPoint.Point.Y))
        return false;
    if (!FPixels.insert(PixelKey(colorPoint.Point)).second)
        return false;
    FColorPoints.push_back(colorPoint);
    return true;
}

void TNetzData::CalculateDelauny() {
    if (FColorPoints.size() <= 2)
        return;
    TArrayOfFloatPoint points;
    points.reserve(FColorPoints.size());
    for (const TColor32FloatPoint& cp : FColorPoints)
        points.push_back(cp.Point);
    FPoints = points;
    TDelaunayTriangulation triangulation;
    const auto indices = triangulation.Triangulate(points);

    // FTriangles is replaced only at the end, so a throw during triangulation leaves it as it was.
    std::vector<TTriangleRec> triangles;
    triangles.reserve(indices.size());
    for (const auto& idx : indices) {
        TTriangleRec t;
        t.DegugIdx = idx;
        for (std::size_t k = 0; k < 3; ++k) {
            const TColor32FloatPoint& cp = FColorPoints[std::size_t(idx[k])];
            t.Triangle[k] = TSpacePoint{cp.Point.X, cp.Point.Y, float(cp.Color32)};
        }
        t.Calculate();
        triangles.push_back(t);
    }
    FTriangles = std::move(triangles);
}
