/*
 * Runs the tool panel's edit cycle around an owned working copy of a tool. EditBeg copies a preset
 * into it, or starts a named new one, and Change and the commands write into it. EditEnd then
 * writes the copy back into the preset, adds it to the list, or restores it. ReadFromStoredata
 * refreshes the three value panels and the swivel panel inside a BeginUpdate/EndUpdate bracket,
 * and EndUpdate then refreshes the actions and fires OnShow once. Writes into the copy from
 * elsewhere reach the panel through the SetChanged override and the handlers bound in BindCopy.
 * FShown keeps the last shown values, so such writes fire OnShow only when something visible
 * differs.
 */
#include "editor/ToolAdjust.h"

#include "editor/DataModuleMain.h"
#include "model/ToolData.h"
#include "texts/Text.h"

#include <QAction>

#include <algorithm>

namespace {

// The slots of the three value panels, in the order FValues is built; ShownState walks them in
// this order too.
constexpr TData_FillmodusSrc kValueSlots[] = {dfms_Einz, dfms_Minu, dfms_Subt};

// The working copy tells of every value written into it, also while it is already marked
// changed: a pipette or the dispatch may write a constant the panel has to show.
class TAdjustToolData final : public TToolData {
public:
    using TToolData::TToolData;
    std::function<void()> OnWritten;
    // Fires on every SetChanged(true), even when the copy was already changed, so each later write
    // still reaches the panel.
    void SetChanged(bool value) override {
        TToolData::SetChanged(value);
        if (value && OnWritten)
            OnWritten();
    }
};

} // namespace

TToolAdjust::TToolAdjust(TDataModuleMain& dm)
    : FDm(dm), FToolData(std::make_unique<TAdjustToolData>(QStringLiteral("Adjust_Tool"))),
      FValues{TToolAdjustValue(dfms_Einz), TToolAdjustValue(dfms_Minu),
              TToolAdjustValue(dfms_Subt)} {
    // Each value panel works on the copy and reports its changes through SubChanged.
    for (TToolAdjustValue& v : FValues) {
        v.InitFrame(FToolData.get());
        v.OnChanged = [this] { SubChanged(); };
    }
    static_cast<TAdjustToolData&>(*FToolData).OnWritten = [this] {
        // Writes outside an update cause OnShow only when one of the shown values really differs
        // from what was shown last.
        if (FisInit && FUpdateCount <= 0 && ShownState() != FShown)
            Show();
    };
    FSwivel.InitFrame(FToolData.get());
    FSwivel.OnChanged = [this] { SubChanged(); };
    for (int p = ebp_A; p <= ebp_C; ++p)
        FSwivel.Punkt(TEbenenPunkt(p)).OnChanged = [this](bool withPreview) {
            // A dragged swivel point adds a preview, except while the global lock is set; the
            // panel updates in either case.
            if (withPreview && !FDm.IsGlobalLock())
                FDm.PinselDraw().AddPreview(&FDm.PreviewMaker(), true, false);
            SubChanged();
        };
    BindCopy();
}

// The copy outlives this body because members are destroyed after it, so the handlers BindCopy
// gave it, which capture this, are removed first.
TToolAdjust::~TToolAdjust() {
    FToolData->SetOnChanged(nullptr);
    FToolData->SetOnUpdateChanged(nullptr);
    FToolData->SwivelEbeneData()->SetOnDataChanged(nullptr);
}

void TToolAdjust::BindCopy() {
    FToolData->SetOnChanged(TNotifyEvent(this, 1, [this](TObject*) {
        // The plane delete buttons depend on the changed flag, so they are refreshed before the
        // panel shows.
        UpdateButtons();
        Show();
    }));
    FToolData->SetOnUpdateChanged(TNotifyEvent(this, 2, [this](TObject*) {
        UpdateLayout();
        UpdateButtons();
        Show();
    }));
    // A point value of the destination plane written from elsewhere (the pipette).
    FToolData->SwivelEbeneData()->SetOnDataChanged(TNotifyEvent(this, 3, [this](TObject*) {
        // Skipped while an update bracket is open, which covers ReadFromStoredata's own pass over
        // the values.
        if (FUpdateCount <= 0)
            ReadFromStoredata();
    }));
}

