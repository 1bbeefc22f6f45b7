#pragma once

#include "base/FloatPoint.h"
#include "paint/MouseUsage.h"
#include "paint/RunningAverage.h"

class TEdgefillerGeometry;
struct TDepthPaintContext;

// The edge-filler tools as the controller drives them with the mouse: the pen snaps to the
// current mask's outline, samples the depth just inside and just outside it, and paints round
// stamps across the outline with the running averages of those samples (open side: inner
// average, covered side: outer average). One stroke, from press to release, is one undo step.
//
// Usages: idle muse_EdgefillersL_ ("von innen"), muse_EdgefillersLR ("von innen und außen"),
// muse_Edgefillers_R ("von außen"); while the left button is down the matching ..Draw usage.
// The pen's size is the geometry's (the controller keeps it equal to the edge-filler settings).
//
// User-interface thread only.
class TEdgefillerStroke {
public:
    TEdgefillerStroke(TDepthPaintContext& context, TEdgefillerGeometry& geometry);

    TMouseUsage Usage() const { return FUsage; }
    // Selects the tool: its idle usage (one of the three above).
    void SetIdleUsage(TMouseUsage idle);
    bool IsDrawing() const;

    // Pointer moves without a button: the pen follows the outline.
    void Hover(TFloatPoint p);
    // Left press without Shift or Ctrl: opens the undo step, samples at the pen and queues the
    // first stamp when the mode has the samples it needs.
    void Press(TFloatPoint p);
    // Pointer moves while drawing: a stamp whenever the pen moved more than a quarter of its
    // size since the last one; a jump of more than the size starts new averages.
    void Move(TFloatPoint p);
    // Release: closes the undo step, queues a preview with depth refresh, back to idle.
    void Release();

    TRunningAverage& AverageInnen() { return FEdgeFillerTiefeAVInnen; }
    TRunningAverage& AverageAussn() { return FEdgeFillerTiefeAVAussn; }
    TFloatPoint LastStampPos() const { return FLastStampPos; }

private:
    void UpdateGeometry(TFloatPoint p);
    void QueueStamp();

    TDepthPaintContext& FContext;
    TEdgefillerGeometry& FGeometry;
    TMouseUsage FUsage = muse_EdgefillersLR;
    TMouseUsage FIdleUsage = muse_EdgefillersLR;
    TFloatPoint FLastStampPos;
    TRunningAverage FEdgeFillerTiefeAVInnen{3};
    TRunningAverage FEdgeFillerTiefeAVAussn{3};
};

// The drawing usage of an idle edge-filler usage (and the reverse); other usages unchanged.
TMouseUsage EdgefillerDrawUsage(TMouseUsage idle);
TMouseUsage EdgefillerIdleUsage(TMouseUsage draw);
