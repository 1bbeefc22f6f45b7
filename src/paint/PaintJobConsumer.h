#pragma once

#include "base/Event.h"
#include "paint/QueueRecord.h"

#include <functional>

struct TDepthPaintContext;

// The controller's reactions to processed painting jobs that concern the depth map:
//   - a stamp, line or display-update area goes to the open depth-map history entry and to the
//     preview's pending area;
//   - a mesh job runs the mesh fill over the depth map and the mask raster, reports the changed
//     area the same way, queues a display update of the preview's pending area and a preview
//     with depth refresh, and marks the depth map changed.
// Then every job goes on to OnJob, for the parts of the controller that own the rest
// (topographic map, depth refresh of points and planes, point moves, the preview's views).
//
// Bind HandleDrawing to the engine's OnDrawing. User-interface thread only.
class TPaintJobConsumer : public TObject {
public:
    explicit TPaintJobConsumer(TDepthPaintContext& context) : FContext(context) {}

    void HandleDrawing(TObject* sender, const TQueueRecord& job);

    std::function<void(const TQueueRecord& job)> OnJob;

private:
    void AddArea(const TRect& area);
    void RunNetz(const TQueueRecord& job);

    TDepthPaintContext& FContext;
};
