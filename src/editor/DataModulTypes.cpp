/*
 * Converts the controller's enums to and from their identifier texts using name tables, and steps
 * the overlay view cycle. Each table lists its names in declaration order with one entry per
 * enumerator, so position i names value i; the texts are what settings and work-state files store.
 */
#include "editor/DataModulTypes.h"

#include "model/EnumText.h"

#include <array>

namespace {

const std::array<const char*, 4> kViewStatus = {"vst_Unknown", "vst_Fit", "vst_Org", "vst_Scl"};
const std::array<const char*, 4> kOverlayViewStatus = {"ovs_On", "ovs_Adj", "ovs_Off", "ovs_Adj2"};
// Holds 17 names, one per TToolTypes value from ttool_Unknown to ttool_Edgefillers_R. A new tool
// needs its name at the matching position and a larger array size.
const std::array<const char*, 17> kToolTypes = {
    "ttool_Unknown",         "ttool_Hand",           "ttool_Messen",        "ttool_Pinsel",
    "ttool_Linie",           "ttool_Ebene",          "ttool_Pipette",       "ttool_MaskiereRahmen",
    "ttool_MaskierePolygon", "ttool_MaskierePinsel", "ttool_MaskiereLinie", "ttool_MaskiereMagnet",
    "ttool_MaskiereWizard",  "ttool_MaskiereFill",   "ttool_EdgefillersL_", "ttool_EdgefillersLR",
    "ttool_Edgefillers_R"};

} // namespace

QString TViewStatusToText(TViewStatus v) {
    return EnumToText(v, kViewStatus);
}

// A text matching no entry in the table yields def, which the header sets to vst_Fit by default.
TViewStatus TextToTViewStatus(const QString& text, TViewStatus def) {
    return EnumFromText(text, kViewStatus, def);
}

QString TOverlayViewStatusToText(TOverlayViewStatus v) {
    return EnumToText(v, kOverlayViewStatus);
}

TOverlayViewStatus TextToTOverlayViewStatus(const QString& text, TOverlayViewStatus def) {
    return EnumFromText(text, kOverlayViewStatus, def);
}

QString TToolTypesToText(TToolTypes v) {
    return EnumToText(v, kToolTypes);
}

TToolTypes TextToTToolTypes(const QString& text, TToolTypes def) {
    return EnumFromText(text, kToolTypes, def);
}

// The cycle runs On, Adj, Off, Adj2 and back to On. A value outside these four reaches the final
// return and restarts the cycle at On.
TOverlayViewStatus NextOverlayViewStatus(TOverlayViewStatus v) {
    switch (v) {
    case ovs_On:
        return ovs_Adj;
    case ovs_Adj:
        return ovs_Off;
    case ovs_Off:
        return ovs_Adj2;
    case ovs_Adj2:
        return ovs_On;
    }
    return ovs_On;
}
