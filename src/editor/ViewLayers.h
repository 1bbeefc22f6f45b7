#pragma once

#include "layers/BitmapLayer.h"

#include <vector>

class Bitmap32;
class TViewLayer;

// The bitmap layers the controller places on the image view, bottom to top: the depth map
// itself, then the mono, anaglyph, topographic, overflow, mask and Sobel-edge overlays. All of
// them are placed over the whole depth map and follow the view's zoom. Layers of other kinds
// (lines, handles, brush cursor) are added above these by their owners.
//
// The layers only point at bitmaps the controller owns; nothing is copied for display.
struct TViewLayers {
    TBitmapLayer Tiefenmap;
    TBitmapLayer Mono;
    TBitmapLayer Anaglyph;
    TBitmapLayer Topo;
    TBitmapLayer Overflow;
    TBitmapLayer Maske;
    TBitmapLayer Sobel;

    // Bottom to top, for the view to paint.
    std::vector<TViewLayer*> InDrawingOrder() {
        return {&Tiefenmap, &Mono, &Anaglyph, &Topo, &Overflow, &Maske, &Sobel};
    }
};
