#pragma once

#include "base/Rect.h"
#include "history/HistObjClassInterface.h"
#include "paint/MouseUsage.h"
#include "paint/QueueRecord.h"

class TDataModuleMain;

// What the controller does with the painting jobs the engine hands back (after the depth-map
// areas went to the history and the preview): refresh the topographic map over drawn areas or
// whole after a change of the number of lines, mark the anaglyph changed after a preview
// update, read the measurement-point and plane-point depths again, move a dragged point. And
// after an undo or redo: refresh the derived views over the restored area.
class TDrawingEvents {
public:
    explicit TDrawingEvents(TDataModuleMain& dm) : FDm(dm) {}

    void HandleJob(const TQueueRecord& job);
    void HistoryRestored(THistoryAction flag, const TRect& drawn);
    // The depths under the eight points and the plane points; the point dragged in `usage`
    // also takes the depth as its placed depth. Nothing while no pair is open.
    void UpdateTiefen(TMouseUsage usage);

private:
    void UpdateTopomap(const TRect& area);

    TDataModuleMain& FDm;
};
