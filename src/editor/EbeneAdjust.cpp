/*
 * Runs the plane panel on one working copy. EditBeg loads that copy from a list plane, from a
 * duplicate or from the default plane, and EditEnd writes it back, adds it to the list or drops
 * it. Each call waits for InitFrame through FisInit. The three point panels read the copy and
 * report changes through PunktChanged. A hook in ModelContext hands the copy to every tool while
 * FIsEdit is set.
 */
#include "editor/EbeneAdjust.h"

#include "editor/DataModuleMain.h"
#include "editor/ToolAdjust.h"
#include "model/EbeneData.h"
#include "model/ModelContext.h"
#include "texts/Text.h"

#include <QAction>

TEbeneAdjust::TEbeneAdjust(TDataModuleMain& dm, TToolAdjust& tool)
    : FDm(dm), FTool(tool),
      FEbeneData(std::make_unique<TEbeneData>(QStringLiteral("Ebenen_Ebene"))),
      FEbDefData(std::make_unique<TEbeneData>(QStringLiteral("Ebenen_Ebene"))),
      FPunkte{TEbenePunktAdjust(ebp_A), TEbenePunktAdjust(ebp_B), TEbenePunktAdjust(ebp_C)} {
    // Each point panel reads and writes the working copy, and its changes reach PunktChanged.
    for (TEbenePunktAdjust& p : FPunkte) {
        p.InitFrame(FEbeneData.get());
        p.OnChanged = [this](bool withPreview) { PunktChanged(withPreview); };
    }
    BindCopy();
    // Every tool resolves its plane slots to the copy while an edit is open.
    ModelContext().EditedEbene = [this]() -> TEbeneData* {
        return FIsEdit ? FEbeneData.get() : nullptr;
    };
}

TEbeneAdjust::~TEbeneAdjust() {
    // The hook captures this, so it is cleared here to keep the context from calling into a
    // destroyed panel.
    ModelContext().EditedEbene = nullptr;
    FEbeneData->SetOnChanged(nullptr);
    FEbeneData->SetOnDataChanged(nullptr);
}

void TEbeneAdjust::BindCopy() {
    // Changes of the copy refresh the buttons, and data changes reload the point panels.
    FEbeneData->SetOnChanged(TNotifyEvent(this, 1, [this](TObject*) { UpdateButtons(); }));
    FEbeneData->SetOnDataChanged(TNotifyEvent(this, 2, [this](TObject*) { ReadFromStoredata(); }));
}

void TEbeneAdjust::ListsReplacing() {
    // Only an edit of an existing plane is orphaned. FOrgGone keeps it apart from a new plane, so
    // that accept writes nowhere and discard does not reopen the selection.
    if (FEbOrgData) {
        FEbOrgData = nullptr;
        FOrgGone = true;
    }
}

TEbeneData* TEbeneAdjust::SelectedEbene() const {
    const TEbeneList& planes = FDm.EbeneList();
    return planes.ItemEbene() ? planes.ItemEbene() : planes.Ebene(0);
}

void TEbeneAdjust::InitFrame() {
    // Until this runs, EditBeg, EditEnd, Change, UpdateButtons and HandlerNewTiefe return at once.
    FisInit = true;
    FEbeneData->SetChanged(false);
    ReadFromStoredata();
    UpdateButtons();
}

QString TEbeneAdjust::SlotText(TData_FillmodusSrc slot) {
    switch (slot) {
    case dfms_Minu:
        return Txt(t_MinuendCaption);
    case dfms_Subt:
        return Txt(t_SubtrahendCaption);
    case dfms_Swiv:
        return Txt(t_tfm_Swivel);
    default:
        return Txt(t_tfm_Fill);
    }
}

std::array<TFloatPoint, 3> TEbeneAdjust::NewPunkte(const TFloatRect& visible) {
    const float x = visible.Left, y = visible.Top;
    const float w = visible.Right - visible.Left, h = visible.Bottom - visible.Top;
    // For visible (0, 0, 400, 200), entry 0 is (100, 160), entry 1 is (300, 160) and entry 2 is
    // (200, 40).
    return {TFloatPoint{x + w / 4, y + 4 * h / 5}, TFloatPoint{x + 3 * w / 4, y + 4 * h / 5},
            TFloatPoint{x + w / 2, y + h / 5}};
}

QString TEbeneAdjust::DuplicateName(const QString& name) const {
    const QString mark = QLatin1Char('(') + Txt(t_Duplikat) + QLatin1Char(')');
    const TEbeneList& planes = FDm.EbeneList();
    // A mark at position 0 does not count, so only a name that carries it further in is made
    // unique without a second mark.
    if (name.indexOf(mark) > 0)
        return planes.NewName(name);
    return planes.NewName(name + QStringLiteral(" (") + Txt(t_Duplikat) + QLatin1Char(')'));
}