// ---- edit ---------------------------------------------------------------------------------------

TToolData* TToolAdjust::CurrentPreset() const {
    return FDm.ToolList().ItemTool();
}

void TToolAdjust::ListsReplacing() {
    // Only an edit of an existing preset is marked gone; a new preset's edit stays new.
    if (FPOrgData) {
        FPOrgData = nullptr;
        FOrgGone = true;
    }
    // The preset entries point into the list being replaced, so they are dropped rather than kept
    // dangling.
    FPresets.clear();
    FPresetIndex = -1;
    FToolData->ForgetEbenen();
}

void TToolAdjust::InitFrame() {
    TToolList& tools = FDm.ToolList();
    FisInit = true;
    // With presets but none current, the first becomes current. With an empty list, EditBeg gets
    // nullptr and asks for a new preset.
    if (!tools.IsEmpty() && !tools.ItemTool())
        tools.SetItemIndex(0);
    EditBeg(CurrentPreset());
}

void TToolAdjust::EditBeg(TToolData* editData) {
    if (!FisInit)
        return;
    TToolList& tools = FDm.ToolList();
    TEbeneList& planes = FDm.EbeneList();
    // The list's current preset without a swivel plane takes the selected plane, or plane 0 when
    // none is selected; with no planes it stays without one.
    if (TToolData* current = CurrentPreset(); current && current->EbeneID(dfms_Swiv).isEmpty()) {
        const TEbeneData* plane = planes.ItemEbene() ? planes.ItemEbene() : planes.Ebene(0);
        if (plane)
            current->SetEbeneID(dfms_Swiv, plane->EbeneID());
    }
    FPOrgData = editData;
    FOrgGone = false;
    // For a new preset the copy is not reset: it keeps the values of the last edit and only gets a
    // new name below.
    if (editData)
        FToolData->Assign(editData);
    FDm.SetAktToolData(FToolData.get());

    if (editData) {
        FillPresets();
    } else {
        FPresets.clear();
        FPresetIndex = -1;
        const TMaskenList& masks = FDm.MaskenList();
        const int m = masks.ItemIndex();
        // The suggested name is the current mask's name, or the default tool name when no mask is
        // selected; it passes through NewName both before and after the query.
        const QString maskName =
            m >= 0 && m < masks.Count() ? masks.Masks(m)->Name() : Txt(t_ToolDefName);
        QString name = tools.NewName(maskName);
        if (!FDm.Dialogs().InputQuery(Txt(t_NewToolCaption), Txt(t_BezeichnNew), name)) {
            // With FPOrgData null and FOrgGone false, this discard begins the edit of the list's
            // current preset again, if there is one.
            EditEnd(er_Discard);
            return;
        }
        FToolData->SetName(tools.NewName(name));
        FPresets.push_back({FToolData->Name(), nullptr});
        FPresetIndex = 0;
    }
    ReadFromStoredata();
    // A new preset starts out changed, so closing asks and the plane delete buttons stay off until
    // it is accepted.
    FToolData->SetChanged(editData == nullptr);
    UpdateButtons();
    Show();
}

void TToolAdjust::EditEnd(TEditResult result) {
    if (!FisInit)
        return;
    if (result == er_Ask)
        result = AskedEditResult(FDm.Dialogs(), Txt(t_QuestToolChangeAccept), FToolData->Changed());
    TToolList& tools = FDm.ToolList();
    if (result == er_Accept) {
        // With an existing preset it takes the copy. If it went with its list, accepting writes
        // nowhere but still marks the tools changed.
        if (FPOrgData || FOrgGone) {
            // A preset that went with its list (another pair was read) takes nothing.
            if (FPOrgData)
                FPOrgData->Assign(FToolData.get());
        } else {
            TToolData* added = tools.New();
            added->Assign(FToolData.get());
            added->NewObjID();
            // Cleared before the list's current preset changes, since that change ends the running
            // edit and would ask about a changed copy.
            FToolData->SetChanged(false);
            tools.SetItemIndex(tools.IndexOf(added));
            // The added preset is now the one being edited, so the new-preset state ends here.
            EditBeg(CurrentPreset());
        }
        FDm.SetChangedTMap(chstt_Tool);
    } else if (result == er_Discard) {
        if (FPOrgData) {
            // The copy gets the preset's values back and the panels show them again.
            FToolData->Assign(FPOrgData);
            ReadFromStoredata();
        } else if (!FOrgGone && CurrentPreset()) {
            EditBeg(CurrentPreset());
        }
    }
    FToolData->SetChanged(false);
}

