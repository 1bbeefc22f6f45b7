/*
 * Keeps a fill-tool preset: per-slot value sources, fill values, plane IDs, measurement-point
 * choices and adjust flags, plus an owned swivel-destination plane. UpdateEbenenFrom resolves
 * plane IDs to plane pointers, taking the edited plane first and otherwise the plane list of
 * ModelContext. EbeneUsed and UpdateEbenen read those pointers. They are rebuilt after fill-mode
 * and plane-ID changes, Assign and ReadFromIni. Setters store only a different value and mark the
 * preset changed, and the swivel plane's own OnChanged marks it changed too.
 */
#include "model/ToolData.h"

#include "base/IniFile.h"
#include "model/EbeneList.h"
#include "texts/Text.h"

namespace {

// The three plane points copied from the swivel source to the swivel destination.
constexpr TEbenenPunkt AllPunkte[] = {ebp_A, ebp_B, ebp_C};
// The slots that resolve to a plane of the plane list.
constexpr TData_FillmodusSrc ListSlots[] = {dfms_Einz, dfms_Minu, dfms_Subt, dfms_Swiv};

} // namespace

TToolData::TToolData(const QString& storeID)
    : TStoreData(storeID, "TToolData"),
      FSwivelEbeneData(std::make_unique<TEbeneData>(QStringLiteral("SwivelDest"))) {
    // Any slot not named below stays tfvs_Unkown until ReadFromIni turns it into a constant
    // source.
    FValueSrc.fill(tfvs_Unkown);
    FValueSrc[dfms_Einz] = tfvs_Konst;
    FValueSrc[dfms_Minu] = tfvs_Konst;
    FValueSrc[dfms_Subt] = tfvs_Ebene;
    FValueSrc[dfms_Swiv] = tfvs_Ebene;
    FValueSrc[dfms_SwivDst] = tfvs_Ebene;
    FMPQIndex.fill(tmp_MP1);
    // Set here so the destination slot is never null, even before UpdateEbenenFrom has run.
    FEbeneData[dfms_SwivDst] = FSwivelEbeneData.get();
    SetNameField(Txt(t_ToolDefName));
    FSwivelEbeneData->SetOnChanged(TNotifyEvent(this, &TToolData::HandlerSwivelChanged));
}

TToolData::~TToolData() = default;

void TToolData::HandlerSwivelChanged(TObject*) {
    SetChanged(true);
}

void TToolData::ThrowUnknownFillMode() const {
    throw EToolDataError(QStringLiteral("TToolData.GetWertFrom: ") + Txt(t_tfm_Unknown) +
                         QStringLiteral(" ist Unzulässig!"));
}

void TToolData::ThrowUnknownValueSrc(TData_FillmodusSrc slot) const {
    throw EToolDataError(QStringLiteral("TToolData.GetMPWert: ") +
                         TToolFillValueScrToText(FValueSrc[slot]) +
                         QStringLiteral(" ist Unzulässig!"));
}

