/*
 * Holds one layer panel's state and applies it to the bound overlay. The status decides visibility
 * and whether the overlay gets full opacity or the track bar's value. The contour-line count gives
 * the divisor that is reported through OnLineChange. Settings go through TIniFile, and the status
 * only for panels with a view button. Status and opacity can be set before SetOverlay; binding
 * applies them.
 */
#include "editor/LayerPanelState.h"

#include "base/IniFile.h"
#include "layers/BitmapLayer.h"
#include "views/Topomap.h"

#include <algorithm>

namespace {
// Key names shared by every panel; only the section differs per panel.
const QString kStatusKey = QStringLiteral("OvViewStatus");
const QString kPositionKey = QStringLiteral("Position");
} // namespace

TLayerPanelState::TLayerPanelState(const QString& name, TOverlayViewStatus start,
                                   bool hasViewButton, bool withLines)
    : FName(name), FStatus(start), FHasViewButton(hasViewButton), FWithLines(withLines) {}

void TLayerPanelState::SetOverlay(TBitmapLayer* overlay) {
    FOverlay = overlay;
    UpdateOverlayViewStatus();
}

void TLayerPanelState::SetOverlayViewStatus(TOverlayViewStatus value) {
    // An unchanged status neither touches the overlay nor calls OnStatusChanged.
    if (value == FStatus)
        return;
    FStatus = value;
    UpdateOverlayViewStatus();
}

void TLayerPanelState::UpdateOverlayViewStatus() {
    // Without an overlay nothing is applied and OnStatusChanged is not called.
    if (!FOverlay)
        return;
    switch (FStatus) {
    case ovs_On:
        FOverlay->SetVisible(true);
        FOverlay->SetOpacity(255);
        break;
    // Off only hides the overlay; its opacity stays as the previous status left it.
    case ovs_Off:
        FOverlay->SetVisible(false);
        break;
    case ovs_Adj:
    case ovs_Adj2:
        FOverlay->SetVisible(true);
        FOverlay->SetOpacity(FOpacity);
        break;
    }
    if (OnStatusChanged)
        OnStatusChanged();
}

void TLayerPanelState::SetOpacity(int value) {
    // Out-of-range values are clamped, so 300 becomes 255. The overlay follows only in the
    // adjusted statuses, since On keeps it at 255.
    FOpacity = std::clamp(value, 0, 255);
    if (FOverlay && (FStatus == ovs_Adj || FStatus == ovs_Adj2))
        FOverlay->SetOpacity(FOpacity);
}

void TLayerPanelState::SetLines(int value) {
    const int before = Divisor();
    FLines = std::clamp(value, kTopoLinesMin, kTopoLinesMax);
    // The divisor is rounded, so different counts can give the same divisor (254 and 255 lines
    // both give 1), and then no notification is sent.
    if (Divisor() != before && OnLineChange)
        OnLineChange(Divisor());
}

int TLayerPanelState::Divisor() const {
    return TopoDivisor(FLines);
}

void TLayerPanelState::ReadStatusFromIni(const TIniFile& ini) {
    if (!FHasViewButton)
        return;
    const QString text =
        ini.ReadString(SectionName(), kStatusKey, TOverlayViewStatusToText(FStatus));
    // FStatus is set directly, so the overlay sees the read status only at the next
    // UpdateOverlayViewStatus or SetOverlay.
    FStatus = TextToTOverlayViewStatus(text, ovs_On);
}

void TLayerPanelState::WriteStatusToIni(TIniFile& ini) const {
    if (FHasViewButton)
        ini.WriteString(SectionName(), kStatusKey, TOverlayViewStatusToText(FStatus));
}

void TLayerPanelState::ReadComponentState(const TIniFile& ini) {
    // The setters clamp the stored positions; SetLines also calls OnLineChange when the divisor
    // changes.
    if (FHasViewButton)
        SetOpacity(ini.ReadInteger(SectionName() + QStringLiteral("_TrackBarOpazitaet"),
                                   kPositionKey, FOpacity));
    if (FWithLines)
        SetLines(ini.ReadInteger(SectionName() + QStringLiteral("_TrackBarLinien"), kPositionKey,
                                 FLines));
}

void TLayerPanelState::WriteComponentState(TIniFile& ini) const {
    if (FHasViewButton)
        ini.WriteInteger(SectionName() + QStringLiteral("_TrackBarOpazitaet"), kPositionKey,
                         FOpacity);
    if (FWithLines)
        ini.WriteInteger(SectionName() + QStringLiteral("_TrackBarLinien"), kPositionKey, FLines);
}
