#pragma once

#include "base/Colour.h"
#include "base/FloatPoint.h"
#include "base/Rect.h"
#include "model/EbeneDataTypes.h"
#include "model/SpacePoint.h"

#include <array>

// One triangle of the interpolation mesh: three corners with their depths and the plane through
// them. Calculate derives the corner positions, the bounding rectangle and the plane
// (Fn . (x, y, z) = Fd) from Triangle.
struct TTriangleRec {
    std::array<TFloatPoint, 3> FEckpunkte{};
    TSpacePoint Fr; // corner 0 - corner 1
    TSpacePoint Fs; // corner 0 - corner 2
    TSpacePoint Fn; // Fr x Fs, the normal
    float Fd = 0;   // Fn . corner 0
    bool FValid = false;
    std::array<TSpacePoint, 3> Triangle{};
    std::array<int, 3> DegugIdx{};
    // floor of the smallest, ceiling of the largest corner coordinates
    TRect Bounds;

    void Calculate();
    // Even-odd crossing test over the three edges.
    bool IsPointInTriangle(const TFloatPoint& value) const;
    // The crossing rule of one edge from s to q: true when the edge spans value's row
    // ((value.y >= q.y) differs from (value.y >= s.y)) and crosses it right of value.
    static bool EdgeCounts(const TFloatPoint& s, const TFloatPoint& q, const TFloatPoint& value) {
        return (value.Y >= q.Y) != (value.Y >= s.Y) &&
               double(s.X - q.X) * double(value.Y - q.Y) / double(s.Y - q.Y) >
                   double(value.X - q.X);
    }
    // The columns of row y inside the triangle, as IsPointInTriangle tells them, limited to
    // [xmin, xmax): up to two runs [first, last). Returns the number of runs.
    int RowRuns(int y, int xmin, int xmax, int (&runs)[2][2]) const;
    // The plane's depth at p; 0 with FValid false for a vertical plane or an absurd value.
    float ZValue(const TFloatPoint& p);
    // ZValue without touching FValid, for workers.
    float ZValueAt(const TFloatPoint& p, bool* valid = nullptr) const;
    // Grey of the corner's depth (rounded, low 8 bits) with alpha 0.
    TColor32 TiefenColor(TEbenenPunkt ebpkt) const;
};
