#pragma once

#include "base/FloatPoint.h"
#include "base/FloatRect.h"
#include "editor/EbenePunktAdjust.h"
#include "editor/PanelEditTypes.h"
#include "model/ToolDataTypes.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>

class TDataModuleMain;
class TEbeneData;
class TToolAdjust;

// The plane panel's editing logic: one plane at a time, on a working copy ("Ebenen_Ebene")
// that the panel owns. While an edit is open every plane slot of every tool resolves to that
// copy, so strokes, outlines and the preview follow the unsaved edit at once. A new or
// duplicated plane exists only in the copy until it is accepted; only then does it enter the
// plane list, with the EbeneID it got when the edit began.
//
// The panel is idle (showing the last plane) or editing an existing plane (OrgData set) or a
// new or duplicated one (OrgData nullptr). EditBeg opens, EditEnd closes.
//
// User-interface thread only.
class TEbeneAdjust {
public:
    TEbeneAdjust(TDataModuleMain& dm, TToolAdjust& tool);
    ~TEbeneAdjust();
    TEbeneAdjust(const TEbeneAdjust&) = delete;
    TEbeneAdjust& operator=(const TEbeneAdjust&) = delete;

    TEbeneData& EbeneData() { return *FEbeneData; }
    const TEbeneData& EbeneData() const { return *FEbeneData; }
    // The plane of the list being edited; nullptr while a new or duplicated one is, and after
    // the list was read anew during the edit.
    TEbeneData* OrgData() const { return FEbOrgData; }
    // The plane list is about to be read anew: the edited plane goes with it, and accepting
    // the edit afterwards writes nowhere.
    void ListsReplacing();
    bool IsInit() const { return FisInit; }
    bool IsEdit() const { return FIsEdit; }
    // The tool slot the edit belongs to.
    TData_FillmodusSrc Slot() const { return Fdfms; }
    TEbenePunktAdjust& Punkt(TEbenenPunkt p) { return FPunkte[std::size_t(p)]; }

    void InitFrame();
    // Edits a plane of the list, or (editData nullptr) a copy of the slot's plane (duplicate)
    // or of the default plane placed in the visible part of the picture (new); those two ask
    // for a name, and cancelling discards them.
    void EditBeg(TEbeneData* editData, TData_FillmodusSrc slot, bool duplicate);
    void EditEnd(TEditResult result);
    bool FormCloseQuery();
    // The name field changed.
    void Change(const QString& name);
    void ReadFromStoredata();

    // Accept is possible exactly when the copy was changed; the cancel button then reads
    // "Verwerfen", else "Schließen".
    bool OkEnabled() const;
    QString CancelCaption() const;

    // The name a plane duplicated from one named `name` gets: the duplicate mark appended
    // unless the name already carries it after its first character, made unique in the list.
    QString DuplicateName(const QString& name) const;
    // The slot texts "Füllen", "Minuend", "Subtrahend", "Schwenken" (k = 0 .. 3).
    static QString SlotText(TData_FillmodusSrc slot);
    // The points of a new plane in the visible rectangle: C at the top centre, A and B at a
    // quarter and three quarters of the width near the bottom.
    static std::array<TFloatPoint, 3> NewPunkte(const TFloatRect& visible);

    void HandlerNewTiefe(TMessPunkt mp, int tiefe);

    // The part of the picture the view shows, in depth-map pixels; unset: the whole picture.
    std::function<TFloatRect()> VisibleImageRect;
    TShowListeners OnShow;

private:
    void BindCopy();
    TEbeneData* SelectedEbene() const;
    void UpdateButtons();
    void PunktChanged(bool withPreview);

    TDataModuleMain& FDm;
    TToolAdjust& FTool;
    std::unique_ptr<TEbeneData> FEbeneData;
    std::unique_ptr<TEbeneData> FEbDefData;
    TEbeneData* FEbOrgData = nullptr;
    // The edited plane went with its list (FEbOrgData is null, yet the edit is not a new plane).
    bool FOrgGone = false;
    bool FisInit = false;
    bool FIsEdit = false;
    bool FIsUpdate = true;
    TData_FillmodusSrc Fdfms = dfms_Einz;
    std::array<TEbenePunktAdjust, 3> FPunkte;
};
