#include "masks/MaskMotion.h"

#include "masks/MaskenList.h"
#include "masks/MotionFlow.h"
#include "model/MesspunktList.h"

#include <algorithm>
#include <cmath>

namespace {

// The longest move of all counts vertices and points alike; only vertices count as moved.
float Shift(TMotionSummary& summary, TFloatPoint from, TFloatPoint to) {
    const float shift = std::hypot(to.X - from.X, to.Y - from.Y);
    summary.MaxShift = std::max(summary.MaxShift, shift);
    return shift;
}

} // namespace

TArrayOfArrayOfFloatPoint MovePolygons(const TArrayOfArrayOfFloatPoint& polys,
                                       const TMotionFlow& flow, TMotionSummary& summary) {
    const float w = float(flow.Width());
    const float h = float(flow.Height());
    // A mask that reaches the picture's edge keeps reaching it: the frame does not move with
    // the picture, so a coordinate on the edge stays there (a vertex slides along its edge).
    const auto along = [](float at, float by, float end) {
        return at <= 0 || at >= end ? at : std::clamp(at + by, 0.0f, end);
    };
    TArrayOfArrayOfFloatPoint moved = polys;
    for (TArrayOfFloatPoint& poly : moved)
        for (TFloatPoint& p : poly) {
            const TFloatPoint d = flow.Displacement(p);
            const TFloatPoint to{along(p.X, d.X, w), along(p.Y, d.Y, h)};
            ++summary.Vertices;
            if (Shift(summary, p, to) >= TMotionSummary::kMovedAtLeast)
                ++summary.Moved;
            p = to;
        }
    return moved;
}

TMotionPlan TMotionPlan::Make(const TMaskenList& masks, const TMesspunktList& points,
                              const TMotionFlow& flow) {
    TMotionPlan plan;
    if (flow.Empty())
        return plan;
    for (int i = 0; i < masks.Count(); ++i) {
        const TMaskenData* mask = masks.Masks(i);
        if (!mask->Polys().empty())
            plan.Masks.emplace_back(mask->ObjID(), MovePolygons(mask->Polys(), flow, plan.Summary));
    }
    // A point names a pixel (its coordinates are rounded to one): the motion of that pixel's
    // middle moves it, and it stays on a pixel of the picture.
    const float w = float(flow.Width() - 1);
    const float h = float(flow.Height() - 1);
    for (int i = 0; i < points.Count(); ++i) {
        const TMesspunktData* point = points.GetMesspunkt(i);
        if (!point->Visible())
            continue;
        const TFloatPoint p = point->Position();
        const TFloatPoint d = flow.Displacement({p.X + 0.5f, p.Y + 0.5f});
        const TFloatPoint to{std::clamp(p.X + d.X, 0.0f, w), std::clamp(p.Y + d.Y, 0.0f, h)};
        if (Shift(plan.Summary, p, to) >= TMotionSummary::kMovedAtLeast)
            ++plan.Summary.Points;
        plan.Points.emplace_back(i, to);
    }
    return plan;
}

void TMotionPlan::Apply(TMaskenList& masks, TMesspunktList& points) const {
    for (const auto& [id, polys] : Masks) {
        const int index = masks.IndexOfObjID(id);
        if (index >= 0)
            masks.Masks(index)->SetPolys(polys);
    }
    for (const auto& [index, place] : Points)
        if (index >= 0 && index < points.Count())
            points.GetMesspunkt(index)->SetPosition(place);
}