bool TToolAdjust::FormCloseQuery() {
    // Closing is never refused: the question only decides whether the edit is kept.
    EditEnd(er_Ask);
    return true;
}

// ---- write and read -----------------------------------------------------------------------------

void TToolAdjust::Change(const TEingabe& e) {
    // Control changes fired while ReadFromStoredata fills the controls fall inside its update and
    // are ignored here.
    if (!FisInit || FUpdateCount > 0)
        return;
    WriteToStoredata(e);
    ReadFromStoredata();
    FDm.UpdateActions();
}

void TToolAdjust::WriteToStoredata(const TEingabe& e) {
    // Compared below: if picking a preset began another edit, FPOrgData differs, and the mode and
    // offset, which describe the old preset, are not written.
    TToolData* const before = FPOrgData;
    FToolData->BeginUpdate();
    // A new preset has no list entry, so a picked name is ignored during its edit.
    if (FPOrgData && e.PresetIndex >= 0 && e.PresetIndex < int(FPresets.size())) {
        // Picking another name makes that preset current; the list's change ends this edit
        // and begins the picked one, which the controls do not describe any more.
        TToolList& tools = FDm.ToolList();
        const int index = tools.IndexOf(FPresets[std::size_t(e.PresetIndex)].Preset);
        if (index >= 0)
            tools.SetItemIndex(index);
    }
    if (FPOrgData == before) {
        // tfm_Unknown and any other mode are not written, so the copy keeps its mode.
        if (e.FillMode == tfm_Fill || e.FillMode == tfm_Move || e.FillMode == tfm_Swiv)
            FToolData->SetFillMode(e.FillMode);
        // The offset is passed through FieldValue with the panel's offset range before it reaches
        // the copy.
        FToolData->SetOffset(
            FieldValue(e.Offset, TToolAdjustValue::OffsetMin, TToolAdjustValue::OffsetMax));
    }
    FToolData->EndUpdate();
}

void TToolAdjust::ReadFromStoredata() {
    BeginUpdate();
    for (TToolAdjustValue& v : FValues)
        v.ReadFromStoredata();
    FSwivel.ReadFromStoredata();
    FDm.Action(QStringLiteral("ActionToolEditLock"))->setChecked(FToolData->EditLocked());
    ShowEbenen();
    EndUpdate();
    // The value panels report their new state: the pipette target follows the sources.
    FDm.UpdateMouseUsageTiefe();
}

void TToolAdjust::EndUpdate() {
    --FUpdateCount;
    if (FUpdateCount <= 0 && FisInit) {
        // An unmatched EndUpdate brings the count back to 0 rather than leaving it negative.
        // Example: from 0 it drops to -1, then is reset to 0.
        FUpdateCount = 0;
        UpdateLayout();
        UpdateButtons();
        Show();
    }
}

void TToolAdjust::SubChanged() {
    ShowEbenen();
    FDm.UpdateMouseUsageTiefe();
    Show();
    // The pipettes follow the value sources.
    FDm.UpdateActions();
}

void TToolAdjust::FillPresets() {
    const TToolList& tools = FDm.ToolList();
    FPresets.clear();
    for (int i = 0; i < tools.Count(); ++i)
        FPresets.push_back({tools.Tool(i)->Name(), tools.Tool(i)});
    std::stable_sort(FPresets.begin(), FPresets.end(),
                     [](const TPresetEintrag& a, const TPresetEintrag& b) {
                         // Case-insensitive and stable, so equal names keep the list's order.
                         // Example: list order "b", "A", "a" sorts to "A", "a", "b".
                         return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
                     });
    FPresetIndex = -1;
    const TToolData* current = CurrentPreset();
    // The current preset is found by pointer; if none matches, the index stays -1.
    for (std::size_t i = 0; i < FPresets.size(); ++i)
        if (FPresets[i].Preset == current)
            FPresetIndex = int(i);
}

