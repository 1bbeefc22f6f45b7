#pragma once

#include <QString>

#include <cstdint>

// The controller's shared enumerations. Each is persisted by its value name, so names and order
// are part of the settings and work-state file format.

// Zoom mode of the image view.
enum TViewStatus : int { vst_Unknown, vst_Fit, vst_Org, vst_Scl };

// Visibility of a switchable overlay: fully shown, partly transparent, hidden, partly
// transparent again (the cycle of the view actions).
enum TOverlayViewStatus : int { ovs_On, ovs_Adj, ovs_Off, ovs_Adj2 };

// The active tool.
enum TToolTypes : int {
    ttool_Unknown,
    ttool_Hand,
    ttool_Messen,
    ttool_Pinsel,
    ttool_Linie,
    ttool_Ebene,
    ttool_Pipette,
    ttool_MaskiereRahmen,
    ttool_MaskierePolygon,
    ttool_MaskierePinsel,
    ttool_MaskiereLinie,
    ttool_MaskiereMagnet,
    ttool_MaskiereWizard,
    ttool_MaskiereFill,
    ttool_EdgefillersL_,
    ttool_EdgefillersLR,
    ttool_Edgefillers_R,
};

// What the side panel shows: the tool, or the plane of one tool slot being edited.
enum TToolEditView : int {
    tev_Tool,
    tev_Ebene_Fill,
    tev_Ebene_Minu,
    tev_Ebene_Subt,
    tev_Ebene_Swiv
};

// Whether the open depth map was saved since the pair was opened.
enum TSavStatus : int { savst_None, savst_Saved, savst_SavAs };

// Kinds of pending change. chgst_Update is never kept: marking it only refreshes the auto-save
// countdown and the actions.
enum TChangedStatus : int { chgst_Update, chgst_TMap, chstt_Maske, chstt_Tool };

// A set of TChangedStatus.
class TChangedStatusSet {
public:
    bool Contains(TChangedStatus s) const { return (FBits & Bit(s)) != 0; }
    void Include(TChangedStatus s) { FBits |= Bit(s); }
    void Exclude(TChangedStatus s) { FBits &= std::uint8_t(~Bit(s)); }
    bool Empty() const { return FBits == 0; }
    void Clear() { FBits = 0; }
    bool operator==(const TChangedStatusSet&) const = default;

private:
    static std::uint8_t Bit(TChangedStatus s) { return std::uint8_t(1u << unsigned(s)); }
    std::uint8_t FBits = 0;
};

// Pipette target: which constant receives a picked depth. Not armed targets 1 .. 3, armed 4 .. 6;
// plane points 7 .. 9 (armed 10 .. 12); swivel points 13 .. 15 (armed 16 .. 18).
enum TMouseUsageTiefe : int {
    museti_None,
    museti_Pipette_Einz,
    museti_Pipette_Minu,
    museti_Pipette_Subt,
    museti_Pipette_EinzT,
    museti_Pipette_MinuT,
    museti_Pipette_SubtT,
    museti_Pipette_Ebene_A,
    museti_Pipette_Ebene_B,
    museti_Pipette_Ebene_C,
    museti_Pipette_Ebene_AT,
    museti_Pipette_Ebene_BT,
    museti_Pipette_Ebene_CT,
    museti_Pipette_Swiv_A,
    museti_Pipette_Swiv_B,
    museti_Pipette_Swiv_C,
    museti_Pipette_Swiv_AT,
    museti_Pipette_Swiv_BT,
    museti_Pipette_Swiv_CT,
};

// Identifier texts. Reading compares exactly; any other text gives the stated default.
QString TViewStatusToText(TViewStatus v);
TViewStatus TextToTViewStatus(const QString& text, TViewStatus def = vst_Fit);
QString TOverlayViewStatusToText(TOverlayViewStatus v);
TOverlayViewStatus TextToTOverlayViewStatus(const QString& text, TOverlayViewStatus def = ovs_On);
QString TToolTypesToText(TToolTypes v);
TToolTypes TextToTToolTypes(const QString& text, TToolTypes def = ttool_Hand);

// The next status of the view-action cycle: on, adjusted, off, adjusted again, on.
TOverlayViewStatus NextOverlayViewStatus(TOverlayViewStatus v);

// Mask tools are ttool_MaskiereRahmen .. ttool_MaskiereFill.
inline bool IsMaskTool(TToolTypes t) {
    return t >= ttool_MaskiereRahmen && t <= ttool_MaskiereFill;
}
inline bool IsEdgefillerTool(TToolTypes t) {
    return t >= ttool_EdgefillersL_ && t <= ttool_Edgefillers_R;
}
// The plane-point and swivel-point pipette targets that are not armed.
inline bool IsPlanePointPipette(TMouseUsageTiefe m) {
    return (m >= museti_Pipette_Ebene_A && m <= museti_Pipette_Ebene_C) ||
           (m >= museti_Pipette_Swiv_A && m <= museti_Pipette_Swiv_C);
}
