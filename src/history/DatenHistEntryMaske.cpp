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
    Datas.Obtain<TDatenObjectHistEntryMaske>(GetName()).Assign(Data);
}

void TDatenHistEntryMaske::ReadHist(THistEntryDatas& Datas, THistoryAction aFlag) {
    if (aFlag == hstact_UndoBefore)
        return;
    const auto* entry = Datas.FindAs<TDatenObjectHistEntryMaske>(GetName());
    if (!entry)
        return;
    Data.Assign(*entry);
    FMasks.RestoreObjIDs(Data.ObjIDs());

    const TMaskenData& stored = Data.MaskenData();
    const int index = FMasks.IndexOfObjID(stored.ObjID());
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
