/*
 * Routes the history's writes and reads to the measurement-point list, reusing one entry object
 * per key and skipping the undo's "before" read.
 */
#include "history/MesspunktListObjHistEntry.h"

#include "history/HistEntryDatas.h"

void TMesspunktListHist::WriteHist(THistEntryDatas& Datas, THistoryAction) {
    Datas.Obtain<TMesspunktListObjHistEntry>(GetName()).Data.Assign(&FList);
}

void TMesspunktListHist::ReadHist(THistEntryDatas& Datas, THistoryAction aFlag) {
    if (aFlag == hstact_UndoBefore)
        return;
    if (const auto* entry = Datas.FindAs<TMesspunktListObjHistEntry>(GetName()))
        FList.RestoreHist(entry->Data);
}
