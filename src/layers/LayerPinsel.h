#pragma once

#include "layers/OverlayLayer.h"
#include "model/PinselData.h"
#include "paint/EdgefillerGeometry.h"
#include "paint/MouseUsage.h"

#include <array>

// Which pen the brush cursor shows.
enum TPenUsage : int { penuse_Pen, penuse_Magnet, penuse_Edgefillers };

// The brush cursor over the image view: where and how large the current pen acts, scaled with
// the zoom. The depth brush shows as a green square or circle, the edge magnet's search circle
// in yellow, the edge-filler pen as a cyan circle with guide lines to where the pen circle meets
// the mask outline and, in red and blue, to the inner and outer depth samples of the current
// edge-filler usage.
//
// The edge-filler pen's position, size and reference points are those of the edge-filler
// geometry (not owned), which the edge fillers compute; tell the cursor when it changed.
//
// UI thread only.
class TLayerPinsel : public TOverlayLayer {
public:
    TLayerPinsel();

    // Centre of the pen and magnet cursors, in depth-map pixels.
    TFloatPoint Position() const { return FPosition; }
    void SetPosition(TFloatPoint value);
    // The centre drawn now: the edge-filler geometry's position for the edge-filler pen.
    TFloatPoint Centre() const;

    float SizeHalf(TPenUsage usage) const;
    // Round(2 x half size) of the pen shown; a different value sets half of it.
    int Size() const;
    void SetSize(int value);
    // The edge-filler pen's size (kept by the geometry).
    int EdgefillersSize() const;
    void SetEdgefillersSize(int value);

    // The stored form for the pen; the magnet and the edge-filler pen are round.
    TPinselForm PinselForm() const;
    void SetPinselForm(TPinselForm value);
    TPenUsage PenUsage() const { return FPenUsage; }
    void SetPenUsage(TPenUsage value);
    // Decides which guide lines of the edge-filler pen are drawn.
    TMouseUsage MouseUsage() const { return FMouseUsage; }
    void SetMouseUsage(TMouseUsage value);

    void SetEdgefillerGeometry(TEdgefillerGeometry* geometry);
    // The geometry moved, resized or found new reference points.
    void EdgefillersChanged();

    // The square of the shown pen's half size round its centre (depth-map pixels).
    QRectF Location() const;
    // The cursor colour of a pen: green, yellow, cyan.
    static TColor32 Colour(TPenUsage usage);

    void Paint(QPainter& painter, const TViewport& viewport, const QRectF& widgetArea) override;

protected:
    std::optional<TLayerArea> Extent() const override;

private:
    template <class F> void Change(F change);

    TFloatPoint FPosition{100, 100};
    std::array<float, 2> FSizeHalf{25, 10}; // pen, magnet
    TPinselForm FPinselForm = tpf_Eckig;
    TPenUsage FPenUsage = penuse_Pen;
    TMouseUsage FMouseUsage = muse_None;
    TEdgefillerGeometry* FGeometry = nullptr;
    // What was drawn last, so that a change repaints there as well.
    std::optional<TLayerArea> FShown;
};
