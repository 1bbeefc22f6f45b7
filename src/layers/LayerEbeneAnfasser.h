#pragma once

#include "layers/OverlayLayer.h"
#include "model/EbeneData.h"
#include "paint/MouseUsage.h"

#include <functional>

// The handle of one corner (A, B or C) of the plane being worked on: a small square in the
// corner's colour with the corner's name below it, of the same screen size at every zoom (half
// side 4 view pixels, 6 while the mouse is over it). Hidden while it has no plane; with one it
// follows the corner through the plane's position event for that corner. The mouse dispatch asks
// it for hits and enters its mouse usage (muse_Punkt_A ... _C) when it is grabbed.
//
// The plane is not owned: set it to none before the plane goes.
//
// UI thread only.
class TLayerEbeneAnfasser : public TOverlayLayer {
public:
    // A hit lies less than this many view pixels from the corner in x and in y.
    static constexpr double HitDistance = 6;

    TLayerEbeneAnfasser(TEbenenPunkt punkt, TMouseUsage mouseUsage);
    ~TLayerEbeneAnfasser() override;
    TLayerEbeneAnfasser(const TLayerEbeneAnfasser&) = delete;
    TLayerEbeneAnfasser& operator=(const TLayerEbeneAnfasser&) = delete;

    TEbeneData* EbeneData() const { return FEbeneData; }
    // Shows the handle exactly while a plane is set.
    void SetEbeneData(TEbeneData* value);
    TEbenenPunkt EbenenPunkt() const { return FEbenenPunkt; }
    TMouseUsage MouseUsage() const { return FMouseUsage; }
    bool MouseOver() const { return FMouseOver; }

    // With a plane and shown: |x - px| < HitDistance and |y - py| < HitDistance, (px, py) the
    // corner in view pixels. The answer becomes MouseOver; a change of it repaints and tells
    // OnMouseOver.
    bool HitTest(const QPointF& viewPoint, const TViewport& viewport);
    std::function<void(TLayerEbeneAnfasser& sender)> OnMouseOver;

    // With a plane: the corner's depth-map value when dragged := tiefe, then its position.
    void MoveTo(TFloatPoint newPos, int tiefe);

    void Paint(QPainter& painter, const TViewport& viewport, const QRectF& widgetArea) override;

protected:
    std::optional<TLayerArea> Extent() const override;

private:
    void HandlerPosChange(TObject* sender);
    TNotifyEvent PosEvent() { return TNotifyEvent(this, &TLayerEbeneAnfasser::HandlerPosChange); }
    double HalfSize() const { return FMouseOver ? 6 : 4; }
    QString CornerName() const;
    template <class F> void Change(F change);

    TEbeneData* FEbeneData = nullptr;
    bool FMouseOver = false;
    TEbenenPunkt FEbenenPunkt;
    TMouseUsage FMouseUsage;
    // Where the corner was drawn last, to repaint there when it moves.
    TFloatPoint FShownPos;
};

class TLayerEbeneAnfasser_A : public TLayerEbeneAnfasser {
public:
    TLayerEbeneAnfasser_A() : TLayerEbeneAnfasser(ebp_A, muse_Punkt_A) {}
};

class TLayerEbeneAnfasser_B : public TLayerEbeneAnfasser {
public:
    TLayerEbeneAnfasser_B() : TLayerEbeneAnfasser(ebp_B, muse_Punkt_B) {}
};

class TLayerEbeneAnfasser_C : public TLayerEbeneAnfasser {
public:
    TLayerEbeneAnfasser_C() : TLayerEbeneAnfasser(ebp_C, muse_Punkt_C) {}
};
