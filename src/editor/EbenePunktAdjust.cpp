/*
 * Connects one plane point's panel controls to the plane. Anzeige reads source, constant, offset
 * and value from the plane. Change and SetMPQIndex write back and report through OnChanged, and
 * TakeMPQuelle copies a computed value into the constant through Change. FShownWert, refreshed by
 * ReadFromStoredata, is what HandlerNewMessPunktTiefe compares an incoming depth against. Each
 * method does nothing, or returns defaults, until InitFrame gives it a plane.
 */
#include "editor/EbenePunktAdjust.h"

#include "editor/PanelEditTypes.h"
#include "model/EbeneData.h"
#include "model/MesspunktList.h"
#include "model/ModelContext.h"
#include "texts/Text.h"

TEbenePunktAdjust::TAnzeige TEbenePunktAdjust::Anzeige() const {
    TAnzeige a;
    if (!FEbene)
        return a;
    a.Src = FEbene->PunktValueSrc(FPunkt);
    a.Konst = FEbene->PunktKonstVal(FPunkt);
    a.Offset = FEbene->PunktValOffset(FPunkt);
    a.AdjustDuringFilling = FEbene->AdjustDuringFilling(FPunkt);
    a.MPQ = FEbene->MPQIndex(FPunkt);
    if (a.Src == eps_TMap) {
        a.Wert = FEbene->PunktTMapVal(FPunkt);
        a.Summe = a.Wert + a.Offset;
    } else if (a.Src == eps_Konst) {
        a.Wert = FEbene->PunktTMapValTM(FPunkt);
        a.Summe = a.Konst + a.Offset;
    } else {
        a.Wert = FEbene->PunktMPVal(FPunkt);
        a.Summe = a.Wert + a.Offset;
    }
    a.KonstRow = a.Src == eps_Konst;
    a.WertRow = !a.KonstRow;
    return a;
}

void TEbenePunktAdjust::ReadFromStoredata() {
    FShownWert = Anzeige().Wert;
}

void TEbenePunktAdjust::Change(const TEingabe& e) {
    if (!FEbene)
        return;
    FEbene->SetPunktValueSrc(FPunkt, e.Src);
    FEbene->SetPunktKonstVal(FPunkt, FieldValue(e.Konst, KonstMin, KonstMax));
    FEbene->SetPunktValOffset(FPunkt, FieldValue(e.Offset, OffsetMin, OffsetMax));
    FEbene->SetAdjustDuringFilling(FPunkt, e.AdjustDuringFilling);
    ReadFromStoredata();
    Changed(true);
}

void TEbenePunktAdjust::SetMPQIndex(TEbenenAdjustPunktKonstQuelle q) {
    if (!FEbene)
        return;
    FEbene->SetMPQIndex(FPunkt, q);
    Changed(false);
}

int TEbenePunktAdjust::MPQuelleWert() const {
    if (!FEbene)
        return 0;
    const TEbenenAdjustPunktKonstQuelle q = FEbene->MPQIndex(FPunkt);
    // Items from eapkq_MP1 on select a measurement point by their distance from it; earlier items
    // select a point by their distance from eapkq_Pkt_A. Without a measurement-point list the
    // value is 0.
    if (q >= eapkq_MP1) {
        const TMesspunktList* points = ModelContext().MesspunktList;
        return points ? points->Messpunkt(TMessPunkt(q - eapkq_MP1))->Tiefe() : 0;
    }
    const auto other = TEbenenPunkt(q - eapkq_Pkt_A);
    const int offset = FEbene->PunktValOffset(other);
    switch (FEbene->PunktValueSrc(other)) {
    case eps_TMap:
        return FEbene->PunktTMapVal(other) + offset;
    case eps_Konst:
        return FEbene->PunktKonstVal(other) + offset;
    default:
        return FEbene->PunktMPVal(other) + offset;
    }
}

void TEbenePunktAdjust::TakeMPQuelle() {
    if (!FEbene)
        return;
    const TAnzeige a = Anzeige();
    // Source, offset and the fill flag are kept; only the constant takes the computed value.
    TEingabe e{a.Src, double(MPQuelleWert()), double(a.Offset), a.AdjustDuringFilling};
    // The constant field changes only when the value differs, and only then writes.
    if (FieldValue(e.Konst, KonstMin, KonstMax) != a.Konst)
        Change(e);
}

bool TEbenePunktAdjust::HandlerNewMessPunktTiefe(TMessPunkt mp, int tiefe) {
    // A depth equal to the value last shown is ignored, as is any depth for a point whose source
    // is not mp.
    if (!FEbene || !IsValueSrcMesspunkt(FEbene->PunktValueSrc(FPunkt), mp) || tiefe == FShownWert)
        return false;
    FEbene->UpdateEbene();
    ReadFromStoredata();
    Changed(false);
    return true;
}

QString TEbenePunktAdjust::MPQText(TEbenenAdjustPunktKonstQuelle q) {
    if (q <= eapkq_Pkt_C)
        return Txt(TTextBez(int(t_ebp_A) + int(q)));
    return Txt(TTextBez(int(t_eps_MP1) + int(q) - int(eapkq_MP1)));
}
