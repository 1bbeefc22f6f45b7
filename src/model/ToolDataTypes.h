#pragma once

#include "model/ClampResult.h"
#include "model/MesspunktTypes.h"
#include "texts/TextBez.h"

#include <QString>

// Fill mode of a tool preset: set, raise / lower, swivel.
enum TToolFillModus : int { tfm_Unknown, tfm_Fill, tfm_Move, tfm_Swiv };

// Value source of a preset slot.
enum TToolFillValueScr : int {
    tfvs_Unkown,
    tfvs_Konst,
    tfvs_Ebene,
    tfvs_MP1,
    tfvs_MP2,
    tfvs_MP3,
    tfvs_MP4,
    tfvs_MP5,
    tfvs_MP6,
    tfvs_MP7,
    tfvs_MP8,
};

// The value slots of a preset.
enum TData_FillmodusSrc : int {
    dfms_Einz,    // the single value of set mode
    dfms_Minu,    // minuend of raise / lower
    dfms_Subt,    // subtrahend of raise / lower
    dfms_Swiv,    // swivel source plane
    dfms_SwivDst, // swivel destination plane (the preset's own)
    dfms_Ebene_A,
    dfms_Ebene_B,
    dfms_Ebene_C,
    dfms_Swiv_A,
    dfms_Swiv_B,
    dfms_Swiv_C,
};
constexpr int FillmodusSrcCount = 11;

// Persisted texts: "tfm_Unknown", "tfm_Fill", "tfm_Move", "tfm_Swivel" (not "tfm_Swiv"); an
// unknown text reads as tfm_Fill.
QString TToolFillModusToText(TToolFillModus m);
TToolFillModus TextToTToolFillModus(const QString& text);
// Identifier texts; an unknown text reads as tfvs_Konst.
QString TToolFillValueScrToText(TToolFillValueScr src);
TToolFillValueScr TextToTToolFillValueScr(const QString& text);
QString TData_FillmodusSrcToText(TData_FillmodusSrc slot);

// Display text keys.
TTextBez TToolFillModusTextBez(TToolFillModus m);
TTextBez TToolFillValueScrTextBez(TToolFillValueScr src);

// tfvs_MP1 .. tfvs_MP8 as a measurement point; false for the other sources.
inline bool ValueSrcToMesspunkt(TToolFillValueScr src, TMessPunkt& mp) {
    if (src < tfvs_MP1 || src > tfvs_MP8)
        return false;
    mp = static_cast<TMessPunkt>(int(src) - int(tfvs_MP1));
    return true;
}
