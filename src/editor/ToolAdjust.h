#pragma once

#include "editor/PanelEditTypes.h"
#include "editor/ToolAdjustSwivel.h"
#include "editor/ToolAdjustValue.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TDataModuleMain;
class TToolData;

// The tool panel's editing logic. The panel never edits a preset of the tool list directly: it
// owns a working copy ("Adjust_Tool") that holds what it shows, and that copy is the tool the
// brush, the line, the fill and the pipettes use. A change in the panel therefore acts on the
// next stroke at once, while the preset changes only when the edit is accepted ("Übernehmen")
// and is restored when it is discarded ("Verwerfen").
//
// Once initialised the panel is always in an edit: of the tool list's current preset, or of a
// new preset between "Hinzufügen" and accept or discard. Any change of the list's current
// preset ends the running edit (asking when the copy was changed) and begins the next.
//
// The panel widgets subscribe to OnShow and fill their controls from the getters; their
// controls' changes come back through Change and the commands. A value written into the copy
// from elsewhere (a picked depth) shows at once as well.
//
// User-interface thread only.
class TToolAdjust {
public:
    struct TPresetEintrag {
        QString Name;
        TToolData* Preset = nullptr; // nullptr: the new preset being created
    };
    // The controls of the panel itself.
    struct TEingabe {
        int PresetIndex = -1;                  // position in Presets(), -1: no selection
        TToolFillModus FillMode = tfm_Unknown; // tfm_Unknown: no selection
        double Offset = 0;
    };

    explicit TToolAdjust(TDataModuleMain& dm);
    ~TToolAdjust();
    TToolAdjust(const TToolAdjust&) = delete;
    TToolAdjust& operator=(const TToolAdjust&) = delete;

    TToolData& ToolData() { return *FToolData; }
    const TToolData& ToolData() const { return *FToolData; }
    // The preset being edited; nullptr while a new one is being created, and after the list
    // was read anew during the edit.
    TToolData* OrgData() const { return FPOrgData; }
    bool IsInit() const { return FisInit; }
    bool IsNew() const { return FisInit && !FPOrgData && !FOrgGone; }
    // The lists are about to be read anew: the edited preset goes with its list (accepting the
    // edit afterwards writes nowhere), and the copy lets go of the list's planes.
    void ListsReplacing();

    // Once, when the main window is first shown: the copy becomes the painting tool, the list
    // gets a current preset, and its edit begins.
    void InitFrame();
    // Begins editing a preset of the list, or a new preset for nullptr (asks for its name;
    // cancelling returns to the list's current preset).
    void EditBeg(TToolData* editData);
    void EditEnd(TEditResult result);
    // The close query of the main window and of saving the defaults: ends the edit, asking.
    bool FormCloseQuery();

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate();
    // The panel's controls changed: write them, then read everything again.
    void Change(const TEingabe& e);
    void ReadFromStoredata();

    // ---- what the panel shows ----
    const std::vector<TPresetEintrag>& Presets() const { return FPresets; }
    int PresetIndex() const { return FPresetIndex; }
    std::vector<TEbeneEintrag> Ebenen() const;
    // The amount of raise / lower: V(minuend) + offset - V(subtrahend) with V a constant or a
    // measurement point's depth (0 for a plane); "---" in the other modes.
    QString Betrag() const;
    // Not locked and a pair open: the controls may change the copy.
    bool Free() const;
    bool Changed() const;
    TToolAdjustValue& Value(int i) { return FValues[std::size_t(i)]; }
    const TToolAdjustValue& Value(int i) const { return FValues[std::size_t(i)]; }
    TToolAdjustSwivel& Swivel() { return FSwivel; }

    // ---- commands ----
    void ListAdd();
    // Asks, then deletes the current preset (never the last one).
    void ListDel();
    void ToggleEditLock();
    // A new name for the copy; the preset takes it when the edit is accepted.
    void Rename(const QString& name);
    // Refreshes the states of the panel's actions and, when they changed, the panel.
    void SyncState();
    // The copy's slot planes were resolved again: whoever draws or paints them takes them.
    void ShowEbenen() {
        if (OnEbenenShown)
            OnEbenenShown();
    }
    // The base plane of the swivel slot changed its point values (a handle was dragged).
    void HandlerToolEbeneDataChanged();
    // A measurement point's depth changed.
    void HandlerNewTiefe(TMessPunkt mp, int tiefe);

    TShowListeners OnShow;
    // The plane outlines of the copy are to be drawn again.
    std::function<void()> OnEbenenShown;

private:
    void BindCopy();
    TToolData* CurrentPreset() const;
    void FillPresets();
    void WriteToStoredata(const TEingabe& e);
    void UpdateLayout();
    void UpdateButtons();
    void SubChanged();
    void Show();
    // Everything the panel shows that may change without the panel's doing.
    std::vector<int> ShownState() const;

    TDataModuleMain& FDm;
    std::unique_ptr<TToolData> FToolData;
    TToolData* FPOrgData = nullptr;
    // The edited preset went with its list (FPOrgData is null, yet the edit is not a new preset).
    bool FOrgGone = false;
    bool FisInit = false;
    int FUpdateCount = 0;
    std::vector<TPresetEintrag> FPresets;
    int FPresetIndex = -1;
    std::array<TToolAdjustValue, 3> FValues;
    TToolAdjustSwivel FSwivel;
    std::vector<int> FShown;
};
