/*
 * Builds the overlay layers the tools drive and keeps them in step with the data module. The
 * constructor links the line layer to the preview maker and the mask fill area, creates the three
 * plane-corner handles, and through ConnectMesspunkte one handle and one scale marker per
 * measurement point, each subscribed to that point's change events. The destructor takes those
 * subscriptions and outlines back, so the data module must outlive this object. InDrawingOrder and
 * ScaleLayers hand the layers to the view, and SetOnInvalidate routes their repaint requests. The
 * hit-test, Update and UpdatePen methods turn the module's tool and usage state into pointer-over
 * and visibility.
 */
#include "editor/ToolLayers.h"

#include "editor/DataModuleMain.h"

#include <QAction>

namespace {

// Relies on the edge-filler usages being one unbroken run of TMouseUsage values; any usage placed
// between the two ends would count as an edge-filler usage too.
bool IsEdgefillerUsage(TMouseUsage u) {
    return u >= muse_EdgefillersL_ && u <= muse_Edgefillers_RDraw;
}

// Same range rule as above, for the magnet usages.
bool IsMagnetUsage(TMouseUsage u) {
    return u >= muse_MaskeMagnetMove && u <= muse_MaskeMagnetEin;
}

} // namespace

TToolLayers::TToolLayers(TDataModuleMain& dm, TEdgefillerGeometry& geometry) : FDm(dm) {
    FDm.PreviewMaker().SetOutlines(FLine.PreviewOutlines());
    FLine.Planes().SetPreviewMaker(&FDm.PreviewMaker());
    TMaskSettings& settings = FDm.MaskSettings();
    // Takes the current fill area now, because the handler registered next only runs on later
    // changes.
    FLine.SetMaskFillBereichPoly(settings.MaskFillBereich());
    // The handler captures this; the destructor resets the event to nullptr so that it no longer
    // calls into this object.
    settings.SetOnMaskFillBereichChange(TNotifyEvent(this, 1, [this](TObject*) {
        FLine.SetMaskFillBereichPoly(FDm.MaskSettings().MaskFillBereich());
    }));

    // The index order must match ebp_A .. ebp_C, because PlaneHandleAt and EbeneAnfasser index
    // this array by the plane-point value.
    FEbeneAnfasser = {std::make_unique<TLayerEbeneAnfasser_A>(),
                      std::make_unique<TLayerEbeneAnfasser_B>(),
                      std::make_unique<TLayerEbeneAnfasser_C>()};
    for (auto& handle : FEbeneAnfasser)
        handle->OnMouseOver = [this](TLayerEbeneAnfasser& h) {
            if (OnHandleMouseOver)
                OnHandleMouseOver(h.EbenenPunkt(), h.MouseOver());
        };
    // The mesh shows while a mesh fill is on screen (the contour-line dialog shows and hides it).
    FNetz.SetNetzData(&FDm.NetzData());
    FNetz.SetVisible(false);
    FPinsel.SetEdgefillerGeometry(&geometry);
    // The brush cursor stays hidden until UpdatePen finds a usage that shows it.
    FPinsel.SetVisible(false);
    // Must run before any method that dereferences FAnfasser or FMarker, since the arrays start
    // out empty.
    ConnectMesspunkte();
    // Gives the line layer its band width and ends from the current brush data instead of waiting
    // for the first change.
    PinselDataChanged();
}

TToolLayers::~TToolLayers() {
    FDm.PreviewMaker().SetOutlines({});
    FDm.MaskSettings().SetOnMaskFillBereichChange(nullptr);
    TMesspunktList& points = FDm.MesspunktList();
    for (int i = 0; i < MessPunktCount; ++i) {
        TMesspunktData* p = points.GetMesspunkt(i);
        TLayerAnfasserMesspunkt* h = FAnfasser[std::size_t(i)].get();
        TLayerToolMesspunkt* m = FMarker[std::size_t(i)].get();
        // The position callback is set rather than added to a list, so it is cleared only while it
        // still names this handle; a callback that other code set since then is left in place.
        if (p->OnChangePosition().Owner() == h)
            p->SetOnChangePosition(nullptr);
        // Each Remove uses the same object and method pair as the matching Add in
        // ConnectMesspunkte; a pair that does not match would leave an entry naming a handle that
        // is about to be destroyed.
        p->OnColorChangeList().Remove(TNotifyEvent(h, &TLayerAnfasserMesspunkt::HandlerNewColor));
        p->OnEditLockedList().Remove(
            TNotifyEvent(h, &TLayerAnfasserMesspunkt::HandlerNewEditLocked));
        p->OnVisibleChangeList().Remove(
            TNotifyEvent(h, &TLayerAnfasserMesspunkt::HandlerNewVisible));
        p->OnEnabledChangeList().Remove(
            TNotifyEvent(h, &TLayerAnfasserMesspunkt::HandlerNewEnabled));
        p->OnColorChangeList().Remove(TNotifyEvent(m, &TLayerToolMesspunkt::HandlerNewColor));
        p->OnTiefeChangeList().Remove(
            TNotifyTiefeMPChanged(m, &TLayerToolMesspunkt::HandlerNewTiefe));
    }
}

