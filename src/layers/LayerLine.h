#pragma once

#include "layers/LinePlanes.h"
#include "layers/MaskShape.h"
#include "layers/OverlayLayer.h"
#include "model/PinselData.h"

// The line and polygon layer over the image view: thin dashed figures in view coordinates,
// drawn in this order: the depth line tool's band between its two points, the triangles of the
// planes the current tool uses, the mask shape being drawn, the outline of the current mask and
// the search area of the same-colour selection. It builds the mask shape the rectangle, polygon,
// line and mask-brush tools deliver to the mask operations (MaskPoly) and draws the plane
// triangles into the preview images (PreviewOutlines). It takes no mouse input: the mouse
// dispatch feeds it positions in depth-map pixels.
//
// Every change asks the view to repaint only the figure it touched, where it was and where it
// is. Dashes start afresh with every figure, so that a figure's dashes never move because
// another one changed.
//
// UI thread only.
class TLayerLine : public TOverlayLayer {
public:
    TLayerLine();

    // Mask shape (see TMaskShape); rectangle, polygon points and the positions of the line and
    // the mask brush. Those that add to the shape show it.
    void SetMaskRect(TLinePunktType index, TFloatPoint value);
    TFloatPoint MaskRect(int index) const { return FShape.Rect(index); }
    void SetMaskPolyPoint(TLinePunktType index, TFloatPoint value);
    void SetMaskLinePos(TLinePunktType index, TFloatPoint value);
    void SetMaskPinselPos(TLinePunktType index, TFloatPoint value);
    const TArrayOfFloatPoint& MaskPoly() const { return FShape.Poly(); }
    void SetMaskPoly(const TArrayOfFloatPoint& poly);
    bool MaskPolyVisible() const { return FMaskPolyVisible; }
    void SetMaskPolyVisible(bool value);
    // Empties the mask shape and the outline.
    void MaskClear();

    // Outline of the current mask.
    const TArrayOfArrayOfFloatPoint& MaskUmriss() const { return FMaskUmriss; }
    void SetMaskUmriss(const TArrayOfArrayOfFloatPoint& polys);
    bool MaskUmrissVisible() const { return FMaskUmrissVisible; }
    void SetMaskUmrissVisible(bool value);

    // Search area of the same-colour selection.
    const TArrayOfFloatPoint& MaskFillBereichPoly() const { return FMaskFillBereich; }
    void SetMaskFillBereichPoly(const TArrayOfFloatPoint& poly);
    bool MaskFillBereichVisible() const { return FMaskFillBereichVisible; }
    void SetMaskFillBereichVisible(bool value);

    // The depth line: Pos1 is stored for the next repaint, Pos2 shows at once.
    TFloatPoint Pos1() const { return FPos1; }
    void SetPos1(TFloatPoint value);
    TFloatPoint Pos2() const { return FPos2; }
    void SetPos2(TFloatPoint value);
    bool LinePos1Pos2Visible() const { return FLinePos1Pos2Visible; }
    void SetLinePos1Pos2Visible(bool value);

    // The brush settings changed: bands take its width and ends (round or square), the mask
    // brush its form.
    void HandlerPinselDataChanged(const TPinselData& pinsel);
    int LineWidth() const { return FShape.LineWidth(); }

    // The plane triangles (see TLinePlanes).
    TLinePlanes& Planes() { return FPlanes; }
    void UpdateEbenenFrom(const TToolData& tool) { FPlanes.UpdateFrom(tool); }
    float MaxShift() const { return FPlanes.MaxShift(); }
    void SetMaxShift(float value) { FPlanes.SetMaxShift(value); }
    // What the preview builder calls to place and draw the plane outlines in its views.
    TPreviewOutlines PreviewOutlines();

    void Paint(QPainter& painter, const TViewport& viewport, const QRectF& widgetArea) override;

protected:
    std::optional<TLayerArea> Extent() const override;

private:
    // Bounds of each figure as drawn now (nothing when it is not drawn).
    TBounds LineBounds() const;
    TBounds ShapeBounds() const;
    TBounds UmrissBounds() const;
    TBounds FillBereichBounds() const;
    // Runs a change of one figure and asks for a repaint of where it was and where it is.
    template <class Change> void ChangeFigure(TBounds (TLayerLine::*figure)() const, Change c);

    TMaskShape FShape;
    bool FMaskPolyVisible = false;
    TArrayOfArrayOfFloatPoint FMaskUmriss;
    bool FMaskUmrissVisible = false;
    TArrayOfFloatPoint FMaskFillBereich;
    bool FMaskFillBereichVisible = false;
    TFloatPoint FPos1;
    TFloatPoint FPos2;
    bool FLinePos1Pos2Visible = false;
    // Where the depth line was before Pos1 moved without a repaint.
    TBounds FLineBefore;
    TLinePlanes FPlanes;
};
