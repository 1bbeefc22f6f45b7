#pragma once

#include "editor/DataModulTypes.h"
#include "model/ToolDataTypes.h"
#include "paint/MouseUsage.h"

#include <functional>

class TDataModuleMain;
class TEbeneData;

// The three state variables of the tool and mouse dispatch and their rules: the active tool
// (which tool button is down), the mouse usage (the detailed state within the tool: hovering,
// drawing, resizing, dragging a point) and the pipette target (which constant of the active
// tool preset or of the plane being edited receives a picked depth).
//
// The state itself lives in the controller's fields; this class is the only writer apart from
// the controller's raw field setters used when a pair is left.
//
// Hand, plane and pipette tools remember the tool and usage they replaced, so that the
// temporary hand, the end of a plane edit and the pipette can hand back. Every change ends
// with OnCursorChanged (the brush cursor, the line end points and the pointer shape follow the
// usage) and, for tools and targets, the controller's UpdateActions.
//
// User-interface thread only.
class TToolStateMachine {
public:
    explicit TToolStateMachine(TDataModuleMain& dm);
    TToolStateMachine(const TToolStateMachine&) = delete;
    TToolStateMachine& operator=(const TToolStateMachine&) = delete;

    // Selects a tool; the hand, plane and pipette tools first remember the tool and usage they
    // replace. The usage becomes the tool's own (UpdateToolMouseUsage without a usage).
    void SetAktTool(TToolTypes tool);
    // muse_Unknown: the usage that belongs to the active tool (some tools keep a usage of
    // their own they are in); any other value is set as it is.
    void UpdateToolMouseUsage(TMouseUsage usage = muse_Unknown);
    // Stores the usage. Leaving an armed tool pipette disarms its target; a size drag
    // remembers the usage it returns to.
    void SetMouseUsage(TMouseUsage usage);

    // The pipette target. Armed targets and the plane targets select the pipette tool;
    // disarming a tool target hands the tool back.
    void SetMouseUsageTiefe(TMouseUsageTiefe target);
    // Keeps the target on a constant of the tool preset (or of the plane being edited):
    // called whenever the preset, its fill mode or value sources, or the edited plane change.
    void UpdateMouseUsageTiefe();
    // A pipette action: switches between the armed and the not-armed form of its target.
    void TogglePipette(TMouseUsageTiefe target);
    // Whether a target names a constant that a picked depth may be written to now.
    bool IsTargetValid(TMouseUsageTiefe target) const;

    // The plane the plane panel edits, or nullptr.
    static TEbeneData* EditedEbene();

    // Target classes.
    static bool IsArmed(TMouseUsageTiefe t);
    static TMouseUsageTiefe Armed(TMouseUsageTiefe t);
    static TMouseUsageTiefe NotArmed(TMouseUsageTiefe t);
    static bool IsPlaneTarget(TMouseUsageTiefe t);  // Ebene_A .. Ebene_CT
    static bool IsSwivelTarget(TMouseUsageTiefe t); // Swiv_A .. Swiv_CT
    // The tool slot a target writes (dfms_Einz for none).
    static TData_FillmodusSrc SlotOf(TMouseUsageTiefe t);
    // The plane point of a plane or swivel target (ebp_A for the others).
    static int PunktOf(TMouseUsageTiefe t);

    // The brush cursor follows the usage: the dispatch refreshes the cursor layer, the line end
    // points and the pointer shape.
    std::function<void()> OnCursorChanged;

private:
    // The plane/swivel target rule: keep a target of a constant point of `plane`, else the
    // first constant point's not-armed target, none when no point is constant.
    void KeepPlaneTarget(const TEbeneData* plane, TMouseUsageTiefe firstTarget);
    void Refresh();

    TDataModuleMain& FDm;
};
