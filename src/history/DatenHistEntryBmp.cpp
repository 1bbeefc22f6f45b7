#include "history/DatenHistEntryBmp.h"

#include "history/HistEntryDatas.h"

#include <cstring>

TDatenHistEntryBmp::TDatenHistEntryBmp(Bitmap32* aBitMapSrc, TAreaEvent aPreviewMaker,
                                       TBandPool& aPool)
    : FBitMapSrc(aBitMapSrc), FPreviewMaker(std::move(aPreviewMaker)), FPool(aPool) {}

void TDatenHistEntryBmp::SaveBmpBefor() {
    if (!FBitMapSrc || FBitMapSrc->Empty()) {
        FBitMapBefor.Delete();
    } else if (FBitMapBefor.Width() != FBitMapSrc->Width() ||
               FBitMapBefor.Height() != FBitMapSrc->Height()) {
        FBitMapBefor = *FBitMapSrc;
    } else {
        // Taken at the start of every stroke: copied by row bands to keep the press snappy.
        const Bitmap32& src = *FBitMapSrc;
        const std::size_t rowBytes = std::size_t(src.Width()) * sizeof(TColor32);
        FPool.Run(src.Height(), [&](const TBand& band) {
            if (band.End > band.Begin)
                std::memcpy(FBitMapBefor.Row(band.Begin), src.Row(band.Begin),
                            rowBytes * std::size_t(band.End - band.Begin));
        });
    }
    Data.ClearModifiedArea();
    Data.ClearCrops();
}

TRect TDatenHistEntryBmp::TakeDrawnArea() {
    const TRect r = FDrawnArea;
    FDrawnArea = TRect{};
    return r;
}

void TDatenHistEntryBmp::WriteHist(THistEntryDatas& Datas, THistoryAction aFlag) {
    if (aFlag == hstact_WriteInit) {
        Data.ClearModifiedArea();
        if (FBitMapSrc)
            Data.AddModifiedArea(FBitMapSrc->BoundsRect());
    }
    auto& entry = Datas.Obtain<TDatenObjectHistEntryBmp>(GetName());
    entry.ClearCrops();
    // The initial state of a cleared history is never left by an undo nor reached by a redo,
    // so its pixels are not kept.
    if (aFlag != hstact_WriteInit && FBitMapSrc && !FBitMapSrc->Empty()) {
        const TRect r = IntersectRect(RoundRect(Data.ModifiedArea()), FBitMapSrc->BoundsRect());
        // Without a "before" copy of the live map's size there is no earlier state to keep;
        // the live pixels stand in, so undo leaves them as they are rather than writing
        // pixels of another picture.
        const bool haveBefore = FBitMapBefor.Width() == FBitMapSrc->Width() &&
                                FBitMapBefor.Height() == FBitMapSrc->Height();
        if (!r.IsEmpty())
            entry.StoreBefore(haveBefore ? FBitMapBefor : *FBitMapSrc, r, FPool);
    }
    entry.ClearModifiedArea();
    entry.AddModifiedArea(Data.ModifiedArea());
    Data.ClearModifiedArea();
}

void TDatenHistEntryBmp::ReadHist(THistEntryDatas& Datas, THistoryAction aFlag) {
    if (aFlag == hstact_Undo)
        return;
    auto* entry = Datas.FindAs<TDatenObjectHistEntryBmp>(GetName());
    if (!entry)
        return;
    Data.ClearModifiedArea();
    Data.AddModifiedArea(entry->ModifiedArea());
    bool drawn = false;
    if (FBitMapSrc) {
        if (aFlag == hstact_UndoBefore) {
            // Leaving the state after this change: the live map shows it, keep it for a redo.
            entry->StoreAfter(*FBitMapSrc, FPool);
            drawn = entry->RestoreBefore(*FBitMapSrc, FPool);
        } else if (aFlag == hstact_Redo) {
            drawn = entry->RestoreAfter(*FBitMapSrc, FPool);
        }
    }
    if (drawn) {
        const TRect area = IntersectRect(entry->CropRect(), FBitMapSrc->BoundsRect());
        FDrawnArea = UnionNonEmpty(FDrawnArea, area);
        FBitMapSrc->Changed(area);
        if (FPreviewMaker)
            FPreviewMaker(area);
        OnSourceBmpDraw(this);
    }
    ChangeDataUnlessUpdating();
    Data.ClearModifiedArea();
}
