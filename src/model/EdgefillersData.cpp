/*
 * Holds one size setting, stored in its own section, and tells OnChange when it is set or read.
 */
#include "model/EdgefillersData.h"

#include "base/IniFile.h"
#include "base/Rounding.h"

TEdgefillersData::TEdgefillersData(const QString& storeID)
    : TStoreData(storeID, "TEdgefillersData") {}

void TEdgefillersData::SetSize(int value) {
    if (value == FSize)
        return;
    FSize = Clamp(value, MinSize, MaxSize);
    if (FOnChange)
        FOnChange(this);
}

void TEdgefillersData::Assign(const TStoreData* source) {
    TStoreData::Assign(source);
    // Copies without firing OnChange, unlike SetSize and ReadFromIni.
    if (const auto* src = dynamic_cast<const TEdgefillersData*>(source))
        FSize = src->FSize;
}

void TEdgefillersData::ReadFromIni(const TIniFile& ini, int index) {
    TStoreData::ReadFromIni(ini, index);
    FSize = ini.ReadInteger(SectionName(index), QStringLiteral("Size"), FSize);
    // Fires after every read, even when the size read equals the previous one.
    if (FOnChange)
        FOnChange(this);
}

void TEdgefillersData::WriteToIni(TIniFile& ini, int index) {
    TStoreData::WriteToIni(ini, index);
    ini.WriteInteger(SectionName(index), QStringLiteral("Size"), FSize);
}
