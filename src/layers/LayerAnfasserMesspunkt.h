#pragma once

#include "base/Bitmap32.h"
#include "base/Event.h"
#include "base/FloatPoint.h"
#include "layers/OverlayLayer.h"
#include "paint/MouseUsage.h"

#include <QImage>
#include <QString>

#include <functional>

// The handle of one measurement point over the image view: a disc with a cross cut through it in
// the point's colour, of the same screen size at every zoom (17 x 17 view pixels, 19 x 19 while
// the mouse is over it, then with the point's name and "Tiefe: <depth>" beside it). The mouse
// dispatch asks it for hits and enters its mouse usage (muse_MP1_Move ... muse_MP8_Move) when it
// is grabbed; the handle follows the point through the point's events.
//
// UI thread only.
class TLayerAnfasserMesspunkt : public TOverlayLayer {
public:
    // Half the side of the square round the position that answers hits, in view pixels.
    static constexpr double HalfSize = 8;

    TLayerAnfasserMesspunkt(const QString& name, TMouseUsage mouseUsage);

    // The depth map the label reads the depth from (not owned; may be null).
    void SetTiefenmap(const Bitmap32* tiefenmap) { FTiefenmap = tiefenmap; }

    const QString& Name() const { return FName; }
    TMouseUsage MouseUsage() const { return FMouseUsage; }
    TFloatPoint Position() const { return FPosition; }
    void SetPosition(TFloatPoint value);
    TColor32 Color() const { return FColor; }
    void SetColor(TColor32 value);
    bool Locked() const { return FLock; }
    bool Enabled() const { return FEnabled; }
    bool MouseOver() const { return FMouseOver; }
    // Turning it on reads the depth for the label; a change repaints and tells OnMouseOver.
    void SetMouseOver(bool value);
    std::function<void(TLayerAnfasserMesspunkt& sender)> OnMouseOver;

    // True when the point is enabled, not edit-locked, shown, and viewPoint lies in the square
    // of HalfSize round it; the answer becomes MouseOver.
    bool HitTest(const QPointF& viewPoint, const TViewport& viewport);

    // The depth under the position (rounded, clamped to the picture): the red byte of the depth
    // map; -1 without one.
    int GetTiefe() const;
    const QString& HotText() const { return FHotText; }
    const QImage& Icon() const { return FIcon; }
    const QImage& IconHot() const { return FIconHot; }

    // Listeners of the measurement point's events; senders that are no measurement point are
    // ignored.
    void HandlerNewPosition(TObject* sender);
    void HandlerNewColor(TObject* sender);
    void HandlerNewEditLocked(TObject* sender);
    void HandlerNewVisible(TObject* sender);
    void HandlerNewEnabled(TObject* sender);

    void Paint(QPainter& painter, const TViewport& viewport, const QRectF& widgetArea) override;

protected:
    std::optional<TLayerArea> Extent() const override;

private:
    void DrawIcons();
    void UpdateLabel();
    template <class F> void Change(F change);

    QImage FIcon;
    QImage FIconHot;
    int FTiefe = -1;
    TFloatPoint FPosition{100, 100};
    bool FLock = false;
    bool FEnabled = true;
    QString FHotText;
    QString FName;
    TMouseUsage FMouseUsage;
    TColor32 FColor = 0xFF00FF00u;
    bool FMouseOver = false;
    const Bitmap32* FTiefenmap = nullptr;
};