int TToolData::GetMPWert(TData_FillmodusSrc slot) const {
    const std::int64_t v = SlotWert(slot, FPoint);
    // SlotWert works in 64 bits and the result is clamped into int, e.g. 3000000000 gives
    // 2147483647.
    return int(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

bool TToolData::IsMesspunktInValueSrc(TData_FillmodusSrc slot, TMessPunkt mpkt) const {
    TMessPunkt mp;
    // True only when the slot's value source maps to a measurement point and that point is mpkt.
    return ValueSrcToMesspunkt(FValueSrc[slot], mp) && mp == mpkt;
}

void TToolData::UpdateEbenenFrom() {
    const TModelContext& context = ModelContext();
    // While a plane is being edited, every list slot points at it whatever its stored ID. Only
    // otherwise are IDs looked up, and an unknown ID falls back to plane 0. With neither an edited
    // plane nor a list, the slot becomes null.
    TEbeneData* edited = context.EditedEbene ? context.EditedEbene() : nullptr;
    for (TData_FillmodusSrc slot : ListSlots) {
        TEbeneData* plane = edited;
        if (!plane && context.EbeneList) {
            plane = context.EbeneList->GetEbeneDataS(FEbeneID[slot]);
            if (!plane)
                plane = context.EbeneList->GetEbeneData(0);
        }
        FEbeneData[slot] = plane;
    }
    FEbeneData[dfms_SwivDst] = FSwivelEbeneData.get();
    if (const TEbeneData* source = FEbeneData[dfms_Swiv]) {
        // Copying the ID back means that a fallback plane's ID replaces an unknown stored ID for
        // the swivel slot.
        FEbeneID[dfms_Swiv] = source->EbeneID();
        for (TEbenenPunkt p : AllPunkte)
            FSwivelEbeneData->SetPunktPosition(p, source->PunktPosition(p));
    }
    if (FOnEbenenDataChanged)
        FOnEbenenDataChanged(this);
}

void TToolData::ForgetEbenen() {
    // dfms_SwivDst is left alone, so it keeps pointing at the owned swivel plane.
    for (TData_FillmodusSrc slot : ListSlots)
        FEbeneData[slot] = nullptr;
}

void TToolData::UpdateEbenen() {
    for (TEbeneData* plane : FEbeneData)
        if (plane)
            plane->UpdateEbene();
}

int TToolData::EbeneUsed(const QString& ebeneID) const {
    const auto uses = [&](TData_FillmodusSrc slot) {
        const TEbeneData* plane = FEbeneData[slot];
        // A slot counts only with a resolved plane, a plane value source and a matching ID. Only
        // the slots the current mode uses are checked, so the result is 0 to 2, and 2 only in
        // tfm_Move.
        return plane && FValueSrc[slot] == tfvs_Ebene && plane->EbeneID() == ebeneID ? 1 : 0;
    };
    switch (FToolFillModus) {
    case tfm_Fill:
        return uses(dfms_Einz);
    case tfm_Move:
        return uses(dfms_Minu) + uses(dfms_Subt);
    case tfm_Swiv:
        return uses(dfms_Swiv);
    default:
        return 0;
    }
}

void TToolData::SetFillMode(TToolFillModus value) {
    if (value == FToolFillModus)
        return;
    FToolFillModus = value;
    UpdateEbenenFrom();
    // UpdateEbenenFrom has already fired this event, so listeners receive it twice for each
    // fill-mode change.
    if (FOnEbenenDataChanged)
        FOnEbenenDataChanged(this);
    SetChanged(true);
}

void TToolData::SetOffset(int value) {
    if (value == FOffset)
        return;
    FOffset = value;
    SetChanged(true);
}

void TToolData::SetValueSrc(TData_FillmodusSrc slot, TToolFillValueScr value) {
    if (value == FValueSrc[slot])
        return;
    FValueSrc[slot] = value;
    SetChanged(true);
}

void TToolData::SetFillWert(TData_FillmodusSrc slot, int value) {
    if (value == FFillWert[slot])
        return;
    FFillWert[slot] = value;
    SetChanged(true);
}

void TToolData::SetEbeneID(TData_FillmodusSrc slot, const QString& value) {
    if (value == FEbeneID[slot])
        return;
    FEbeneID[slot] = value;
    // Resolving first means OnChanged listeners already see the new plane pointers.
    UpdateEbenenFrom();
    SetChanged(true);
}

void TToolData::SetMPQIndex(TData_FillmodusSrc slot, TMessPunkt value) {
    if (value == FMPQIndex[slot])
        return;
    FMPQIndex[slot] = value;
    SetChanged(true);
}

void TToolData::SetAdjustDuringFilling(TData_FillmodusSrc slot, bool value) {
    if (value == FAdjustDuringFilling[slot])
        return;
    FAdjustDuringFilling[slot] = value;
    SetChanged(true);
}

void TToolData::SetChanged(bool value) {
    // If clearing the swivel plane reaches HandlerSwivelChanged, the true it sets is overwritten
    // by the base call that follows. This is why the order matters.
    if (!value)
        FSwivelEbeneData->SetChanged(false);
    TStoreData::SetChanged(value);
}

void TToolData::Assign(const TStoreData* source) {
    TStoreData::Assign(source);
    const auto* src = dynamic_cast<const TToolData*>(source);
    // A source of another class gives the base fields only.
    if (!src)
        return;
    FToolFillModus = src->FToolFillModus;
    FValueSrc = src->FValueSrc;
    FFillWert = src->FFillWert;
    FEbeneID = src->FEbeneID;
    FMPQIndex = src->FMPQIndex;
    FAdjustDuringFilling = src->FAdjustDuringFilling;
    FOffset = src->FOffset;
    // Plane pointers are not copied. UpdateEbenenFrom resolves them again from the copied IDs.
    FSwivelEbeneData->Assign(src->FSwivelEbeneData.get());
    UpdateEbenenFrom();
}

void TToolData::ReadFromIni(const TIniFile& ini, int index) {
    TStoreData::ReadFromIni(ini, index);
    const QString section = SectionName(index);
    FToolFillModus = TextToTToolFillModus(
        ini.ReadString(section, QStringLiteral("FillModus"), TToolFillModusToText(FToolFillModus)));
    for (int i = 0; i < FillmodusSrcCount; ++i) {
        const auto slot = TData_FillmodusSrc(i);
        const QString sfx = TData_FillmodusSrcToText(slot);
        FValueSrc[slot] = TextToTToolFillValueScr(ini.ReadString(
            section, QStringLiteral("ValueSrc_") + sfx, TToolFillValueScrToText(FValueSrc[slot])));
        FFillWert[slot] =
            ini.ReadInteger(section, QStringLiteral("FillWert_") + sfx, FFillWert[slot]);
        FEbeneID[slot] = ini.ReadString(section, QStringLiteral("EbeneID__") + sfx, FEbeneID[slot]);
        FMPQIndex[slot] = TextToTMessPunkt(ini.ReadString(
            section, QStringLiteral("MPQIndex_") + sfx, TMessPunktToText(FMPQIndex[slot])));
        FAdjustDuringFilling[slot] = ini.ReadBool(section, QStringLiteral("AdjDurFilling_") + sfx,
                                                  FAdjustDuringFilling[slot]);
        // After reading, no slot is left tfvs_Unkown, including the slots the constructor left
        // unset.
        if (FValueSrc[slot] == tfvs_Unkown)
            FValueSrc[slot] = tfvs_Konst;
    }
    FOffset = ini.ReadInteger(section, QStringLiteral("Offset"), FOffset);
    // The stem is set before reading, so the swivel plane reads beside this tool's section and not
    // under its constructor stem "SwivelDest".
    FSwivelEbeneData->SetStoreID(section + QStringLiteral("_SwivelDest"));
    FSwivelEbeneData->ReadFromIni(ini, index);
    UpdateEbenenFrom();
}

void TToolData::WriteToIni(TIniFile& ini, int index) {
    TStoreData::WriteToIni(ini, index);
    const QString section = SectionName(index);
    ini.WriteString(section, QStringLiteral("FillModus"), TToolFillModusToText(FToolFillModus));
    for (int i = 0; i < FillmodusSrcCount; ++i) {
        const auto slot = TData_FillmodusSrc(i);
        const QString sfx = TData_FillmodusSrcToText(slot);
        ini.WriteString(section, QStringLiteral("ValueSrc_") + sfx,
                        TToolFillValueScrToText(FValueSrc[slot]));
        ini.WriteInteger(section, QStringLiteral("FillWert_") + sfx, FFillWert[slot]);
        ini.WriteQuoted(section, QStringLiteral("EbeneID__") + sfx, FEbeneID[slot]);
        ini.WriteString(section, QStringLiteral("MPQIndex_") + sfx,
                        TMessPunktToText(FMPQIndex[slot]));
        ini.WriteBool(section, QStringLiteral("AdjDurFilling_") + sfx, AdjustDuringFilling(slot));
    }
    ini.WriteInteger(section, QStringLiteral("Offset"), FOffset);
    // Before writing, the swivel plane gets the same stem that reading uses, together with this
    // tool's name.
    FSwivelEbeneData->SetOwnedSection(section + QStringLiteral("_SwivelDest"), Name());
    FSwivelEbeneData->WriteToIni(ini, index);
}
