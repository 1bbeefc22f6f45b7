#pragma once

#include "base/FloatPoint.h"
#include "base/Rect.h"
#include "editor/ImageMouse.h"
#include "paint/EdgefillerGeometry.h"
#include "paint/EdgefillerStroke.h"

class TDataModuleMain;
class TToolStateMachine;

// The depth-painting tools under the mouse: the brush, the line and the three edge fillers.
// They never paint themselves: a press, move or release queues the engine's jobs (history save,
// stamps, lines, undo step, preview) and marks the depth map changed.
//
// A brush or edge-filler stroke runs from the press to the release and is one undo step; with
// the line tool each click after the first draws one segment from the previous click, and each
// segment is one undo step; a right click ends the chain.
//
// The brush cursor position and the two line end points are kept here; the cursor layer and the
// line layer show them. The edge-filler pen's geometry is kept here too (the cursor layer draws
// it).
//
// User-interface thread only.
class TPaintTools {
public:
    TPaintTools(TDataModuleMain& dm, TToolStateMachine& states);
    TPaintTools(const TPaintTools&) = delete;
    TPaintTools& operator=(const TPaintTools&) = delete;

    // Press, move and release of the brush, line and edge-filler tools (the size drags and the
    // resize press are the dispatch's).
    void PressPinsel(const TToolMouse& m);
    void PressLinie(const TToolMouse& m);
    void PressEdgefiller(const TToolMouse& m);
    // Moves in the pen usages (brush and line hover, brush drawing, edge fillers).
    void Move(const TToolMouse& m);
    void ReleasePinsel();
    void ReleaseEdgefiller();

    // The brush cursor: centre in depth-map pixels and the stamp area around it (brush size,
    // rounded to whole pixels).
    TFloatPoint PenPos() const { return FPenPos; }
    void SetPenPos(TFloatPoint p) { FPenPos = p; }
    TRect PenArea() const;
    // The line's end points: 1 where the last segment ended, 2 at the pointer.
    TFloatPoint LinePos1() const { return FLinePos1; }
    TFloatPoint LinePos2() const { return FLinePos2; }
    TFloatPoint LastStampPos() const { return FLastStampPos; }

    TEdgefillerGeometry& Geometry() { return FGeometry; }
    TEdgefillerStroke& EdgefillerStroke() { return FStroke; }
    // The edge-filler pen takes the tool's idle usage and the settings' size.
    void SyncEdgefiller();

private:
    bool MaskEdgeSmoothing() const;
    void QueueStamp();
    void ClearStatus();

    TDataModuleMain& FDm;
    TToolStateMachine& FStates;
    TFloatPoint FPenPos{100, 100};
    TFloatPoint FLastStampPos;
    TFloatPoint FLinePos1;
    TFloatPoint FLinePos2;
    TEdgefillerGeometry FGeometry;
    TEdgefillerStroke FStroke;
};