// ---- shown state --------------------------------------------------------------------------------

std::vector<TEbeneEintrag> TToolAdjust::Ebenen() const {
    return SortedEbenen(FDm.EbeneList());
}

bool TToolAdjust::Free() const {
    // A tool lock and the global lock each block changes to the copy.
    return !FToolData->EditLocked() && !FDm.IsGlobalLock();
}

bool TToolAdjust::Changed() const {
    return FToolData->Changed();
}

QString TToolAdjust::Betrag() const {
    if (FToolData->FillMode() != tfm_Move)
        return QStringLiteral("---");
    const auto v = [this](TData_FillmodusSrc slot) {
        const TToolFillValueScr src = FToolData->ValueSrc(slot);
        if (src == tfvs_Konst)
            return FToolData->FillWert(slot);
        // A measurement-point source takes the slot's stored point depth; any other source, such
        // as a plane, counts 0.
        if (src >= tfvs_MP1 && src <= tfvs_MP8)
            return FToolData->MPWert(slot);
        return 0;
    };
    // Example: minuend constant 120, offset 5 and subtrahend at a point depth of 40 give "85".
    return QString::number(v(dfms_Minu) + FToolData->Offset() - v(dfms_Subt));
}

void TToolAdjust::UpdateLayout() {
    if (!FisInit)
        return;
    const bool free = Free();
    TActionTable& actions = FDm.Actions();
    // Only the global lock disables the edit-lock toggle, so a locked tool can still be unlocked.
    actions.SetEnabled(FDm.Action(QStringLiteral("ActionToolEditLock")), !FDm.IsGlobalLock());
    // Add and delete need an existing preset; delete also needs at least two presets, so the last
    // one is never deleted.
    actions.SetEnabled(FDm.Action(QStringLiteral("ActionToolListAdd")), free && FPOrgData);
    actions.SetEnabled(FDm.Action(QStringLiteral("ActionToolListDel")),
                       free && FPOrgData && FDm.ToolList().Count() > 1);
    // Plane rows 0 to 3 each have Add, Dup and Edit actions, enabled while the copy is free.
    for (int k = 0; k < 4; ++k)
        for (const char* op : {"Add", "Dup", "Edit"})
            actions.SetEnabled(
                FDm.Action(QStringLiteral("ActionEbeneAdjust_%1_%2").arg(k).arg(QLatin1String(op))),
                free);
}

void TToolAdjust::UpdateButtons() {
    if (!FisInit)
        return;
    // Plane deletion also waits until the copy holds no unaccepted changes.
    const bool deletable = Free() && !FToolData->Changed();
    for (int k = 0; k < 4; ++k)
        FDm.Actions().SetEnabled(FDm.Action(QStringLiteral("ActionEbeneAdjust_%1_Del").arg(k)),
                                 deletable);
}

std::vector<int> TToolAdjust::ShownState() const {
    // A fixed order of free, changed, offset, fill mode and preset count, then the three slot
    // constants and the three swivel point constants. Any difference from FShown counts as a
    // change.
    std::vector<int> s{Free() ? 1 : 0, FToolData->Changed() ? 1 : 0, FToolData->Offset(),
                       int(FToolData->FillMode()), FDm.ToolList().Count()};
    for (TData_FillmodusSrc slot : kValueSlots)
        s.push_back(FToolData->FillWert(slot));
    for (int p = ebp_A; p <= ebp_C; ++p)
        s.push_back(FToolData->SwivelEbeneData()->PunktKonstVal(TEbenenPunkt(p)));
    return s;
}

void TToolAdjust::Show() {
    if (FUpdateCount > 0)
        return;
    // Recorded before firing, so that outside writes are measured against what listeners were last
    // given.
    FShown = ShownState();
    OnShow.Fire();
}

void TToolAdjust::SyncState() {
    if (!FisInit)
        return;
    UpdateLayout();
    UpdateButtons();
    // Fires OnShow only when a shown value differs; the action states above are refreshed either
    // way.
    if (ShownState() != FShown)
        Show();
}

// ---- commands -----------------------------------------------------------------------------------

