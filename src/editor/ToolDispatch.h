#pragma once

#include "base/FloatPoint.h"
#include "base/Subscription.h"
#include "editor/DataModulTypes.h"
#include "editor/DepthPicking.h"
#include "editor/EditorHost.h"
#include "editor/ImageMouse.h"
#include "editor/PaintTools.h"
#include "editor/ToolStateMachine.h"
#include "layers/Viewport.h"

#include <QPointF>

#include <array>
#include <memory>

class TDataModuleMain;
class TMaskTools;
class TPanelEditing;
class TToolActions;
class TToolLayers;

// What a mouse press, drag or release on the image view means. The window forwards the view's
// events (view pixels, buttons, modifiers) with the view's transform; the dispatch turns them
// into depth-map positions and, by the active tool and the mouse usage, moves points, changes
// the tool state, builds mask shapes or queues painting jobs. It never paints itself: the
// painting engine works its queue off between events.
//
// Common rules of every press: a press with the left and middle buttons together is ignored; a
// press on a measurement-point handle selects the measuring tool, one on a plane handle the
// plane tool; the left button with a digit key 1 .. 8 held moves that measurement point to the
// pointer (unless it is locked); the middle button in a tool's idle usage pans with a temporary
// hand (not with the pipette); Shift or Ctrl with the left button resizes the pen of the brush,
// line, mask-brush, mask-line and edge-filler tools by dragging up or down, and the release
// puts the pointer back where the drag began.
//
// User-interface thread only.
class TToolDispatch {
public:
    explicit TToolDispatch(TDataModuleMain& dm);
    ~TToolDispatch();
    TToolDispatch(const TToolDispatch&) = delete;
    TToolDispatch& operator=(const TToolDispatch&) = delete;

    // The image view's events.
    void ImageMouseDown(const TImageMouse& e, const TViewport& viewport);
    void ImageMouseMove(const TImageMouse& e, const TViewport& viewport);
    void ImageMouseUp(const TImageMouse& e, const TViewport& viewport);
    // The pointer left the image view: the status bar shows no position.
    void ImageMouseLeave();
    // After a wheel step the view's scale changed: the pointer shape is refreshed.
    void ImageMouseWheel();

    // The depth strip beside the view (y in strip rows, 0 .. 509 from the top). A left press
    // picks the depth there for the pipette target; the release refreshes the preview.
    void ImageTiefeMouseDown(Qt::MouseButton button, double y);
    void ImageTiefeMouseUp(Qt::MouseButton button);
    void ImageTiefeMouseEnter();
    void ImageTiefeMouseLeave();

    // Keys of the whole application. Alt inverts the mask edit mode while held (the event is
    // consumed: true); the digits 1 .. 8 of the main keyboard and of the keypad arm moving a
    // measurement point with the next left press (not consumed).
    bool KeyDown(int key);
    bool KeyUp(int key);

    // The plane panel: its handle plane goes to the corner handles, the handles' pointer-over
    // to its highlights. Called once the panel exists; the panel outlives the dispatch.
    void BindPanelEditing(TPanelEditing& panel);

    TToolStateMachine& States() { return FStates; }
    TDepthPicking& Picking() { return FPicking; }
    TPaintTools& PaintTools() { return FPaintTools; }
    TToolActions& ToolActions() { return *FToolActions; }
    TToolLayers& Layers() { return *FLayers; }
    TMaskTools& MaskTools() { return *FMaskTools; }

    // Where the last press happened (per tool, depth-map pixels) and in view pixels.
    TFloatPoint CursorDownPos(TToolTypes tool) const { return FCursorDownPos[std::size_t(tool)]; }
    QPointF CursorDownPosView() const { return FCursorDownPosView; }
    // The last pointer position in view pixels and in depth-map pixels.
    QPointF ViewMove() const { return FViewMove; }
    TFloatPoint CursorMovePos() const { return FCursorMovePos; }

    // The status-bar texts for a depth-map position (off the picture: "---").
    TMouseStatus MouseStatusAt(TFloatPoint p) const;
    // Brush cursor, line end points and pointer shape after a change of the usage, the tool
    // or a pen setting.
    void RefreshCursor();
    // The brush settings changed (cursor, bands); the tool preset changed (plane triangles,
    // pipette target).
    void PinselDataChanged();
    void ToolDataChanged();
    // The lists are about to be read anew: the plane handles and the plane outlines let go of
    // the list's planes.
    void ListsReplacing();

private:
    TToolMouse ToTool(const TImageMouse& e, const TViewport& viewport) const;
    // Temporary hand: the middle button in the tool's idle usage (never with the pipette).
    bool IsIdleUsage() const;
    bool StartTemporaryHand(const TToolMouse& m);
    // Measurement point k (1 .. 8) under a view position, 0 for none; plane corner handle
    // (ebp_A .. ebp_C) under it, -1 for none.
    int PointHandleAt(const QPointF& view, const TViewport& viewport) const;
    int PlaneHandleAt(const QPointF& view, const TViewport& viewport) const;
    // Digit key k held with the left button: point k jumps to the pointer. 0 when none moved.
    // The press then grabs point k as a press on its handle does (its move usage, not the
    // measuring tool's idle muse_MPMove): the drag carries the point on and the release sets
    // its depth and makes the move one undo step, which the idle usage would skip.
    int MovePointByKey(const TToolMouse& m);
    void PressByTool(const TToolMouse& m, int pointHandle, int planeHandle);
    void MoveByUsage(const TToolMouse& m);
    void ReleaseByTool(const TToolMouse& m);
    void ReleaseMesspunkt(const TToolMouse& m);
    bool Key(int key, bool down);
    // End of a size drag: the pointer goes back where the drag began.
    void PutPointerBack();

    TDataModuleMain& FDm;
    TToolStateMachine FStates;
    TDepthPicking FPicking;
    TPaintTools FPaintTools;
    std::unique_ptr<TToolLayers> FLayers;
    std::unique_ptr<TMaskTools> FMaskTools;
    std::unique_ptr<TToolActions> FToolActions;

    std::array<TFloatPoint, ttool_Edgefillers_R + 1> FCursorDownPos{};
    QPointF FCursorDownPosView;
    QPointF FViewMove;
    TFloatPoint FCursorMovePos;
    TViewport FViewport;
    // The hand was taken up by a middle press and hands back on its release.
    bool FTemporaryHand = false;
    bool FMiddlePan = false;
    TPanelEditing* FPanel = nullptr;
    TSubscription FPanelListener;
    TSubscription FUpdateStep;
    TToolTypes FHandSavedTool = ttool_Hand;
    TMouseUsage FHandSavedUsage = muse_None;
};
