/*
 * Moves mask state between the mask list and history entries: WriteHist fills the working record
 * Data from the list and copies it into the entry; ReadHist copies an entry into Data and applies
 * it to the list, the overlay raster and the outline callback.
 */
#include "history/DatenHistEntryMaske.h"

#include "history/HistEntryDatas.h"
#include "masks/BitmapLayerMaske.h"
#include "masks/MaskenList.h"

TDatenHistEntryMaske::TDatenHistEntryMaske(TMaskenList& aMasks, TBitmapLayerMaske* aOverlayMask,
                                           TOutlineEvent aLayerLine)
    : FMasks(aMasks), FLayerLine(std::move(aLayerLine)), FOverlayMask(aOverlayMask) {}

void TDatenHistEntryMaske::WriteHist(THistEntryDatas& Datas, THistoryAction) {
    Data.MaskenData().Assign(FMasks.Item());
    FMasks.SaveObjIDs(Data.ObjIDs());
    // Cleared when off: the ring's slots are reused, and an entry must not keep another
    // state's polygons of every mask.
    Data.AllPolys().clear();
    if (FRecordAll)
        for (int i = 0; i < FMasks.Count(); ++i)
            Data.AllPolys().emplace_back(FMasks.Masks(i)->ObjID(), FMasks.Masks(i)->Polys());
    Datas.Obtain<TDatenObjectHistEntryMaske>(GetName()).Assign(Data);
}

void TDatenHistEntryMaske::ReadHist(THistEntryDatas& Datas, THistoryAction aFlag) {
    // Only the entry arrived at is applied; the read of the entry being left is skipped.
    if (aFlag == hstact_UndoBefore)
        return;
    const auto* entry = Datas.FindAs<TDatenObjectHistEntryMaske>(GetName());
    if (!entry)
        return;
    Data.Assign(*entry);
    // Object IDs are restored first, so the lookups below find masks that were added or deleted
    // since.
    FMasks.RestoreObjIDs(Data.ObjIDs());
    for (const auto& [id, polys] : Data.AllPolys()) {
        const int index = FMasks.IndexOfObjID(id);
        if (index >= 0)
            FMasks.Masks(index)->SetPolys(polys);
    }

    const TMaskenData& stored = Data.MaskenData();
    const int index = FMasks.IndexOfObjID(stored.ObjID());
    // A stored mask that is no longer in the list comes back as a new item under its name.
    if (index < 0) {
        FMasks.NewItem(stored.Name())->Assign(&stored);
    } else {
        FMasks.SetItemIndex(index);
        FMasks.Masks(index)->Assign(&stored);
    }
    if (FOverlayMask)
        FOverlayMask->SetPolys(stored.Polys());
    if (FLayerLine)
        FLayerLine(stored.Polys());
    ChangeDataUnlessUpdating();
}