void TToolAdjust::ListAdd() {
    // The running edit ends first, asking if changed, so that the new preset's edit starts from a
    // settled copy.
    EditEnd(er_Ask);
    EditBeg(nullptr);
}

void TToolAdjust::ListDel() {
    TToolList& tools = FDm.ToolList();
    const int current = tools.ItemIndex();
    if (!FisInit || !FPOrgData || tools.Count() <= 1 || current < 0 || current >= tools.Count())
        return;
    if (FDm.Dialogs().Ask(
            TMsgKind::mkConfirmation, FormatText(t_QuestDelToolAdj, {FToolData->Name()}),
            {TMsgButton::mbYes, TMsgButton::mbNo}, TMsgButton::mbYes) != TMsgButton::mbYes)
        return;
    // Cleared so that the edit ended by removing the preset finds nothing to ask about.
    FToolData->SetChanged(false);
    const TToolData* removed = tools.Tool(current);
    int pos = -1;
    for (std::size_t i = 0; i < FPresets.size(); ++i)
        if (FPresets[i].Preset == removed)
            pos = int(i);
    // Unset before deleting, so the running edit never holds the deleted preset.
    FPOrgData = nullptr;
    tools.Delete(current);
    if (pos >= 0)
        FPresets.erase(FPresets.begin() + pos);
    // The next selection is the entry that moved into the removed one's place, or the last entry.
    // With [A, B, C], deleting B (pos 1) selects C, and deleting C (pos 2) selects B. If the
    // preset was not found (pos -1), the list's last preset is taken.
    const int selected = FPresets.empty() ? -1 : std::min(pos, int(FPresets.size()) - 1);
    int next = selected >= 0 ? tools.IndexOf(FPresets[std::size_t(selected)].Preset) : -1;
    if (next < 0)
        next = tools.Count() - 1;
    // The index may stay the same number while it names another preset now.
    FPOrgData = tools.Tool(next);
    tools.SetItemIndex(next);
    // Called directly, because SetItemIndex may see the same index number and not begin an edit by
    // itself.
    EditBeg(tools.ItemTool());
    FDm.SetChangedTMap(chstt_Tool);
}

void TToolAdjust::ToggleEditLock() {
    if (!FisInit)
        return;
    FToolData->SetEditLocked(!FToolData->EditLocked());
    // Reading back sets the lock action's check, and its EndUpdate refreshes which controls are
    // enabled.
    ReadFromStoredata();
}

void TToolAdjust::Rename(const QString& name) {
    if (!FisInit)
        return;
    FToolData->SetName(name);
    if (FPresetIndex >= 0 && FPresetIndex < int(FPresets.size())) {
        TToolData* preset = FPresets[std::size_t(FPresetIndex)].Preset;
        FPresets[std::size_t(FPresetIndex)].Name = name;
        // The renamed entry moves to its sorted place and is found again by pointer and name; a
        // new preset's entry, whose pointer is null, matches by name.
        std::stable_sort(FPresets.begin(), FPresets.end(),
                         [](const TPresetEintrag& a, const TPresetEintrag& b) {
                             return a.Name.compare(b.Name, Qt::CaseInsensitive) < 0;
                         });
        for (std::size_t i = 0; i < FPresets.size(); ++i)
            if (FPresets[i].Preset == preset && FPresets[i].Name == name)
                FPresetIndex = int(i);
    }
    Show();
}

void TToolAdjust::HandlerToolEbeneDataChanged() {
    if (!FisInit)
        return;
    // Only the swivel panel reads the copy again; SubChanged then redraws the planes and updates
    // the pipettes.
    FSwivel.ReadFromStoredata();
    SubChanged();
}

void TToolAdjust::HandlerNewTiefe(TMessPunkt mp, int tiefe) {
    if (!FisInit)
        return;
    // Each value panel and each of the three swivel points gets the new depth.
    for (TToolAdjustValue& v : FValues)
        v.HandlerNewTiefe(mp, tiefe);
    for (int p = ebp_A; p <= ebp_C; ++p)
        FSwivel.Punkt(TEbenenPunkt(p)).HandlerNewMessPunktTiefe(mp, tiefe);
}
