/*
 * Turns layer changes into repaint requests: a change of visibility repaints the extent whichever
 * way it flips, while the Invalidate overloads ask only while the layer is shown.
 */
#include "layers/OverlayLayer.h"

void TOverlayLayer::SetVisible(bool visible) {
    // Setting the same visibility again asks for nothing.
    if (visible == Visible())
        return;
    TViewLayer::SetVisible(visible);
    const std::optional<TLayerArea> area = Extent();
    if (area && OnInvalidate)
        OnInvalidate(*area);
}

void TOverlayLayer::Invalidate(const TBounds& image, const QMarginsF& margins) const {
    if (image)
        Invalidate(TLayerArea{*image, margins});
}

void TOverlayLayer::Invalidate(const std::optional<TLayerArea>& area) const {
    if (area && Visible() && OnInvalidate)
        OnInvalidate(*area);
}
