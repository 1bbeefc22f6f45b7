#pragma once

#include "base/Colour.h"
#include "base/Event.h"
#include "layers/OverlayLayer.h"
#include "model/MesspunktTypes.h"

#include <QImage>

// A marker on the depth scale (the narrow view of the depths 0 to 255, top to bottom, two
// pixels per depth): a picture of width x 16 pixels, transparent but for a line along row 8 -
// in the marker's colour from x = 0 to 100, black from 101 to the icon - and a 16 x 16 icon at
// the icon position. It lies from x = 40 to width + 40 and from y = 2 d - 8 to 2 d + 8 for the
// depth d, in the scale's own pixels, and is shown exactly while the depth is 0 or more.
//
// UI thread only.
class TLayerToolCustom : public TOverlayLayer {
public:
    TLayerToolCustom(const QImage& icon, int width, int iconPos);

    int Tiefe() const { return FTiefe; }
    void SetTiefe(int value);
    TColor32 Color() const { return FColor; }
    void SetColor(TColor32 value);
    // The marker's place on the scale.
    QRectF Location() const;
    const QImage& Bitmap() const { return FBitmap; }

    // Listener of a depth event (the mouse marker hears the depth under the pointer).
    void HandleOnTiefeChanged(TObject* sender, int tiefe);

    void Paint(QPainter& painter, const TViewport& viewport, const QRectF& widgetArea) override;

protected:
    std::optional<TLayerArea> Extent() const override;

private:
    void DrawBitmap();

    int FWidth;
    int FHalfHeight = 8;
    TColor32 FColor = 0xFF00FF00u;
    int FTiefe = -1;
    int FIconPos;
    QImage FIcon;
    QImage FBitmap;
};

// The marker of the depth under the pointer: a pointer icon at 108 of 124 pixels.
class TLayerToolMouse : public TLayerToolCustom {
public:
    TLayerToolMouse();
};

// The marker of one measurement point's depth: its numbered icon at 124 + 16 i of 140 + 16 i
// pixels (i = 0 ... 7), in the point's colour.
class TLayerToolMesspunkt : public TLayerToolCustom {
public:
    explicit TLayerToolMesspunkt(TMessPunkt messpunkt);

    // Listeners of the measurement point's events: its colour, its depth.
    void HandlerNewColor(TObject* sender);
    void HandlerNewTiefe(TObject* sender, TMessPunkt messpunkt, int tiefe);

private:
    TMessPunkt FMesspunkt;
};