void TEbeneAdjust::EditBeg(TEbeneData* editData, TData_FillmodusSrc slot, bool duplicate) {
    if (!FisInit)
        return;
    TEbeneList& planes = FDm.EbeneList();
    BindCopy();
    FIsEdit = true;
    Fdfms = slot;
    FEbOrgData = editData;
    FOrgGone = false;
    if (editData) {
        FEbeneData->Assign(editData);
    } else {
        if (duplicate) {
            const TToolData& tool = FTool.ToolData();
            TEbeneData* source = planes.GetEbeneDataS(tool.EbeneID(slot));
            // The slot's EbeneID may resolve to no plane; the selected plane, or else plane 0, is
            // copied instead.
            if (!source)
                source = SelectedEbene();
            FEbeneData->Assign(source);
            FEbeneData->SetName(DuplicateName(FEbeneData->Name()));
        } else {
            FEbeneData->Assign(FEbDefData.get());
            FEbeneData->SetName(
                planes.NewName(FTool.ToolData().Name() + QLatin1Char(' ') + SlotText(slot)));
            const Bitmap32& depth = FDm.Tiefenmap();
            TFloatRect visible = VisibleImageRect ? VisibleImageRect() : TFloatRect{};
            if (visible.IsEmpty())
                visible = TFloatRect{0, 0, float(depth.Width()), float(depth.Height())};
            const auto punkte = NewPunkte(visible);
            for (TEbenenPunkt p : {ebp_C, ebp_A, ebp_B})
                FEbeneData->SetPunktPosition(p, punkte[std::size_t(p)]);
        }
        // The ID is taken now, so the plane keeps it when it enters the list on accept.
        FEbeneData->NewEbeneID();
        QString name = FEbeneData->Name();
        if (!FDm.Dialogs().InputQuery(Txt(t_EbeneDefName), Txt(t_BezeichnNew), name)) {
            EditEnd(er_Discard);
            return;
        }
        // The name typed in is made unique in the list again.
        FEbeneData->SetName(planes.NewName(name));
    }
    ReadFromStoredata();
    // A new or duplicated copy starts as changed, so OK is enabled at once, while an existing
    // plane starts unchanged.
    FEbeneData->SetChanged(FEbOrgData == nullptr);
    UpdateButtons();
}

void TEbeneAdjust::EditEnd(TEditResult result) {
    if (!FisInit)
        return;
    TEbeneList& planes = FDm.EbeneList();
    // er_Ask is turned into accept or discard by the question, which receives whether the copy
    // changed.
    if (result == er_Ask)
        result = AskedEditResult(FDm.Dialogs(), Txt(t_QuestEbeneChangedYes), FEbeneData->Changed());
    if (result == er_Accept) {
        if (FEbOrgData || FOrgGone) {
            if (FEbOrgData)
                FEbOrgData->Assign(FEbeneData.get());
        } else {
            // A new plane enters the list, the tool slot takes its ID and the list selects it.
            // EditBeg then loads it as OrgData, and the lines below close that edit, so the panel
            // stays idle on the added plane.
            TEbeneData* added = planes.New();
            added->Assign(FEbeneData.get());
            FEbeneData->SetChanged(false);
            FTool.ToolData().SetEbeneID(Fdfms, added->EbeneID());
            planes.SetItemIndex(planes.IndexOf(added));
            EditBeg(planes.ItemEbene(), Fdfms, false);
        }
        // Marks the tool settings as changed, which makes FileSave write the work-state file.
        FDm.SetChangedTMap(chstt_Tool);
    } else if (result == er_Discard) {
        // Discard resets the copy from the list plane. A new plane reopens the selected plane
        // instead, and the lines below close that edit again.
        if (FEbOrgData)
            FEbeneData->Assign(FEbOrgData);
        else if (!FOrgGone && SelectedEbene())
            EditBeg(SelectedEbene(), Fdfms, false);
    }
    // Every result ends the edit, with the copy shown unchanged.
    FIsEdit = false;
    ReadFromStoredata();
    FEbeneData->SetChanged(false);
    UpdateButtons();
}

bool TEbeneAdjust::FormCloseQuery() {
    // Closing is never refused; an open edit is only asked about first.
    if (FIsEdit)
        EditEnd(er_Ask);
    return true;
}

void TEbeneAdjust::Change(const QString& name) {
    // FIsUpdate is true from construction until the first ReadFromStoredata and again during each
    // one, so name changes arriving then are not taken as edits.
    if (!FisInit || FIsUpdate)
        return;
    FEbeneData->SetName(name);
    ReadFromStoredata();
    UpdateButtons();
}

void TEbeneAdjust::ReadFromStoredata() {
    FIsUpdate = true;
    for (TEbenePunktAdjust& p : FPunkte)
        p.ReadFromStoredata();
    FIsUpdate = false;
    OnShow.Fire();
}

bool TEbeneAdjust::OkEnabled() const {
    return FEbeneData->Changed();
}

QString TEbeneAdjust::CancelCaption() const {
    return FEbeneData->Changed() ? Txt(t_Verwerfen) : Txt(t_Close);
}

void TEbeneAdjust::UpdateButtons() {
    if (!FisInit)
        return;
    FDm.Actions().SetEnabled(FDm.Action(QStringLiteral("ActionEbeneAdjust_OK")), OkEnabled());
    FDm.Action(QStringLiteral("ActionEbeneAdjust_Cancel"))->setText(CancelCaption());
    OnShow.Fire();
}

void TEbeneAdjust::PunktChanged(bool withPreview) {
    if (withPreview && !FDm.IsGlobalLock())
        FDm.PinselDraw().AddPreview(&FDm.PreviewMaker(), true, false);
    // The point panels report their state: the pipette target follows the sources.
    FDm.UpdateMouseUsageTiefe();
    OnShow.Fire();
}

void TEbeneAdjust::HandlerNewTiefe(TMessPunkt mp, int tiefe) {
    if (!FisInit)
        return;
    // A measurement point's new depth goes to all three point panels.
    for (TEbenePunktAdjust& p : FPunkte)
        p.HandlerNewMessPunktTiefe(mp, tiefe);
}
