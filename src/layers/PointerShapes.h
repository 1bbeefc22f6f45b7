#pragma once

#include "masks/MaskOperations.h"
#include "paint/MouseUsage.h"

#include <QCursor>
#include <QPixmap>
#include <QPoint>

// The 24 pointer shapes of the image view, numbered 1 to 24; 0 is the system's arrow.
enum TPointerShape : int {
    ps_Default,
    ps_HandOpen,     // pan (hot spot 14, 2)
    ps_HandClosed,   // panning (hot spot 14, 5)
    ps_Measure,      // measuring tool: place a measurement point
    ps_MovePoint,    // dragging a measurement point or a plane corner
    ps_Pen,          // brush, and mask tools in view mode
    ps_SizeVertical, // dragging the pen size up or down
    ps_Line,         // depth line
    ps_PlanePoint,   // plane tool
    ps_Pipette,      // picking a depth for the tool
    ps_PipettePlane, // picking a depth for a plane point
    ps_RectAdd,
    ps_RectSub,
    ps_PolygonAdd,
    ps_PolygonSub,
    ps_MaskBrushAdd,
    ps_MaskBrushSub,
    ps_MaskLineAdd,
    ps_MaskLineSub,
    ps_MagnetAdd,
    ps_MagnetSub,
    ps_SelectAdd, // magic wand and same-colour selection
    ps_SelectSub,
    ps_SearchArea, // drawing the same-colour search area
    ps_Edgefiller
};
constexpr int PointerShapeCount = 24;

// What the pointer needs to know of the active tool beyond its mouse usage: the tools whose
// idle usage is muse_None.
enum TPointerTool : int {
    ptool_None, // no tool (nothing open): the system's arrow
    ptool_Hand,
    ptool_Pipette,
    ptool_MaskRect, // rectangle mask tool
    ptool_MaskPolygon,
    ptool_MaskSelect, // magic wand, same-colour selection
    ptool_Other
};

// The pointer for a mouse usage in the effective mask edit mode (add and subtract show a green
// "+" or a red "-" badge; view mode the plain cross).
TPointerShape PointerShapeOf(TPointerTool tool, TMouseUsage usage, TMaskEditModus mode);

// The shapes drawn in code (32 x 32) with their hot spots, made once. A QGuiApplication must
// exist. UI thread only.
const QPixmap& PointerPixmap(TPointerShape shape);
QPoint PointerHotSpot(TPointerShape shape);
QCursor PointerCursor(TPointerShape shape);
