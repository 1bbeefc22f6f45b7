#pragma once

#include "base/FloatPoint.h"
#include "base/Rect.h"
#include "model/LinePunktType.h"
#include "model/StoreData.h"

#include <cstdint>

enum TWizardFillMode : int {
    wizfm_Intensity,
    wizfm_RGB,
    wizfm_R,
    wizfm_G,
    wizfm_B,
    wizfm_Sobel,
};

// Identifier texts; an unknown text reads as wizfm_Intensity.
QString TWizardFillModeToText(TWizardFillMode m);
TWizardFillMode TextToTWizardFillMode(const QString& text);

// Settings of the mask tools: Sobel threshold, edge-magnet search radius, magic-wand tolerance
// and colour mode, and the optional fill area (a polygon, normally four corners) that limits the
// mask fill tool.
//
// Setters act on a different value and fire their own event (WizardToleranz fires none).
// Reading stores file values directly (bytes keep their low 8 bits) and fires
// OnMaskFillBereichChange once.
//
// Persisted keys: Name, EditLocked, SobelThreshold, EdgeSearchRadius, WizardToleranz,
// WizardFillMode, MaskFillBereichVisible, and the fill area as a list of one polygon under the
// stem "Bereich" (keys Count, Bereich_Points, Bereich_Size, Bereich_0 ...).
class TMaskSettings : public TStoreData {
public:
    explicit TMaskSettings(const QString& storeID);

    std::uint8_t SobelThreshold() const { return FSobelThreshold; }
    void SetSobelThreshold(std::uint8_t value);
    const TNotifyEvent& SobelThresholdChange() const { return FSobelThresholdChange; }
    void SetSobelThresholdChange(const TNotifyEvent& e) { FSobelThresholdChange = e; }

    int EdgeSearchRadius() const { return FEdgeSearchRadius; }
    void SetEdgeSearchRadius(int value);
    const TNotifyEvent& OnEdgeSearchRadiusChange() const { return FOnEdgeSearchRadiusChange; }
    void SetOnEdgeSearchRadiusChange(const TNotifyEvent& e) { FOnEdgeSearchRadiusChange = e; }

    std::uint8_t WizardToleranz() const { return FWizardToleranz; }
    void SetWizardToleranz(std::uint8_t value);
    TWizardFillMode WizardFillMode() const { return FWizardFillMode; }
    void SetWizardFillMode(TWizardFillMode value);

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(const TNotifyEvent& e) { FOnChange = e; }

    bool MaskFillBereichVisible() const { return FMaskFillBereichVisible; }
    void SetMaskFillBereichVisible(bool value);
    const TArrayOfFloatPoint& MaskFillBereich() const { return FMaskFillBereich; }
    // Replaces the fill area and fires OnMaskFillBereichChange.
    void SetMaskFillBereichPoly(const TArrayOfFloatPoint& poly);
    // Builds the fill area while the user drags: lpt_First starts it with value, lpt_Add
    // appends, lpt_Add_NoDuplikate appends unless value rounds to the last point's pixel,
    // lpt_Move replaces the last point (if any). Then fires OnMaskFillBereichChange.
    void SetMaskFillBereichPoint(TLinePunktType index, const TFloatPoint& value);
    const TNotifyEvent& OnMaskFillBereichChange() const { return FOnMaskFillBereichChange; }
    void SetOnMaskFillBereichChange(const TNotifyEvent& e) { FOnMaskFillBereichChange = e; }

    // boundsRect when the fill area is not in use; otherwise the fill area's bounding rectangle
    // rounded to whole pixels, intersected with boundsRect, (0, 0, 0, 0) when that is empty.
    TRect GetMaskFillBereich(const TRect& boundsRect) const;

    // The base fields, SobelThreshold, EdgeSearchRadius, WizardToleranz and WizardFillMode
    // (not the fill area), without events.
    void Assign(const TStoreData* source) override;
    // A stored polygon of at least 4 points replaces the fill area; otherwise the current fill
    // area stays, cut or padded with (0, 0) to exactly 4 points.
    void ReadFromIni(const TIniFile& ini, int index) override;
    void WriteToIni(TIniFile& ini, int index) override;

private:
    void FireBereichChange();

    std::uint8_t FSobelThreshold = 127;
    TNotifyEvent FSobelThresholdChange;
    int FEdgeSearchRadius = 10;
    std::uint8_t FWizardToleranz = 8;
    TWizardFillMode FWizardFillMode = wizfm_RGB;
    TNotifyEvent FOnChange;
    bool FMaskFillBereichVisible = false;
    TArrayOfFloatPoint FMaskFillBereich;
    TNotifyEvent FOnMaskFillBereichChange;
    TNotifyEvent FOnEdgeSearchRadiusChange;
};
