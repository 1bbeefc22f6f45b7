/*
 * Runs the history for the editor. Record opens an entry and has every participant write into it.
 * Undo and Redo move the position, then have every participant read the new entry inside one
 * update bracket and report the redrawn rectangle.
 */
#include "history/HistoryRecorder.h"

THistoryRecorder::THistoryRecorder(THistory& aHistory, TDatenHistEntryBmp& aBmp)
    : FHistory(aHistory), FBmp(aBmp) {}

THistoryRecorder::~THistoryRecorder() {
    // The event is cleared only while this recorder still owns it, so a handler that another
    // object set later stays in place.
    if (FHistory.OnBeforeClear.Owner() == this)
        FHistory.OnBeforeClear = nullptr;
}

void THistoryRecorder::Setup(std::initializer_list<IHistObjClassInterface*> others) {
    FHistory.AddHistObj(&FBmp);
    for (IHistObjClassInterface* obj : others)
        FHistory.AddHistObj(obj);
    FHistory.OnBeforeClear = TNotifyEvent(this, 0, [this](TObject*) { FBmp.SaveBmpBefor(); });
    FHistory.Clear();
}

bool THistoryRecorder::Record() {
    // A locked history refuses the new entry, so nothing is written and false comes back.
    if (!FHistory.Execute(hstact_NewEntry))
        return false;
    return FHistory.Execute(hstact_WriteHist);
}

bool THistoryRecorder::Undo() {
    FBmp.TakeDrawnArea();
    if (!FHistory.Execute(hstact_Undo))
        return false;
    RestoreHistoryState(hstact_Undo);
    return true;
}

bool THistoryRecorder::Redo() {
    FBmp.TakeDrawnArea();
    if (!FHistory.Execute(hstact_Redo))
        return false;
    RestoreHistoryState(hstact_Redo);
    return true;
}

void THistoryRecorder::RestoreHistoryState(THistoryAction aFlag) {
    FHistory.Execute(hstact_BegUpdate);
    try {
        FHistory.Execute(hstact_ReadHist, aFlag);
    } catch (...) {
        // Closed even when a participant throws, so none is left holding back its
        // notifications for good.
        FHistory.Execute(hstact_EndUpdate);
        throw;
    }
    FHistory.Execute(hstact_EndUpdate);
    const TRect drawn = FBmp.TakeDrawnArea();
    if (OnRestored)
        OnRestored(aFlag, drawn);
}
