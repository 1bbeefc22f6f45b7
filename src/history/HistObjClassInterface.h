#pragma once

#include <QString>

class THistEntryDatas;

// Commands of THistory::Execute. Participants receive the same values as the reason for a
// read or a write, so the order of the values is part of the contract.
enum THistoryAction : int {
    hstact_None,
    hstact_BegUpdate,
    hstact_EndUpdate,
    hstact_WriteInit,
    hstact_WriteHist,
    hstact_ReadHist,
    hstact_NewEntry,
    hstact_UndoBefore,
    hstact_Undo,
    hstact_Redo
};

// An object whose state the history records. The history only calls these five operations
// and never owns or frees a participant through this interface.
class IHistObjClassInterface {
public:
    // Start of a restore: the participant holds back its change notification.
    virtual void BeginHistUpdate() = 0;
    // End of a restore: the participant notifies once no restore is open any more.
    virtual void EndHistUpdate() = 0;
    // Puts back the state stored in Datas; aFlag says why the history reads.
    virtual void ReadHist(THistEntryDatas& Datas, THistoryAction aFlag) = 0;
    // Stores the current state into Datas, reusing the participant's data object there.
    virtual void WriteHist(THistEntryDatas& Datas, THistoryAction aFlag) = 0;
    // The participant's key in every entry; unique among the registered participants.
    virtual QString GetName() const = 0;

protected:
    ~IHistObjClassInterface() = default;
};
