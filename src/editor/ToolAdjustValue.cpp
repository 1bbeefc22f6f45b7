/*
 * Reads and writes one value slot of the working tool for the tool panel. Anzeige gathers the
 * slot's source, constant, offset, plane and the panel rows to show. Change writes the panel's
 * input back through the tool's setters, and the measurement-point paths change the source point
 * or its depth. Every write path ends in ReadFromStoredata, which records the value now shown in
 * FShownWert, and then in Changed. HandlerNewTiefe compares an incoming depth against that
 * recorded value.
 */
#include "editor/ToolAdjustValue.h"

#include "model/ToolData.h"
#include "texts/Text.h"

QString TToolAdjustValue::Caption() const {
    switch (FSlot) {
    case dfms_Minu:
        return Txt(t_MinuendCaption) + QLatin1Char(':');
    case dfms_Subt:
        return Txt(t_SubtrahendCaption) + QLatin1Char(':');
    default:
        return Txt(t_FillwertCaption) + QLatin1Char(':');
    }
}

// Does not check FToolData; the callers in this file check it first.
int TToolAdjustValue::Wert() const {
    // An unknown source has no value of its own; its field is the constant.
    if (FToolData->ValueSrc(FSlot) == tfvs_Unkown)
        return FToolData->FillWert(FSlot);
    return FToolData->MPWert(FSlot);
}

TToolAdjustValue::TAnzeige
TToolAdjustValue::Anzeige(const std::vector<TEbeneEintrag>& ebenen) const {
    TAnzeige a;
    if (!FToolData)
        return a;
    a.Src = FToolData->ValueSrc(FSlot);
    a.Konst = FToolData->FillWert(FSlot);
    a.Offset = FToolData->Offset();
    a.MPQ = FToolData->MPQIndex(FSlot);
    a.AdjustDuringFilling = FToolData->StoredAdjustDuringFilling(FSlot);
    a.Wert = Wert();
    // For example, a Wert of 120 with an offset of -20 gives a Summe of 100.
    a.Summe = a.Wert + a.Offset;
    const int i = IndexOfEbeneEintrag(ebenen, FToolData->EbeneID(FSlot));
    if (i >= 0)
        a.EbeneID = ebenen[std::size_t(i)].EbeneID;
    else if (!ebenen.empty())
        a.EbeneID = ebenen.front().EbeneID;
    a.KonstRow = a.Src == tfvs_Unkown || a.Src == tfvs_Konst;
    // Sources tfvs_MP1 .. tfvs_MP8 form one range, and each of them shows the measured-value row.
    a.WertRow = a.Src >= tfvs_MP1 && a.Src <= tfvs_MP8;
    a.EbeneRow = a.Src == tfvs_Ebene;
    // Only the set-mode slot dfms_Einz shows the offset. Its sum is hidden for a plane source.
    a.OffsetRow = FSlot == dfms_Einz;
    a.SummeRow = FSlot == dfms_Einz && a.Src != tfvs_Ebene;
    return a;
}

void TToolAdjustValue::ReadFromStoredata() {
    if (FToolData)
        FShownWert = Wert();
}

void TToolAdjustValue::Change(const TEingabe& e) {
    if (!FToolData || e.EbeneID.isEmpty())
        return;
    FToolData->SetFillWert(FSlot, FieldValue(e.Konst, KonstMin, KonstMax));
    FToolData->SetValueSrc(FSlot, e.Src);
    FToolData->SetOffset(FieldValue(e.Offset, OffsetMin, OffsetMax));
    FToolData->SetEbeneID(FSlot, e.EbeneID);
    FToolData->SetAdjustDuringFilling(FSlot, e.AdjustDuringFilling);
    ReadFromStoredata();
    Changed();
}

void TToolAdjustValue::SetMPQIndex(TMessPunkt mp) {
    if (!FToolData)
        return;
    FToolData->SetMPQIndex(FSlot, mp);
    Changed();
}

void TToolAdjustValue::TakeMPQuelle() {
    const TMesspunktList* points = ModelContext().MesspunktList;
    if (!FToolData || !points)
        return;
    const int tiefe = points->Messpunkt(FToolData->MPQIndex(FSlot))->Tiefe();
    // Copying the depth the constant already holds writes nothing and sends no notification.
    if (tiefe == FToolData->FillWert(FSlot))
        return;
    FToolData->SetFillWert(FSlot, tiefe);
    ReadFromStoredata();
    Changed();
}

bool TToolAdjustValue::HandlerNewTiefe(TMessPunkt mp, int tiefe) {
    // FShownWert is -1 until the first read, so before that any non-negative depth counts as new.
    if (!FToolData || !FToolData->IsMesspunktInValueSrc(FSlot, mp) || tiefe == FShownWert)
        return false;
    ReadFromStoredata();
    Changed();
    return true;
}
