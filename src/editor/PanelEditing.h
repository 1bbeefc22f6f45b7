#pragma once

#include "base/FloatPoint.h"
#include "base/FloatRect.h"
#include "editor/EbeneAdjust.h"
#include "editor/EbeneCommands.h"
#include "editor/MesspunktAnzeige.h"
#include "editor/PanelEditTypes.h"
#include "editor/ToolAdjust.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TDataModuleMain;
class TEbeneData;

// The editing logic behind the side panels of the "Werkzeug" page, owned by the controller for
// the whole run: the tool panel's working copy, the plane panel's copy, the plane and tool-name
// commands and the eight measurement-point panels. It attaches the handlers of those actions,
// the close checks (plane panel, then tool panel) that the close query and saving the defaults
// run, and re-reads the panels after a work-state or settings file was read.
//
// Besides the panels it tells the view what to draw: the plane the three plane handles show
// (the edited plane while a plane is edited, else the swivel base plane in swivel mode, else
// none), and which point panels to highlight (pointer over a plane handle with the plane tool,
// or the point is the pipette target while the plane pipette is used or the pointer is over the
// depth scale).
//
// User-interface thread only.
class TPanelEditing {
public:
    explicit TPanelEditing(TDataModuleMain& dm);
    ~TPanelEditing();
    TPanelEditing(const TPanelEditing&) = delete;
    TPanelEditing& operator=(const TPanelEditing&) = delete;

    TToolAdjust& ToolAdjust() { return *FToolAdjust; }
    TEbeneAdjust& EbeneAdjust() { return *FEbeneAdjust; }
    TEbeneCommands& Commands() { return *FCommands; }
    TMesspunktAnzeige& Messpunkt(int index) { return *FMesspunkte[std::size_t(index)]; }

    // Once the main window is shown: the plane panel, then the tool panel begin.
    void InitFrames();

    // ---- what the view draws ----
    TEbeneData* HandleEbene() const;
    // The handle plane or the working tool's slot planes may have changed (the handles and the
    // plane outlines are drawn again).
    TShowListeners OnEbenen;
    // The pointer is over a plane handle (from the handle layers).
    void SetHandleMouseOver(TEbenenPunkt p, bool over);
    // Highlight of a point panel of the plane panel (swivel false) or of the swivel panel.
    bool PunktSelected(bool swivel, TEbenenPunkt p) const;
    TShowListeners OnHighlight;
    // After every refresh of the action states (the pipettes' and the lock's pictures follow).
    TShowListeners OnActionsUpdated;

    // ---- what only the window can do ----
    // The part of the picture the view shows (new planes are placed in it).
    void SetVisibleImageRect(std::function<TFloatRect()> visible);
    // Centres the view on a depth-map position (as after a wheel zoom) and lets the preview
    // window follow.
    std::function<void(const TFloatPoint&)> CentreView;
    // Double-click on a point's name: the point is shown and the view centred on it.
    void ShowMesspunkt(int index);

private:
    void AttachActions();
    void ConnectPoints();
    void BindHandles();
    void UpdatePanelActions();
    void UpdateHighlight();
    void ListsReplacing();
    void StateLoaded();

    TDataModuleMain& FDm;
    // The controller's callbacks into this object (close checks, list notices, action steps).
    std::vector<TSubscription> FSubscriptions;
    std::unique_ptr<TToolAdjust> FToolAdjust;
    std::unique_ptr<TEbeneAdjust> FEbeneAdjust;
    std::unique_ptr<TEbeneCommands> FCommands;
    std::array<std::unique_ptr<TMesspunktAnzeige>, 8> FMesspunkte;
    std::array<bool, 3> FHandleOver{};
    std::array<bool, 6> FSelected{};
    // The list plane whose point changes refresh the swivel panel (let go of before the lists
    // are read anew).
    TEbeneData* FSwivelBound = nullptr;
    TEbeneData* FHandleEbene = nullptr;
};
