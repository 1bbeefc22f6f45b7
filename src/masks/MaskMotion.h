#pragma once

#include "base/FloatPoint.h"

#include <QString>

#include <utility>
#include <vector>

class TMaskenList;
class TMesspunktList;
class TMotionFlow;

// What moving a work state along the motion did, for the status bar and the command line.
struct TMotionSummary {
    int Vertices = 0;   // mask vertices looked at
    int Moved = 0;      // of them, those that moved by kMovedAtLeast pixels or more
    int Points = 0;     // measurement points that moved by kMovedAtLeast or more
    float MaxShift = 0; // the longest move of a vertex or point, in pixels

    static constexpr float kMovedAtLeast = 0.05f;
};

// The masks and placed measurement points of a work state, each moved by the motion around it
// and clamped to the picture: worked out aside, then applied in one step, so that the frame it
// is worked out for can still be refused without anything having changed.
//
// Masks are named by object ID, points by their index; a mask without polygons and a hidden
// point are left out (a hidden point has no place the person chose).
struct TMotionPlan {
    std::vector<std::pair<QString, TArrayOfArrayOfFloatPoint>> Masks;
    std::vector<std::pair<int, TFloatPoint>> Points;
    TMotionSummary Summary;

    bool Empty() const { return Masks.empty() && Points.empty(); }

    static TMotionPlan Make(const TMaskenList& masks, const TMesspunktList& points,
                            const TMotionFlow& flow);
    // Puts the moved polygons and places in. Masks and points not found are skipped.
    void Apply(TMaskenList& masks, TMesspunktList& points) const;
};

// One polygon set moved vertex by vertex, each vertex clamped to [0, width] x [0, height]; a
// coordinate on the picture's edge (or beyond it) stays as it is.
TArrayOfArrayOfFloatPoint MovePolygons(const TArrayOfArrayOfFloatPoint& polys,
                                       const TMotionFlow& flow, TMotionSummary& summary);
