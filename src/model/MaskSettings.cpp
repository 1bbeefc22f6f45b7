/*
 * Implements the mask-tool settings: setters that notify only on a real change, a fill area built
 * point by point and reduced to a pixel rectangle, and INI persistence. The fill area has its own
 * event, apart from the other settings; every change to it, whether by polygon, by point or by
 * reading, ends in FireBereichChange. Float coordinates pass through RoundCoordinate before any
 * integer comparison or rectangle building. Assign leaves the fill area and its visibility
 * untouched.
 */
#include "model/MaskSettings.h"

#include "base/IniFile.h"
#include "base/PolygonBlock.h"
#include "base/Rounding.h"
#include "model/EnumText.h"

#include <algorithm>

namespace {

// Indexed by TWizardFillMode value, so the order must match the enumeration; these texts are what
// files store.
constexpr std::array<const char*, 6> FillModeNames = {
    "wizfm_Intensity", "wizfm_RGB", "wizfm_R", "wizfm_G", "wizfm_B", "wizfm_Sobel"};

// Round into a range that a rectangle can hold; NaN counts as 0. Fill areas come from files.
int RoundCoordinate(float v) {
    // Clamping before Round keeps even a huge or infinite file value inside int.
    constexpr float limit = 1073741824.0f; // 2^30
    // v == v is false only for NaN.
    if (!(v == v))
        return 0;
    return Round(Clamp(v, -limit, limit));
}

} // namespace

QString TWizardFillModeToText(TWizardFillMode m) {
    return EnumToText(m, FillModeNames);
}

TWizardFillMode TextToTWizardFillMode(const QString& text) {
    return EnumFromText(text, FillModeNames, wizfm_Intensity);
}

TMaskSettings::TMaskSettings(const QString& storeID) : TStoreData(storeID, "TMaskSettings") {}

void TMaskSettings::SetSobelThreshold(std::uint8_t value) {
    if (value == FSobelThreshold)
        return;
    FSobelThreshold = value;
    if (FSobelThresholdChange)
        FSobelThresholdChange(this);
}

void TMaskSettings::SetEdgeSearchRadius(int value) {
    if (value == FEdgeSearchRadius)
        return;
    FEdgeSearchRadius = value;
    if (FOnEdgeSearchRadiusChange)
        FOnEdgeSearchRadiusChange(this);
}

void TMaskSettings::SetWizardToleranz(std::uint8_t value) {
    FWizardToleranz = value;
}

void TMaskSettings::SetWizardFillMode(TWizardFillMode value) {
    if (value == FWizardFillMode)
        return;
    FWizardFillMode = value;
    if (FOnChange)
        FOnChange(this);
}

void TMaskSettings::SetMaskFillBereichVisible(bool value) {
    if (value == FMaskFillBereichVisible)
        return;
    FMaskFillBereichVisible = value;
    if (FOnChange)
        FOnChange(this);
}

void TMaskSettings::FireBereichChange() {
    if (FOnMaskFillBereichChange)
        FOnMaskFillBereichChange(this);
}

void TMaskSettings::SetMaskFillBereichPoly(const TArrayOfFloatPoint& poly) {
    FMaskFillBereich = poly;
    FireBereichChange();
}

void TMaskSettings::SetMaskFillBereichPoint(TLinePunktType index, const TFloatPoint& value) {
    switch (index) {
    case lpt_First:
        FMaskFillBereich = {value};
        break;
    case lpt_Add:
        FMaskFillBereich.push_back(value);
        break;
    case lpt_Add_NoDuplikate:
        // Example: last point (10.2, 5.4), new point (10.4, 4.6): both round to (10, 5), so
        // nothing is appended, but the event still fires.
        if (FMaskFillBereich.empty() ||
            RoundCoordinate(FMaskFillBereich.back().X) != RoundCoordinate(value.X) ||
            RoundCoordinate(FMaskFillBereich.back().Y) != RoundCoordinate(value.Y))
            FMaskFillBereich.push_back(value);
        break;
    case lpt_Move:
        // On an empty area lpt_Move changes nothing but still fires the event.
        if (!FMaskFillBereich.empty())
            FMaskFillBereich.back() = value;
        break;
    }
    FireBereichChange();
}

