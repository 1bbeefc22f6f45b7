/*
 * Adds a mask's polygon set and soft-edge flag to the base store item. The two setters fire the
 * change event, and both fields are read from and written to the item's ini section after the base
 * fields.
 */
#include "masks/MaskenData.h"

#include "base/IniFile.h"
#include "base/PolygonBlock.h"

namespace {
const QString kDataStem = QStringLiteral("Data");
const QString kEdgeSoothingKey = QStringLiteral("EdgeSoothing");
} // namespace

TMaskenData::TMaskenData(const QString& storeID, const QString& name)
    : TStoreData(storeID, "TMaskenData") {
    SetNameField(name);
}

void TMaskenData::SetPolys(const TArrayOfArrayOfFloatPoint& value) {
    FPolys = value;
    // The event fires even when the new set equals the old one.
    FOnChange(this);
}

void TMaskenData::SetPolys(TArrayOfArrayOfFloatPoint&& value) {
    FPolys = std::move(value);
    FOnChange(this);
}

void TMaskenData::SetFillEdgeSoothing(bool value) {
    // An equal value returns early, so no event fires.
    if (value == FFillEdgeSoothing)
        return;
    FFillEdgeSoothing = value;
    FOnChange(this);
}

void TMaskenData::Assign(const TStoreData* source) {
    TStoreData::Assign(source);
    // A source that is not a mask copies only the base fields; no event fires.
    if (const auto* mask = dynamic_cast<const TMaskenData*>(source)) {
        FFillEdgeSoothing = mask->FFillEdgeSoothing;
        FPolys = mask->FPolys;
    }
}

void TMaskenData::ReadFromIni(const TIniFile& ini, int index) {
    // The default name is set before the base fields are read and stays when the file gives no
    // name.
    SetNameField(QStringLiteral("Maske ") + QString::number(index + 1));
    TStoreData::ReadFromIni(ini, index);
    const QString section = SectionName(index);
    // The current value is the default when the key is missing.
    FFillEdgeSoothing = ini.ReadBool(section, kEdgeSoothingKey, FFillEdgeSoothing);
    FPolys = ReadPolygonList(ini, section, kDataStem);
}

void TMaskenData::WriteToIni(TIniFile& ini, int index) {
    TStoreData::WriteToIni(ini, index);
    const QString section = SectionName(index);
    ini.WriteBool(section, kEdgeSoothingKey, FFillEdgeSoothing);
    WritePolygonList(ini, section, kDataStem, FPolys);
}
