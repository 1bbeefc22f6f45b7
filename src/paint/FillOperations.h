#pragma once

#include "base/Bitmap32.h"
#include "base/Rect.h"

class TMaskenData;
class TNetzData;
struct TDepthPaintContext;

// "Bereich füllen": fills the open area of the current mask with the active tool's values, as
// one undo step. In order: the depth map is saved as the state before the change, the status
// marks are cleared, the masked fill runs over the whole depth map (mask raster, active tool,
// alpha 255, the current mask's edge smoothing), the view is repainted, the modified area goes
// into the history entry and one step is recorded, then the area goes to the preview, a display
// update of the preview's pending area and a preview with depth refresh are queued, and the
// depth map is marked changed. Returns the modified area.
//
// When the tool cannot give a value the fill stops; what it changed is still recorded as the
// undo step and refreshed, and the error is rethrown.
TRect ActionFillExecute(TDepthPaintContext& context);

// Fills one contour-line mask with its tag as a constant depth: the mask becomes the current
// mask (which rebuilds its raster and records the selection), a one-off set-mode tool with the
// constant Tag and offset 0 fills through it with the mask's own edge smoothing, the modified
// area goes to the history entry and the preview, a display update and a preview with depth
// refresh are queued, and the depth map is marked changed. Records no depth step itself: the
// contour-line fill records once for all its masks. Returns the modified area.
TRect FillMitMaskenData(TDepthPaintContext& context, TMaskenData* aMaske);

// Adds the sample points of the mask's outline polygons to the mesh, with the mask's tag as
// their depth and maxDistance as the spacing; edges on the border of depthMap get no points
// between their ends.
void ErstelleNetzDataAusMaskenData(TNetzData& aNetzData, const TMaskenData& aMaske,
                                   const Bitmap32& depthMap, float maxDistance);
