#pragma once

#include "layers/LayerAnfasserMesspunkt.h"
#include "layers/LayerArea.h"
#include "layers/LayerEbeneAnfasser.h"
#include "layers/LayerLine.h"
#include "layers/LayerNetz.h"
#include "layers/LayerPinsel.h"
#include "layers/LayerToolCustom.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TDataModuleMain;
class TViewLayer;

// The overlay layers the tools drive, owned by the controller's dispatch for the whole run and
// kept in step with the model, bottom to top: the line layer (depth line, plane triangles of the
// current tool, mask shape being drawn, outline of the current mask, search area of the
// same-colour tool), the mesh layer, the three corner handles of the plane being edited, the
// brush cursor and the eight measurement-point handles; on the depth scale the eight
// measurement-point markers.
//
// The window places InDrawingOrder() above the bitmap layers of the view and ScaleLayers() on
// the depth scale, and repaints what OnInvalidate names (view layers in view pixels of the
// view's transform, scale layers in scale pixels).
//
// User-interface thread only.
class TToolLayers {
public:
    TToolLayers(TDataModuleMain& dm, TEdgefillerGeometry& geometry);
    ~TToolLayers();
    TToolLayers(const TToolLayers&) = delete;
    TToolLayers& operator=(const TToolLayers&) = delete;

    TLayerLine& Line() { return FLine; }
    TLayerNetz& Netz() { return FNetz; }
    TLayerPinsel& Pinsel() { return FPinsel; }
    // Corner handle ebp_A .. ebp_C; measurement-point handle and scale marker 0 .. 7.
    TLayerEbeneAnfasser& EbeneAnfasser(int punkt) { return *FEbeneAnfasser[std::size_t(punkt)]; }
    TLayerAnfasserMesspunkt& Anfasser(int index) { return *FAnfasser[std::size_t(index)]; }
    TLayerToolMesspunkt& Marker(int index) { return *FMarker[std::size_t(index)]; }

    // Bottom to top, for the view to paint above the bitmap layers.
    std::vector<TViewLayer*> InDrawingOrder();
    std::vector<TViewLayer*> ScaleLayers();
    void SetOnInvalidate(const std::function<void(const TLayerArea&)>& view,
                         const std::function<void(const TLayerArea&)>& scale = {});

    // The handle under a view position (and pointer-over for all of them): measurement point
    // 1 .. 8 (0 for none) and plane corner ebp_A .. ebp_C (-1 for none); the handle drawn on top
    // wins.
    int PointHandleAt(const QPointF& view, const TViewport& viewport);
    int PlaneHandleAt(const QPointF& view, const TViewport& viewport);

    // The brush settings changed: bands take their width and ends.
    void PinselDataChanged();
    // The tool preset (or the plane it resolves to) changed: the triangles follow.
    void ToolDataChanged();
    // The layer part of UpdateActions: the mask outline with "Maskenrahmen", the search area
    // with the same-colour tool and its option, the depth line with the line tool's chain.
    void Update();
    // The plane whose corners the handles show (the plane being edited, or the tool's swivel
    // plane); none hides them.
    void SetHandleEbene(TEbeneData* plane);
    TEbeneData* HandleEbene() const { return FEbeneAnfasser[0]->EbeneData(); }
    // Pointer-over of a corner handle changed (the plane panel highlights that point).
    std::function<void(TEbenenPunkt punkt, bool over)> OnHandleMouseOver;
    // The brush cursor for a usage: shown in the pen usages (not while the mask brush draws:
    // penHidden), as the depth brush, the magnet's search circle or the edge-filler pen.
    void UpdatePen(TMouseUsage usage, TFloatPoint position, bool penHidden);

private:
    void ConnectMesspunkte();

    TDataModuleMain& FDm;
    TLayerLine FLine;
    TLayerNetz FNetz;
    std::array<std::unique_ptr<TLayerEbeneAnfasser>, 3> FEbeneAnfasser;
    TLayerPinsel FPinsel;
    std::array<std::unique_ptr<TLayerAnfasserMesspunkt>, 8> FAnfasser;
    std::array<std::unique_ptr<TLayerToolMesspunkt>, 8> FMarker;
};
