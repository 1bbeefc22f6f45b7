#pragma once

#include "base/Event.h"
#include "history/HistObjClassInterface.h"
#include "model/MesspunktList.h"

// What the measurement-point participant keeps per history entry: a copy of all eight points.
class TMesspunktListObjHistEntry : public TObject {
public:
    TMesspunktListObjHistEntry() : Data(QStringLiteral("Messpunke")) {}
    TMesspunktList Data;
};

// Lets the measurement-point list take part in the history under its own key
// ("TMesspunktList_" + its instance number in 8 hexadecimal digits). The list keeps its
// restore count and its change event itself; this only routes the history's calls to it.
class TMesspunktListHist : public IHistObjClassInterface {
public:
    explicit TMesspunktListHist(TMesspunktList& aList) : FList(aList) {}

    void BeginHistUpdate() override { FList.BeginHistUpdate(); }
    void EndHistUpdate() override { FList.EndHistUpdate(); }
    // Every point is stored.
    void WriteHist(THistEntryDatas& Datas, THistoryAction aFlag) override;
    // Every read but the "before" read of an undo puts the stored points back; every listener
    // hears each point that changes.
    void ReadHist(THistEntryDatas& Datas, THistoryAction aFlag) override;
    QString GetName() const override { return FList.HistKey(); }

    TMesspunktList& List() { return FList; }

private:
    TMesspunktList& FList;
};
