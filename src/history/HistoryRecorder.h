#pragma once

#include "base/FloatRect.h"
#include "history/DatenHistEntryBmp.h"
#include "history/History.h"

#include <functional>
#include <initializer_list>

// The calls the editor and the painting engine make around the history, in one place:
//
//   recorder.BeginDepthChange();          // before the first pixel of a change
//   ... change pixels, recorder.AddChangedArea(r) for each ...
//   recorder.Record();                    // one undo step
//
//   recorder.Undo();  recorder.Redo();    // with the restore of every participant
//
// A change that does not touch the depth map (a mask operation, placing a measurement point)
// calls only Record(). Not owning: the history and the depth-map participant outlive it.
class THistoryRecorder {
public:
    THistoryRecorder(THistory& aHistory, TDatenHistEntryBmp& aBmp);
    ~THistoryRecorder();
    THistoryRecorder(const THistoryRecorder&) = delete;
    THistoryRecorder& operator=(const THistoryRecorder&) = delete;

    // Start-up wiring: registers the depth-map participant and then the others in the given
    // order, lets every Clear take a fresh "before" copy of the depth map, and clears.
    void Setup(std::initializer_list<IHistObjClassInterface*> others);

    void BeginDepthChange() { FBmp.SaveBmpBefor(); }
    void AddChangedArea(const TFloatRect& r) { FBmp.Data.AddModifiedArea(r); }
    void AddChangedArea(const TRect& r) { FBmp.Data.AddModifiedArea(r); }
    // Records the finished change as a new state; false while the history is locked (the
    // changed areas then keep collecting for the record after the unlock).
    bool Record();

    // One step back or forward, with every participant restored; false when there is none.
    bool Undo();
    bool Redo();
    // Has every participant read the current entry, inside one update bracket.
    void RestoreHistoryState(THistoryAction aFlag);

    // After an undo or redo: the flag and the rectangle of the depth map that was redrawn
    // (empty when none). The controller refreshes the preview and derived views over it,
    // clears the overflow marks and refreshes its actions.
    std::function<void(THistoryAction aFlag, const TRect& aDrawn)> OnRestored;

    THistory& History() { return FHistory; }
    TDatenHistEntryBmp& Bmp() { return FBmp; }

private:
    THistory& FHistory;
    TDatenHistEntryBmp& FBmp;
};

// Keeps the history locked for a scope: many changes that form one user action record nothing
// until the scope ends; the caller then records once.
class THistoryLock {
public:
    explicit THistoryLock(THistory& aHistory) : FHistory(aHistory) { FHistory.Lock(); }
    ~THistoryLock() { FHistory.UnLock(); }
    THistoryLock(const THistoryLock&) = delete;
    THistoryLock& operator=(const THistoryLock&) = delete;

private:
    THistory& FHistory;
};
