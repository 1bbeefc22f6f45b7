#pragma once

#include "base/Bitmap32.h"
#include "layers/ViewLayer.h"

// Shows a Bitmap32 over a rectangle of the depth map (by default its own size at (0, 0)),
// nearest-neighbour scaled, with its own opacity. The bitmap is not owned and not copied.
class TBitmapLayer : public TViewLayer {
public:
    explicit TBitmapLayer(const Bitmap32* bitmap = nullptr) : FBitmap(bitmap) {}

    void SetBitmap(const Bitmap32* bitmap) { FBitmap = bitmap; }
    const Bitmap32* Bitmap() const { return FBitmap; }
    // Opacity 0..255 applied on top of the pixels' own alpha.
    int Opacity() const { return FOpacity; }
    void SetOpacity(int opacity) { FOpacity = opacity < 0 ? 0 : (opacity > 255 ? 255 : opacity); }

    void Paint(QPainter& painter, const TViewport& viewport, const QRectF& widgetArea) override;

private:
    const Bitmap32* FBitmap = nullptr;
    int FOpacity = 255;
};
