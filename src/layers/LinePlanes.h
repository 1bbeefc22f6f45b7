#pragma once

#include "base/Bitmap32.h"
#include "base/FloatRect.h"
#include "layers/LayerArea.h"
#include "layers/StipplePen.h"
#include "layers/Viewport.h"
#include "model/EbeneData.h"
#include "model/ToolData.h"
#include "views/PreviewMaker.h"

#include <array>
#include <functional>

// The planes whose triangles the line layer shows: the planes the current tool preset uses
// (slot 0 set, 1 minuend and 2 subtrahend of raise/lower, 3 swivel source). Each chosen plane
// reports its changes here; a moved triangle asks the main view to repaint where it was and is
// (OnMoved) and the preview builder to recompute both eyes' outline areas.
//
// The planes are not owned: whoever deletes a plane chooses the planes again first
// (UpdateFrom, or Release).
//
// UI thread only.
class TLinePlanes {
public:
    static constexpr int SlotCount = 4;

    TLinePlanes() = default;
    TLinePlanes(const TLinePlanes&) = delete;
    TLinePlanes& operator=(const TLinePlanes&) = delete;
    ~TLinePlanes() { Release(); }

    // The builder whose changed area takes the outline areas of moved planes (may be null).
    void SetPreviewMaker(TPreviewMaker* maker) { FPreviewMaker = maker; }
    // The stereo shift of the outlines in the preview images, x -+ MaxShift (255 - depth) / 255.
    float MaxShift() const { return FMaxShift; }
    void SetMaxShift(float value) { FMaxShift = value; }

    // Chooses the planes of a preset by its fill mode: tfm_Fill the plane of dfms_Einz, tfm_Move
    // those of dfms_Minu and dfms_Subt, tfm_Swiv that of dfms_Swiv, each only where the slot's
    // source is a plane (the preset's resolved plane: the plane panel's while it edits one).
    void UpdateFrom(const TToolData& tool);
    // No planes any more.
    void Release();
    TEbeneData* Slot(int i) const { return FSlots[std::size_t(i)]; }

    // Bounds of the triangles in the main view (depth-map pixels).
    TBounds Bounds() const;
    // Collects the triangles A -> B -> C -> A, in view coordinates.
    void Paint(TStipplePen& pen, const TViewport& viewport, const QRectF& clip) const;
    // Draws the triangles C -> A -> B -> C of one eye into a preview image and returns the area
    // painted (empty when nothing was).
    TFloatRect PaintTo(Bitmap32& view, TStereoEye eye) const;
    // False when PaintTo paints nothing (no slot holds a plane).
    bool AnyPlane() const;

    std::function<void(const TBounds& imageArea)> OnMoved;

private:
    using TTriangle = std::array<TFloatPoint, 3>;
    static TTriangle Positions(const TEbeneData& plane);
    // Both eyes' outlines of the last drawn space points of a plane.
    TBounds PreviewBounds(const TEbeneData& plane) const;
    void AddPreviewArea(const TBounds& area) const;
    void HandlerEbeneChanged(TObject* sender);
    TNotifyEvent ChangeEvent() { return TNotifyEvent(this, &TLinePlanes::HandlerEbeneChanged); }

    std::array<TEbeneData*, SlotCount> FSlots{};
    // The triangles as the main view shows them, to repaint where a moved one was.
    std::array<TTriangle, SlotCount> FShown{};
    TPreviewMaker* FPreviewMaker = nullptr;
    float FMaxShift = 0;
};
