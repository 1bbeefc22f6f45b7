#pragma once

#include "base/Event.h"
#include "history/HistEntryDatas.h"
#include "history/HistObjClassInterface.h"

#include <array>
#include <vector>

// One slot of the history ring: the data every participant wrote for one state.
class THistEntry {
public:
    THistEntryDatas HistEntryDatas;
};

// Registered participants in registration order.
using THistObjClassList = std::vector<IHistObjClassInterface*>;

// The ring of entries: created once with exactly kSize slots and rewritten forever after.
class THistRingPuffer {
public:
    static constexpr int kSize = 32;
    static constexpr int kMask = kSize - 1;

    THistEntry& Items(int index) { return FItems[std::size_t(index & kMask)]; }
    int Count() const { return kSize; }

private:
    std::array<THistEntry, kSize> FItems;
};

// The undo/redo history of the whole run. It does not know what it records: participants
// write their state into the current entry and read it back when the position moves.
//
// FBegIdx, FPosIdx and FEndIdx are distinct and lie in this cyclic order; the entries strictly
// between FBegIdx and FEndIdx are reachable, so at most 30 states are kept.
//
// Single-threaded: all calls come from the UI thread.
class THistory : public TObject {
public:
    THistory();
    ~THistory() override;
    THistory(const THistory&) = delete;
    THistory& operator=(const THistory&) = delete;

    // Forgets every state and has all participants write their current state as the only one.
    // The initial state is written even while the history is locked, so the ring never starts
    // from a stale entry. That state is the clean one.
    void Clear();

    // Registers a participant; nothing, or a second participant with a name already
    // registered, is ignored. The result tells whether it was added.
    bool AddHistObj(IHistObjClassInterface* RegObj);
    void DelHistObj(IHistObjClassInterface* RegObj);
    void ClearHistObj();
    const THistObjClassList& HistObjClassList() const { return FHistObjClassList; }

    // Runs one command; false while locked and where an undo or redo step does not exist.
    // An undo that is not possible does nothing at all (it does not read the entry it would
    // leave, so the depth map is not reverted behind the history's back).
    bool Execute(THistoryAction HistoryAction, THistoryAction aFlag = hstact_None);

    void Lock() { ++FLockCount; }
    void UnLock() { --FLockCount; }
    bool IsLock() const { return FLockCount > 0; }

    bool UndoEnabled() const;
    bool RedoEnabled() const;

    // The clean state: the entry whose depth map is the one in the file. Undo and redo that
    // arrive there leave nothing of the depth map unsaved. A new entry written over the clean
    // slot (after undos, or when the ring comes round) forgets it, as does ResetClean.
    void SetClean() { FCleanIdx = FPosIdx; }
    void ResetClean() { FCleanIdx = -1; }
    bool IsClean() const { return FCleanIdx == FPosIdx; }

    int BegIdx() const { return FBegIdx; }
    int PosIdx() const { return FPosIdx; }
    int EndIdx() const { return FEndIdx; }
    // The data of a ring slot (index taken modulo the ring size).
    THistEntryDatas& EntryDatas(int index) { return FHistRingPuffer.Items(index).HistEntryDatas; }

    TNotifyEvent OnBeforeClear;
    TNotifyEvent OnChanged;

private:
    void SetPosIdx(int a);
    void WriteAll(THistoryAction aFlag);
    void ReadAll(THistoryAction aFlag);

    int FBegIdx = 0;
    int FPosIdx = 1;
    int FEndIdx = 2;
    int FLockCount = 0;
    int FCleanIdx = 1; // -1: no reachable entry is clean
    THistObjClassList FHistObjClassList;
    THistRingPuffer FHistRingPuffer;
};
