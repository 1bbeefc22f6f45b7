/*
 * Implements a measurement point: each setter stores a changed value and notifies its own listener
 * list, and both depth setters share one depth list that carries the point's identity. Assign and
 * most of ReadFromIni go through those setters, so listeners follow copies and loads.
 * UpdateChangeds re-sends the state without any change. Only TiefeMove, not Tiefe, is read back
 * from the file.
 */
#include "model/MesspunktData.h"

#include "base/IniFile.h"
#include "model/IniFloat.h"
#include "model/SpacePoint.h"

#include <array>

TColor32 TMesspunktData::DefaultColor(TMessPunkt mp) {
    static constexpr std::array<TColor32, MessPunktCount> colors = {
        0xFF7F0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF,
        0xFFFF00FF, 0xFF00FFFF, 0xFFFFFFFF, 0xFFC0DCC0};
    // The modulo keeps any index inside the table; tmp_MP2 gives 0xFF00FF00.
    return colors[std::size_t(mp) % colors.size()];
}

// Example: tmp_MP3 (index 2) starts at (200, 100) with the name "MP 3".
TMesspunktData::TMesspunktData(const QString& storeID, TMessPunkt messpunkTyp)
    : TStoreData(storeID, "TMesspunktData"), FMesspunkt(messpunkTyp),
      FColor(DefaultColor(messpunkTyp)), FPosition{100.0f + 50.0f * float(int(messpunkTyp)),
                                                   100.0f} {
    SetNameField(QStringLiteral("MP ") + QString::number(int(messpunkTyp) + 1));
}

void TMesspunktData::SetTiefe(std::uint8_t value) {
    if (value == FTiefe)
        return;
    FTiefe = value;
    // Listeners get which point changed and the new value, so one handler can serve all eight
    // points.
    FOnTiefeChangeList.Notify(this, FMesspunkt, value);
}

void TMesspunktData::SetTiefeMove(std::uint8_t value) {
    if (value == FTiefeMove)
        return;
    FTiefeMove = value;
    // TiefeMove changes are announced on the same list with the same arguments, so listeners
    // cannot tell which of the two depths moved.
    FOnTiefeChangeList.Notify(this, FMesspunkt, value);
}

void TMesspunktData::SetColor(TColor32 value) {
    if (value == FColor)
        return;
    FColor = value;
    FOnColorChangeList.Notify(this);
}

void TMesspunktData::SetPosition(const TFloatPoint& value) {
    if (SameFloatPoint(value, FPosition))
        return;
    FPosition = value;
    if (FOnChangePosition)
        FOnChangePosition(this);
}

void TMesspunktData::SetOnChangePosition(const TNotifyEvent& e) {
    FOnChangePosition = e;
    if (FOnChangePosition)
        FOnChangePosition(this);
}

void TMesspunktData::SetVisible(bool value) {
    if (value == FVisible)
        return;
    FVisible = value;
    FOnVisibleChangeList.Notify(this);
}

void TMesspunktData::SetEnabled(bool value) {
    if (value == FEnabled)
        return;
    FEnabled = value;
    FOnEnabledChangeList.Notify(this);
}

void TMesspunktData::Assign(const TStoreData* source) {
    TStoreData::Assign(source);
    const auto* src = dynamic_cast<const TMesspunktData*>(source);
    if (!src)
        return;
    // Each setter compares first, so only fields that differ notify.
    SetTiefe(src->FTiefe);
    SetTiefeMove(src->FTiefeMove);
    SetColor(src->FColor);
    SetPosition(src->FPosition);
    SetVisible(src->FVisible);
    SetEnabled(src->FEnabled);
}

void TMesspunktData::ReadFromIni(const TIniFile& ini, int index) {
    TStoreData::ReadFromIni(ini, index);
    const QString section = SectionName(index);
    // The colour travels as a signed int: WriteToIni stores int(FColor), and the cast back
    // restores the same 32 bits.
    SetColor(TColor32(ini.ReadInteger(section, QStringLiteral("Color"), int(FColor))));
    SetVisible(ini.ReadBool(section, QStringLiteral("Visible"), FVisible));
    const float x = ReadIniFloat(ini, section, QStringLiteral("PosX"), FPosition.X);
    const float y = ReadIniFloat(ini, section, QStringLiteral("PosY"), FPosition.Y);
    SetPosition(TFloatPoint{x, y});
    FTiefeMove = std::uint8_t(ini.ReadInteger(section, QStringLiteral("Tiefe"), FTiefeMove) & 0xFF);
}

void TMesspunktData::WriteToIni(TIniFile& ini, int index) {
    TStoreData::WriteToIni(ini, index);
    const QString section = SectionName(index);
    ini.WriteInteger(section, QStringLiteral("Color"), int(FColor));
    ini.WriteBool(section, QStringLiteral("Visible"), FVisible);
    WriteIniFloat(ini, section, QStringLiteral("PosX"), FPosition.X);
    WriteIniFloat(ini, section, QStringLiteral("PosY"), FPosition.Y);
    ini.WriteInteger(section, QStringLiteral("Tiefe"), FTiefeMove);
}

// Notifies unconditionally, unlike the setters, so listeners resync even when nothing differs;
// position and Enabled are not re-sent.
void TMesspunktData::UpdateChangeds() {
    FOnColorChangeList.Notify(this);
    FOnTiefeChangeList.Notify(this, FMesspunkt, FTiefe);
    OnEditLockedList().Notify(this);
    FOnVisibleChangeList.Notify(this);
}
