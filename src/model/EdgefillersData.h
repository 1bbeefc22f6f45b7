#pragma once

#include "model/StoreData.h"

// The edge fillers' stamp size. The setter keeps it in 3 .. 400 and fires OnChange; reading
// takes the file value unchanged and fires OnChange once.
//
// Persisted keys: Name, EditLocked, Size.
class TEdgefillersData : public TStoreData {
public:
    static constexpr int MinSize = 3;
    static constexpr int MaxSize = 400;

    explicit TEdgefillersData(const QString& storeID);

    int Size() const { return FSize; }
    void SetSize(int value);
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& e) { FOnChange = e; }

    // The base fields and Size, without events.
    void Assign(const TStoreData* source) override;
    void ReadFromIni(const TIniFile& ini, int index) override;
    void WriteToIni(TIniFile& ini, int index) override;

private:
    int FSize = 50;
    TNotifyEvent FOnChange;
};
