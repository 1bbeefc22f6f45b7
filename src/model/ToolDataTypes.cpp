/*
 * Converts the preset enums to and from their persisted identifier texts and maps them to display
 * text keys. Each name table is indexed by the enum value, so table order must follow enum order.
 */
#include "model/ToolDataTypes.h"

#include "model/EnumText.h"

namespace {
constexpr std::array<const char*, 4> FillModusNames = {"tfm_Unknown", "tfm_Fill", "tfm_Move",
                                                       "tfm_Swivel"};
constexpr std::array<const char*, 11> ValueSrcNames = {
    "tfvs_Unkown", "tfvs_Konst", "tfvs_Ebene", "tfvs_MP1", "tfvs_MP2", "tfvs_MP3",
    "tfvs_MP4",    "tfvs_MP5",   "tfvs_MP6",   "tfvs_MP7", "tfvs_MP8"};
// One name per slot; the array size ties the table to FillmodusSrcCount.
constexpr std::array<const char*, FillmodusSrcCount> SlotNames = {
    "dfms_Einz",    "dfms_Minu",    "dfms_Subt",   "dfms_Swiv",   "dfms_SwivDst", "dfms_Ebene_A",
    "dfms_Ebene_B", "dfms_Ebene_C", "dfms_Swiv_A", "dfms_Swiv_B", "dfms_Swiv_C"};
} // namespace

QString TToolFillModusToText(TToolFillModus m) {
    return EnumToText(m, FillModusNames);
}

TToolFillModus TextToTToolFillModus(const QString& text) {
    return EnumFromText(text, FillModusNames, tfm_Fill);
}

QString TToolFillValueScrToText(TToolFillValueScr src) {
    return EnumToText(src, ValueSrcNames);
}

TToolFillValueScr TextToTToolFillValueScr(const QString& text) {
    return EnumFromText(text, ValueSrcNames, tfvs_Konst);
}

QString TData_FillmodusSrcToText(TData_FillmodusSrc slot) {
    return EnumToText(slot, SlotNames);
}

// Any mode outside the three known ones, tfm_Unknown included, gets the unknown key.
TTextBez TToolFillModusTextBez(TToolFillModus m) {
    switch (m) {
    case tfm_Fill:
        return t_tfm_Fill;
    case tfm_Move:
        return t_tfm_Move;
    case tfm_Swiv:
        return t_tfm_Swivel;
    default:
        return t_tfm_Unknown;
    }
}

// The t_tfvs_ keys are taken to follow enum order from t_tfvs_Unkown, so tfvs_MP1 (3) maps to
// t_tfvs_Unkown + 3. Values outside the enum range get the unknown key.
TTextBez TToolFillValueScrTextBez(TToolFillValueScr src) {
    if (src < tfvs_Unkown || src > tfvs_MP8)
        return t_tfvs_Unkown;
    return static_cast<TTextBez>(int(t_tfvs_Unkown) + int(src));
}
