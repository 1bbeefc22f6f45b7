#pragma once

#include "editor/DataModulTypes.h"
#include "model/ToolDataTypes.h"
#include "paint/MouseUsage.h"

class TDataModuleMain;
class TEbeneAdjust;
class TToolAdjust;

// The plane commands of the tool panel's four slots (k = 0 fill, 1 minuend, 2 subtrahend,
// 3 swivel): add, duplicate, edit and delete a slot's plane, accept or cancel the plane edit,
// and renaming the working tool.
//
// Plane editing is a modal flow shared by the tool panel and the plane panel: from an add,
// duplicate or edit to accept or cancel, the side shows the plane panel, the plane tool is
// active, every slot of the working tool resolves to the edited copy and the plane handles show
// it. Ending the edit returns to the tool view and to the tool (and usage) that was active when
// the flow switched to the plane tool.
//
// User-interface thread only.
class TEbeneCommands {
public:
    TEbeneCommands(TDataModuleMain& dm, TToolAdjust& tool, TEbeneAdjust& ebene);

    void Add(int k);
    void Dup(int k);
    void Edit(int k);
    // Deletes the slot's plane after asking; refused (with a message) for the only plane and
    // for a plane more than one tool slot uses.
    void Del(int k);
    void Ok();
    void Cancel();
    // Asks for a new name of the working tool.
    void Rename();
    // The close query: an open plane edit ends (asking when changed) and the tool view returns.
    bool ClosePlaneEdit();

    static TData_FillmodusSrc SlotOf(int k);

private:
    void Begin(int k, bool existing, bool duplicate);
    // Back to the tool view and the tool of before; the tool's slots leave the copy.
    void Finish();

    TDataModuleMain& FDm;
    TToolAdjust& FTool;
    TEbeneAdjust& FEbene;
    // The plane flow selected the plane tool and hands back to these.
    bool FToolSwitched = false;
    TToolTypes FSavedTool = ttool_Hand;
    TMouseUsage FSavedUsage = muse_None;
};