void TToolLayers::ConnectMesspunkte() {
    TMesspunktList& points = FDm.MesspunktList();
    for (int i = 0; i < MessPunktCount; ++i) {
        TMesspunktData* p = points.GetMesspunkt(i);
        auto handle =
            std::make_unique<TLayerAnfasserMesspunkt>(p->Name(), TMouseUsage(muse_MP1_Move + i));
        TLayerAnfasserMesspunkt* h = handle.get();
        h->SetTiefenmap(&FDm.Tiefenmap());
        // The handlers are called once directly, so the handle starts with the point's current
        // colour, lock, visibility and enabled state; the subscriptions below only deliver later
        // changes.
        h->HandlerNewColor(p);
        h->HandlerNewEditLocked(p);
        h->HandlerNewVisible(p);
        h->HandlerNewEnabled(p);
        // Replaces any position callback the point had before.
        p->SetOnChangePosition(TNotifyEvent(h, &TLayerAnfasserMesspunkt::HandlerNewPosition));
        p->OnColorChangeList().Add(TNotifyEvent(h, &TLayerAnfasserMesspunkt::HandlerNewColor));
        p->OnEditLockedList().Add(TNotifyEvent(h, &TLayerAnfasserMesspunkt::HandlerNewEditLocked));
        p->OnVisibleChangeList().Add(TNotifyEvent(h, &TLayerAnfasserMesspunkt::HandlerNewVisible));
        p->OnEnabledChangeList().Add(TNotifyEvent(h, &TLayerAnfasserMesspunkt::HandlerNewEnabled));
        // The array takes ownership; the raw pointer h that was registered above stays valid until
        // the destructor removes it.
        FAnfasser[std::size_t(i)] = std::move(handle);

        auto marker = std::make_unique<TLayerToolMesspunkt>(TMessPunkt(i));
        TLayerToolMesspunkt* m = marker.get();
        m->HandlerNewColor(p);
        // The marker takes its starting depth here; afterwards HandlerNewTiefe keeps it current.
        m->SetTiefe(p->Tiefe());
        p->OnColorChangeList().Add(TNotifyEvent(m, &TLayerToolMesspunkt::HandlerNewColor));
        p->OnTiefeChangeList().Add(TNotifyTiefeMPChanged(m, &TLayerToolMesspunkt::HandlerNewTiefe));
        FMarker[std::size_t(i)] = std::move(marker);
    }
}

// Later entries paint over earlier ones, so the point handles sit above the brush, and the brush
// sits above the corner handles, mesh and line layer.
std::vector<TViewLayer*> TToolLayers::InDrawingOrder() {
    std::vector<TViewLayer*> layers{&FLine, &FNetz};
    for (auto& h : FEbeneAnfasser)
        layers.push_back(h.get());
    layers.push_back(&FPinsel);
    for (auto& h : FAnfasser)
        layers.push_back(h.get());
    return layers;
}

std::vector<TViewLayer*> TToolLayers::ScaleLayers() {
    std::vector<TViewLayer*> layers;
    for (auto& m : FMarker)
        layers.push_back(m.get());
    return layers;
}

// The scale argument defaults to an empty function, and in that case the markers receive an empty
// OnInvalidate.
void TToolLayers::SetOnInvalidate(const std::function<void(const TLayerArea&)>& view,
                                  const std::function<void(const TLayerArea&)>& scale) {
    FLine.OnInvalidate = view;
    FNetz.OnInvalidate = view;
    FPinsel.OnInvalidate = view;
    for (auto& h : FEbeneAnfasser)
        h->OnInvalidate = view;
    for (auto& h : FAnfasser)
        h->OnInvalidate = view;
    for (auto& m : FMarker)
        m->OnInvalidate = scale;
}

