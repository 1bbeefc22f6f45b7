/*
 * Presents one measurement point to its panel: the name, colour, visibility and lock come straight
 * from the point, while the depth is kept here as one byte starting at 255 and a change of it
 * fires OnShow.
 */
#include "editor/MesspunktAnzeige.h"

#include "model/MesspunktData.h"
#include "texts/Text.h"

TMesspunktAnzeige::TMesspunktAnzeige(TMesspunktData& point) : FPoint(point) {}

int TMesspunktAnzeige::Index() const {
    return int(FPoint.Messpunkt());
}

QString TMesspunktAnzeige::Name() const {
    return FPoint.Name();
}

QString TMesspunktAnzeige::Hint() const {
    return FPoint.Name() + QStringLiteral("\r\n") + Txt(t_MesspunktHint);
}

TColor32 TMesspunktAnzeige::FieldColor() const {
    return FPoint.Color() | 0xFF000000u;
}

// Light colours take black text: yellow gives 76.2 + 149.7 = 225.9, black; pure red gives 76.2,
// white.
bool TMesspunktAnzeige::BlackTextOn(TColor32 colour) {
    const double luma = 0.299 * RedOf(colour) + 0.587 * GreenOf(colour) + 0.114 * BlueOf(colour);
    return luma > 128.0;
}

QString TMesspunktAnzeige::TiefeText() const {
    return Txt(t_TiefeCaption) + QLatin1Char(' ') + QString::number(FTiefe);
}

bool TMesspunktAnzeige::Visible() const {
    return FPoint.Visible();
}

bool TMesspunktAnzeige::Locked() const {
    return FPoint.EditLocked();
}

void TMesspunktAnzeige::SetColor(TColor32 rgb) {
    FPoint.SetColor(rgb | 0xFF000000u);
}

void TMesspunktAnzeige::HandlerOnNewTiefe(int aTiefe) {
    // Only the low byte counts: 300 shows as 44, and 511 gives 255, which matches the start value
    // and fires nothing.
    const auto low = std::uint8_t(aTiefe & 0xFF);
    if (low == FTiefe)
        return;
    FTiefe = low;
    OnShow.Fire();
}
