#pragma once

#include "model/StoreData.h"

enum TPinselForm : int { tpf_Rund, tpf_Eckig };

// Identifier texts; an unknown text reads as tpf_Rund.
QString TPinselFormToText(TPinselForm f);
TPinselForm TextToTPinselForm(const QString& text);

// The brush: shape, size (diameter or side in depth-map pixels), gradient and transparency in
// per cent. Setters act on a different value, then bring it into range and fire OnChange.
// Reading takes file values unchanged (a size of 1000 stays 1000): whoever allocates from Size
// clamps it first.
//
// Persisted keys: Form, Size, Gradient, Transparenz. Name and EditLocked are read, not written.
class TPinselData : public TStoreData {
public:
    static constexpr int MinSize = 1;
    static constexpr int MaxSize = 400;

    explicit TPinselData(const QString& storeID);

    TPinselForm Form() const { return FForm; }
    void SetForm(TPinselForm value);
    int Size() const { return FSize; }
    // 0 or less becomes 1, above 400 becomes 400.
    void SetSize(int value);
    int Gradient() const { return FGradient; }
    // Into 0 .. 100.
    void SetGradient(int value);
    int Transparenz() const { return FTransparenz; }
    // Into 0 .. 100.
    void SetTransparenz(int value);

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& e) { FOnChange = e; }

    // Copies the base fields only.
    void Assign(const TStoreData* source) override;
    // Fires OnChange once at the end.
    void ReadFromIni(const TIniFile& ini, int index) override;
    void WriteToIni(TIniFile& ini, int index) override;

private:
    void Fire();

    TPinselForm FForm = tpf_Rund;
    int FSize = 50;
    int FGradient = 0;
    int FTransparenz = 0;
    TNotifyEvent FOnChange;
};