// Walks from the last handle to the first, so the one drawn on top wins. Once a handle is found,
// the rest are only cleared, not tested. Example: with handles 5 and 3 under the pointer, 8 to 6
// miss and are cleared, 5 hits and is returned, and 4 to 1, including 3, are cleared without a
// test.
int TToolLayers::PointHandleAt(const QPointF& view, const TViewport& viewport) {
    int found = 0;
    for (int k = MessPunktCount; k >= 1; --k) {
        TLayerAnfasserMesspunkt& h = *FAnfasser[std::size_t(k - 1)];
        if (!found && h.HitTest(view, viewport))
            found = k;
        else
            h.SetMouseOver(false);
    }
    return found;
}

// Unlike PointHandleAt, every corner handle is hit-tested, from ebp_C down to ebp_A. The first hit
// is kept, and its ebp value is used directly as the array index.
int TToolLayers::PlaneHandleAt(const QPointF& view, const TViewport& viewport) {
    int found = -1;
    for (int p = ebp_C; p >= ebp_A; --p) {
        TLayerEbeneAnfasser& h = *FEbeneAnfasser[std::size_t(p)];
        // A hit test also clears the pointer-over of the handles below the one found.
        const bool hit = h.HitTest(view, viewport);
        if (found < 0 && hit)
            found = p;
    }
    return found;
}

void TToolLayers::PinselDataChanged() {
    FLine.HandlerPinselDataChanged(FDm.PinselData());
}

void TToolLayers::ToolDataChanged() {
    // With no active tool preset, the planes are released, so no triangles of the previous tool
    // stay on screen.
    if (const TToolData* tool = FDm.AktToolData())
        FLine.UpdateEbenenFrom(*tool);
    else
        FLine.Planes().Release();
}

void TToolLayers::Update() {
    FLine.SetMaskUmrissVisible(FDm.Action(QStringLiteral("ActionMaskeRahmen"))->isChecked());
    FLine.SetMaskFillBereichVisible(FDm.AktTool() == ttool_MaskiereFill &&
                                    FDm.MaskSettings().MaskFillBereichVisible());
    const TMouseUsage usage = FDm.MouseUsage();
    // The line end points show only while a line is being drawn or its second end moved, not while
    // the line tool merely hovers.
    FLine.SetLinePos1Pos2Visible(usage == muse_LineDraw || usage == muse_LineMove2);
}

void TToolLayers::SetHandleEbene(TEbeneData* plane) {
    for (auto& h : FEbeneAnfasser)
        h->SetEbeneData(plane);
}

void TToolLayers::UpdatePen(TMouseUsage usage, TFloatPoint position, bool penHidden) {
    // Relies on muse_PinselMove .. muse_LineMove2 being one range. The mask brush shows during
    // muse_MaskePinsel only while penHidden is false.
    const bool shown = (usage >= muse_PinselMove && usage <= muse_LineMove2) ||
                       usage == muse_MaskePinselMove || (usage == muse_MaskePinsel && !penHidden) ||
                       usage == muse_MaskeLinieMove || IsMagnetUsage(usage) ||
                       IsEdgefillerUsage(usage);
    if (IsMagnetUsage(usage)) {
        FPinsel.SetPenUsage(penuse_Magnet);
        // The magnet cursor is drawn as the search circle, so its size is the diameter: a search
        // radius of 15 gives a size of 30.
        FPinsel.SetSize(2 * FDm.MaskSettings().EdgeSearchRadius());
    } else if (IsEdgefillerUsage(usage)) {
        FPinsel.SetPenUsage(penuse_Edgefillers);
    } else if (usage != muse_EdgeFillersSize) {
        FPinsel.SetPenUsage(penuse_Pen);
        FPinsel.SetPinselForm(FDm.PinselData().Form());
        FPinsel.SetSize(FDm.PinselData().Size());
    }
    FPinsel.SetPosition(position);
    FPinsel.SetMouseUsage(usage);
    // This tests the pen's stored usage rather than the new usage, so during muse_EdgeFillersSize
    // the edge-filler refresh still runs when the pen was already in edge-filler form.
    if (FPinsel.PenUsage() == penuse_Edgefillers)
        FPinsel.EdgefillersChanged();
    // Visibility is set last, after position and size are current.
    FPinsel.SetVisible(shown);
}
