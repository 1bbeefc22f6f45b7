#pragma once

#include "layers/LayerArea.h"
#include "layers/ViewLayer.h"

#include <functional>

// An overlay drawn by the program over the image view (lines, handles, cursors) rather than a
// bitmap. A change asks for a repaint of just the part of the view it touches, through
// OnInvalidate, which the view connects to its repaint of that area; a layer that is hidden asks
// for nothing, except when it is hidden or shown.
//
// UI thread only.
class TOverlayLayer : public TViewLayer {
public:
    std::function<void(const TLayerArea&)> OnInvalidate;

    void SetVisible(bool visible) override;

protected:
    // Everything the layer would draw now, whether shown or not; nothing when it draws nothing.
    virtual std::optional<TLayerArea> Extent() const = 0;

    // Asks for a repaint of image bounds widened by margins (view pixels), when shown.
    void Invalidate(const TBounds& image, const QMarginsF& margins) const;
    void Invalidate(const std::optional<TLayerArea>& area) const;
};
