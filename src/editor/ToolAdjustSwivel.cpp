/*
 * Keeps the tool's swivel slot and its three destination-plane point editors in step. InitFrame
 * gives each point editor the tool's swivel plane. ReadFromStoredata first updates that plane from
 * the slot's base plane and only then lets the points read, so they see the updated geometry.
 * Change writes a picked base plane into the slot, reads again and tells the owner.
 */
#include "editor/ToolAdjustSwivel.h"

#include "model/ToolData.h"

TToolAdjustSwivel::TToolAdjustSwivel()
    : FPunkte{TEbenePunktAdjust(ebp_A), TEbenePunktAdjust(ebp_B), TEbenePunktAdjust(ebp_C)} {}

void TToolAdjustSwivel::InitFrame(TToolData* tool) {
    FToolData = tool;
    for (TEbenePunktAdjust& p : FPunkte)
        p.InitFrame(tool ? tool->SwivelEbeneData() : nullptr);
}

QString TToolAdjustSwivel::SelectedEbeneID(const std::vector<TEbeneEintrag>& ebenen) const {
    const int i = FToolData ? IndexOfEbeneEintrag(ebenen, FToolData->EbeneID(dfms_Swiv)) : -1;
    if (i >= 0)
        return ebenen[std::size_t(i)].EbeneID;
    return ebenen.empty() ? QString() : ebenen.front().EbeneID;
}

void TToolAdjustSwivel::ReadFromStoredata() {
    if (!FToolData)
        return;
    // With no base plane in the slot, the destination plane keeps its data; the points still read.
    if (TEbeneData* base = FToolData->EbeneData(dfms_Swiv))
        FToolData->SwivelEbeneData()->UpdateSwivelDatas(base);
    for (TEbenePunktAdjust& p : FPunkte)
        p.ReadFromStoredata();
}

void TToolAdjustSwivel::Change(const QString& ebeneID) {
    if (!FToolData || ebeneID.isEmpty())
        return;
    // The constant and the offset are zeroed, so only the picked plane drives the slot's value.
    FToolData->SetFillWert(dfms_Swiv, 0);
    FToolData->SetValueSrc(dfms_Swiv, tfvs_Ebene);
    FToolData->SetOffset(0);
    FToolData->SetEbeneID(dfms_Swiv, ebeneID);
    FToolData->SetAdjustDuringFilling(dfms_Swiv, true);
    ReadFromStoredata();
    if (OnChanged)
        OnChanged();
}