TRect TMaskSettings::GetMaskFillBereich(const TRect& boundsRect) const {
    if (!FMaskFillBereichVisible)
        return boundsRect;
    TRect bounds;
    // With no points, bounds stays a default TRect and only the intersection decides the result.
    if (!FMaskFillBereich.empty()) {
        float minX = FMaskFillBereich.front().X, maxX = minX;
        float minY = FMaskFillBereich.front().Y, maxY = minY;
        for (const TFloatPoint& p : FMaskFillBereich) {
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
        }
        // Example: points (-5, 2), (30, 2), (30, 40), (-5, 40) give (-5, 2, 30, 40); with
        // boundsRect (0, 0, 20, 20) the result is (0, 2, 20, 20).
        bounds = TRect{RoundCoordinate(minX), RoundCoordinate(minY), RoundCoordinate(maxX),
                       RoundCoordinate(maxY)};
    }
    const TRect r = IntersectRect(bounds, boundsRect);
    return r.IsEmpty() ? TRect{} : r;
}

void TMaskSettings::Assign(const TStoreData* source) {
    TStoreData::Assign(source);
    // A source of another store type contributes only the base fields.
    const auto* src = dynamic_cast<const TMaskSettings*>(source);
    if (!src)
        return;
    FSobelThreshold = src->FSobelThreshold;
    FEdgeSearchRadius = src->FEdgeSearchRadius;
    FWizardToleranz = src->FWizardToleranz;
    FWizardFillMode = src->FWizardFillMode;
}

void TMaskSettings::ReadFromIni(const TIniFile& ini, int index) {
    TStoreData::ReadFromIni(ini, index);
    const QString section = SectionName(index);
    // Only the low byte survives: a stored 300 reads as 44.
    FSobelThreshold = std::uint8_t(
        ini.ReadInteger(section, QStringLiteral("SobelThreshold"), FSobelThreshold) & 0xFF);
    FEdgeSearchRadius =
        ini.ReadInteger(section, QStringLiteral("EdgeSearchRadius"), FEdgeSearchRadius);
    FWizardToleranz = std::uint8_t(
        ini.ReadInteger(section, QStringLiteral("WizardToleranz"), FWizardToleranz) & 0xFF);
    // The current mode's text is the default, so a missing key keeps the mode; an unknown text
    // falls to wizfm_Intensity.
    FWizardFillMode = TextToTWizardFillMode(ini.ReadString(
        section, QStringLiteral("WizardFillMode"), TWizardFillModeToText(FWizardFillMode)));
    FMaskFillBereichVisible =
        ini.ReadBool(section, QStringLiteral("MaskFillBereichVisible"), FMaskFillBereichVisible);
    TArrayOfArrayOfFloatPoint polys = ReadPolygonList(ini, section, QStringLiteral("Bereich"));
    // Only the first polygon is taken, to match WriteToIni, which stores the area as a one-element
    // list.
    if (!polys.empty() && polys.front().size() >= 4)
        FMaskFillBereich = std::move(polys.front());
    else
        FMaskFillBereich.resize(4);
    // The other settings' events stay silent during reading; only the fill-area listeners are
    // told, once.
    FireBereichChange();
}

void TMaskSettings::WriteToIni(TIniFile& ini, int index) {
    TStoreData::WriteToIni(ini, index);
    const QString section = SectionName(index);
    ini.WriteInteger(section, QStringLiteral("SobelThreshold"), FSobelThreshold);
    ini.WriteInteger(section, QStringLiteral("EdgeSearchRadius"), FEdgeSearchRadius);
    ini.WriteInteger(section, QStringLiteral("WizardToleranz"), FWizardToleranz);
    ini.WriteString(section, QStringLiteral("WizardFillMode"),
                    TWizardFillModeToText(FWizardFillMode));
    ini.WriteBool(section, QStringLiteral("MaskFillBereichVisible"), FMaskFillBereichVisible);
    WritePolygonList(ini, section, QStringLiteral("Bereich"), {FMaskFillBereich});
}
