#pragma once

#include "layers/OverlayLayer.h"
#include "paint/NetzData.h"

// The mesh layer over the image view: every triangle of the interpolation mesh as three 1-pixel
// edges, each edge in the depth colour of the corner it starts from (the topographic map's level
// colours). Nothing without a mesh. The mesh is not owned; tell the layer when it changed.
//
// UI thread only.
class TLayerNetz : public TOverlayLayer {
public:
    const TNetzData* NetzData() const { return FNetzData; }
    void SetNetzData(const TNetzData* value);
    // The mesh was rebuilt or cleared.
    void NetzChanged();

    void Paint(QPainter& painter, const TViewport& viewport, const QRectF& widgetArea) override;

protected:
    std::optional<TLayerArea> Extent() const override;

private:
    void Changed();

    const TNetzData* FNetzData = nullptr;
    std::optional<TLayerArea> FShown;
};
