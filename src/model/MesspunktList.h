#pragma once

#include "model/MesspunktData.h"
#include "model/StoreList.h"

#include <QString>

// The eight measurement points, created once and never replaced: the list neither grows nor
// shrinks (NewStData answers nullptr). Point 1 starts visible, the others hidden.
//
// Persisted form: the points' sections are StoreID + "_0" .. "_7"; the list writes ItemIndex into
// its own section (the inherited writer) but its reader only lets each point read its section.
//
// History: the list takes part in undo/redo under HistKey(). A history participant saves the
// state with Assign into a copy list and restores it with RestoreHist (every listener hears each
// changed point, then OnChangeData fires). BeginHistUpdate/EndHistUpdate bracket nested restores:
// OnChangeData waits for the outermost end.
class TMesspunktList : public TStoreList {
public:
    explicit TMesspunktList(const QString& storeID);

    // Throws std::out_of_range for an index outside tmp_MP1 .. tmp_MP8.
    TMesspunktData* Messpunkt(TMessPunkt index) const;
    TMesspunktData* GetMesspunkt(int index) const;

    TStoreData* NewStData() override { return nullptr; }
    // The base list copy, then point by point from a measurement-point list.
    void Assign(const TStoreList* source) override;
    void ReadFromIni(const TIniFile& ini) override;

    // Sets Enabled on all eight points in index order.
    void SetEnabled(bool value);

    const TNotifyEvent& OnChangeData() const { return FOnChangeData; }
    void SetOnChangeData(const TNotifyEvent& e) { FOnChangeData = e; }

    // A number unique among the lists of this process.
    int MesspunkListID() const { return FMesspunkList_ID; }
    // "TMesspunktList_" + MesspunkListID() as 8 upper-case hexadecimal digits.
    QString HistKey() const;
    void BeginHistUpdate() { ++FUpdateHistCount; }
    void EndHistUpdate();
    int UpdateHistCount() const { return FUpdateHistCount; }
    // Assigns the saved state, then fires OnChangeData unless a restore bracket is open.
    void RestoreHist(const TMesspunktList& saved);

private:
    void ChangeDataUnlessUpdating();

    int FMesspunkList_ID;
    int FUpdateHistCount = 0;
    TNotifyEvent FOnChangeData;
};
