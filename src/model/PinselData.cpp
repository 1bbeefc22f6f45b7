/*
 * Implements brush settings: shape, size, gradient and transparency, each with a setter that
 * clamps the value and fires the single OnChange through Fire. Reading from the INI file stores
 * the raw file values directly, without clamping, and then fires OnChange once; writing stores the
 * four keys by name.
 */
#include "model/PinselData.h"

#include "base/IniFile.h"
#include "base/Rounding.h"
#include "model/EnumText.h"

#include <algorithm>

namespace {
// Order must match TPinselForm; an unknown text reads as tpf_Rund.
constexpr std::array<const char*, 2> FormNames = {"tpf_Rund", "tpf_Eckig"};
}

QString TPinselFormToText(TPinselForm f) {
    return EnumToText(f, FormNames);
}

TPinselForm TextToTPinselForm(const QString& text) {
    return EnumFromText(text, FormNames, tpf_Rund);
}

TPinselData::TPinselData(const QString& storeID) : TStoreData(storeID, "TPinselData") {}

void TPinselData::Fire() {
    if (FOnChange)
        FOnChange(this);
}

void TPinselData::SetForm(TPinselForm value) {
    if (value == FForm)
        return;
    FForm = value;
    Fire();
}

void TPinselData::SetSize(int value) {
    if (value == FSize)
        return;
    // Zero or negative sizes become MinSize; larger ones are capped at MaxSize.
    FSize = value <= 0 ? MinSize : std::min(value, MaxSize);
    Fire();
}

void TPinselData::SetGradient(int value) {
    if (value == FGradient)
        return;
    // Example: 150 is stored as 100, and -5 as 0.
    FGradient = Clamp(value, 0, 100);
    Fire();
}

void TPinselData::SetTransparenz(int value) {
    if (value == FTransparenz)
        return;
    FTransparenz = Clamp(value, 0, 100);
    Fire();
}

void TPinselData::Assign(const TStoreData* source) {
    TStoreData::Assign(source);
}

void TPinselData::ReadFromIni(const TIniFile& ini, int index) {
    TStoreData::ReadFromIni(ini, index);
    const QString section = SectionName(index);
    // The current form's text is the default, so a missing key keeps the form.
    FForm = TextToTPinselForm(
        ini.ReadString(section, QStringLiteral("Form"), TPinselFormToText(FForm)));
    FSize = ini.ReadInteger(section, QStringLiteral("Size"), FSize);
    FGradient = ini.ReadInteger(section, QStringLiteral("Gradient"), FGradient);
    FTransparenz = ini.ReadInteger(section, QStringLiteral("Transparenz"), FTransparenz);
    Fire();
}

void TPinselData::WriteToIni(TIniFile& ini, int index) {
    const QString section = SectionName(index);
    ini.WriteString(section, QStringLiteral("Form"), TPinselFormToText(FForm));
    ini.WriteInteger(section, QStringLiteral("Size"), FSize);
    ini.WriteInteger(section, QStringLiteral("Gradient"), FGradient);
    ini.WriteInteger(section, QStringLiteral("Transparenz"), FTransparenz);
}
