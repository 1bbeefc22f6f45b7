#include "history/History.h"

#include <algorithm>

namespace {
constexpr int Wrap(int i) {
    return i & THistRingPuffer::kMask;
}
} // namespace

THistory::THistory() {
    Clear();
}

THistory::~THistory() = default;

void THistory::Clear() {
    OnBeforeClear(this);
    FBegIdx = 0;
    FPosIdx = 1;
    FEndIdx = 2;
    FCleanIdx = FPosIdx;
    WriteAll(hstact_WriteInit);
    OnChanged(this);
}

bool THistory::AddHistObj(IHistObjClassInterface* RegObj) {
    if (!RegObj)
        return false;
    const QString name = RegObj->GetName();
    for (IHistObjClassInterface* obj : FHistObjClassList)
        if (obj == RegObj || obj->GetName() == name)
            return false;
    FHistObjClassList.push_back(RegObj);
    return true;
}

void THistory::DelHistObj(IHistObjClassInterface* RegObj) {
    const auto it = std::find(FHistObjClassList.begin(), FHistObjClassList.end(), RegObj);
    if (it != FHistObjClassList.end())
        FHistObjClassList.erase(it);
}

void THistory::ClearHistObj() {
    FHistObjClassList.clear();
}

bool THistory::UndoEnabled() const {
    return Wrap(FPosIdx - 1) != FBegIdx;
}

bool THistory::RedoEnabled() const {
    return Wrap(FPosIdx + 1) != FEndIdx;
}

void THistory::SetPosIdx(int a) {
    a = Wrap(a);
    if (a == FBegIdx)
        return;
    FPosIdx = a;
    if (a == FEndIdx) {
        FEndIdx = Wrap(FEndIdx + 1);
        if (FBegIdx == FEndIdx)
            FBegIdx = Wrap(FBegIdx + 1); // the oldest state is given up
    }
    OnChanged(this);
}

// Participants are walked by index, re-reading the count, so one that unregisters itself from
// inside a call does not invalidate the walk.
void THistory::WriteAll(THistoryAction aFlag) {
    THistEntryDatas& datas = FHistRingPuffer.Items(FPosIdx).HistEntryDatas;
    for (std::size_t i = 0; i < FHistObjClassList.size(); ++i)
        FHistObjClassList[i]->WriteHist(datas, aFlag);
}

void THistory::ReadAll(THistoryAction aFlag) {
    THistEntryDatas& datas = FHistRingPuffer.Items(FPosIdx).HistEntryDatas;
    for (std::size_t i = 0; i < FHistObjClassList.size(); ++i)
        FHistObjClassList[i]->ReadHist(datas, aFlag);
}

bool THistory::Execute(THistoryAction HistoryAction, THistoryAction aFlag) {
    if (IsLock())
        return false;
    switch (HistoryAction) {
    case hstact_BegUpdate:
        for (std::size_t i = 0; i < FHistObjClassList.size(); ++i)
            FHistObjClassList[i]->BeginHistUpdate();
        break;
    case hstact_EndUpdate:
        for (std::size_t i = 0; i < FHistObjClassList.size(); ++i)
            FHistObjClassList[i]->EndHistUpdate();
        break;
    case hstact_WriteInit:
    case hstact_WriteHist:
        WriteAll(aFlag);
        break;
    case hstact_ReadHist:
        ReadAll(aFlag);
        break;
    case hstact_NewEntry:
        SetPosIdx(FPosIdx + 1);
        FEndIdx = Wrap(FPosIdx + 1); // every redo state is dropped
        if (FCleanIdx == FPosIdx)
            FCleanIdx = -1; // the slot now holds another state
        break;
    case hstact_Undo:
        // Checked before the entry being left is read: reading it puts its "before" pixels
        // back, which must not happen when the position cannot move.
        if (!UndoEnabled())
            return false;
        ReadAll(hstact_UndoBefore);
        SetPosIdx(FPosIdx - 1);
        break;
    case hstact_Redo:
        if (!RedoEnabled())
            return false;
        SetPosIdx(FPosIdx + 1);
        break;
    case hstact_None:
    case hstact_UndoBefore:
        break;
    }
    return true;
}
