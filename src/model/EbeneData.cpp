/*
 * Keeps a plane's three points and their settings, and solves the plane again whenever one of them
 * changes. Each setter returns early on an equal value, stores the new one and passes through
 * AfterValueChange, which calls UpdateEbene and marks the object changed; colour, MPQIndex and
 * LastDrawPos skip the solve. UpdateEbene takes each point's space point from GetSpacePointFrom,
 * which reads the depth map, a constant or a measurement point, and stores the normal and distance
 * that ZValueAt uses. Assign, ReadFromIni and UpdateSwivelDatas write the fields directly and
 * solve once at the end, so no per-field events fire.
 */
#include "model/EbeneData.h"

#include "base/IniFile.h"
#include "model/IniFloat.h"
#include "model/MesspunktList.h"
#include "model/ModelContext.h"
#include "model/TiefeAtPoint.h"

namespace {

// A, B, C in enum order; every loop over this visits the points by index, which also fixes each
// point's bit in GetBitfeldFromPunktValueSrc.
constexpr TEbenenPunkt AllPunkte[] = {ebp_A, ebp_B, ebp_C};

} // namespace

TEbeneData::TEbeneData(const QString& storeID) : TStoreData(storeID, "TEbeneData") {
    NewEbeneID();
    // Sources, colours and MPQIndex are filled first because each SetPunktPosition below solves
    // the plane, and GetSpacePointFrom reads every point's source.
    FPunktValueSrc.fill(eps_TMap);
    FPunktColor.fill(0xFFFFFF00);
    FMPQIndex.fill(eapkq_MP1);
    // Through the setter, so the plane is solved as soon as it exists.
    SetPunktPosition(ebp_C, TFloatPoint{100, 0});
    SetPunktPosition(ebp_A, TFloatPoint{0, 200});
    SetPunktPosition(ebp_B, TFloatPoint{200, 200});
    // A new plane is in its initial state, not an edited one.
    SetChanged(false);
}

void TEbeneData::NewEbeneID() {
    FEbeneID = MakeIdentity(ClassName(), false);
    NewObjID();
}

void TEbeneData::SetStoreID(const QString& value) {
    // An empty value keeps the current StoreID, so a caller without an ID cannot clear the section
    // name.
    if (!value.isEmpty())
        SetStoreIDField(value);
}

void TEbeneData::SetOwnedSection(const QString& storeID, const QString& name) {
    SetStoreID(storeID);
    SetNameField(name);
}

// dataChanged is true only for the setters of the two depth-map values and the constant, which
// then also call FireDataChanged; the plane is solved before the change mark is set.
void TEbeneData::AfterValueChange(bool dataChanged) {
    UpdateEbene();
    SetChanged(true);
    if (dataChanged)
        FireDataChanged();
}

void TEbeneData::SetPunktValueSrc(TEbenenPunkt p, TEbenenPunktValueSrc value) {
    if (value == FPunktValueSrc[p])
        return;
    FPunktValueSrc[p] = value;
    AfterValueChange(false);
}

// Colour does not enter a space point, so only the change mark is set and the plane is not solved.
void TEbeneData::SetPunktColor(TEbenenPunkt p, TColor32 value) {
    if (value == FPunktColor[p])
        return;
    FPunktColor[p] = value;
    SetChanged(true);
}

void TEbeneData::SetPunktTMapValTM(TEbenenPunkt p, int value) {
    if (value == FPunktTMapValTM[p])
        return;
    FPunktTMapValTM[p] = value;
    AfterValueChange(true);
}

void TEbeneData::SetPunktTMapValMove(TEbenenPunkt p, int value) {
    if (value == FPunktTMapValMove[p])
        return;
    FPunktTMapValMove[p] = value;
    AfterValueChange(true);
}

void TEbeneData::SetPunktKonstVal(TEbenenPunkt p, int value) {
    if (value == FPunktKonstVal[p])
        return;
    FPunktKonstVal[p] = value;
    AfterValueChange(true);
}

void TEbeneData::SetPunktValOffset(TEbenenPunkt p, int value) {
    if (value == FPunktValOffset[p])
        return;
    FPunktValOffset[p] = value;
    AfterValueChange(false);
}

void TEbeneData::SetAdjustDuringFilling(TEbenenPunkt p, bool value) {
    if (value == FAdjustDuringFilling[p])
        return;
    FAdjustDuringFilling[p] = value;
    AfterValueChange(false);
}

// MPQIndex does not enter a space point either, so the plane is not solved again.
void TEbeneData::SetMPQIndex(TEbenenPunkt p, TEbenenAdjustPunktKonstQuelle value) {
    if (value == FMPQIndex[p])
        return;
    FMPQIndex[p] = value;
    SetChanged(true);
}

void TEbeneData::SetPunktPosition(TEbenenPunkt p, const TFloatPoint& value) {
    if (SameFloatPoint(value, FPunktPosition[p]))
        return;
    FPunktPosition[p] = value;
    // The listener runs after the position is stored but before the plane is solved, so it sees
    // the new position together with the old normal and distance.
    if (FOnPktPosChange[p])
        FOnPktPosChange[p](this);
    AfterValueChange(false);
}

void TEbeneData::SetLastDrawPos(TEbenenPunkt p, const TSpacePoint& value) {
    if (value.Equal(FLastDrawPos[p]))
        return;
    // Only the flag for UpdateLastDrwPos is set: draw positions are neither written to the file
    // nor part of the plane, so the object is not marked changed.
    FLastDrawPos[p] = value;
    FLastDrawPosChanges = true;
}

int TEbeneData::PunktTMapVal(TEbenenPunkt p) const {
    return TiefeAtPoint(ModelContext().Tiefenmap, FPunktPosition[p]);
}

int TEbeneData::PunktMPVal(TEbenenPunkt p) const {
    const TEbenenPunktValueSrc src = FPunktValueSrc[p];
    const TMesspunktList* list = ModelContext().MesspunktList;
    // The source test must come first, because TEbenenPunktValueSrcToTMesspunkt throws for any
    // source that is no measurement point.
    if (!IsValueSrcMesspunkt(src) || !list)
        return -1;
    const TMesspunktData* mp = list->Messpunkt(TEbenenPunktValueSrcToTMesspunkt(src));
    return FAdjustDuringFilling[p] ? mp->Tiefe() : mp->TiefeMove();
}

TSpacePoint TEbeneData::GetSpacePointFrom(TEbenenPunkt p) const {
    // 64-bit sum: constants and offsets come from files and may be anything.
    qint64 z = FPunktValOffset[p];
    switch (FPunktValueSrc[p]) {
    case eps_TMap:
        z += PunktTMapVal(p);
        break;
    case eps_Konst:
        z += FPunktKonstVal[p];
        break;
    default:
        z += PunktMPVal(p);
        break;
    }
    // z goes to float unclamped; above 16777216 not every integer has an exact float.
    return TSpacePoint{FPunktPosition[p].X, FPunktPosition[p].Y, float(z)};
}

void TEbeneData::UpdateEbene() {
    const TSpacePoint p1 = GetSpacePointFrom(ebp_A);
    const TSpacePoint p2 = GetSpacePointFrom(ebp_B);
    const TSpacePoint p3 = GetSpacePointFrom(ebp_C);
    // When no point moved, the stored solution, ZValueValid and the listeners are left alone.
    if (p1.Equal(FP[ebp_A]) && p2.Equal(FP[ebp_B]) && p3.Equal(FP[ebp_C]))
        return;
    FP = {p1, p2, p3};
    // r = P_A - P_B and s = P_A - P_C span the plane; their cross product is the normal. Example:
    // A (0,200,10), B (200,200,10), C (100,0,50) give r = (-200,0,0), s = (-100,200,-40), n =
    // (0,-8000,-40000).
    Fr = TSpacePoint{p1.X - p2.X, p1.Y - p2.Y, p1.Z - p2.Z};
    Fs = TSpacePoint{p1.X - p3.X, p1.Y - p3.Y, p1.Z - p3.Z};
    const double rx = Fr.X, ry = Fr.Y, rz = Fr.Z;
    const double sx = Fs.X, sy = Fs.Y, sz = Fs.Z;
    Fn = TSpacePoint{float(ry * sz - rz * sy), float(rz * sx - rx * sz), float(rx * sy - ry * sx)};
    // d = n . P_A, so n . (x,y,z) = d holds for every point of the plane; in the example d =
    // -2000000, and ZValueAt(100,100) = (-2000000 + 800000) / -40000 = 30, halfway between the
    // depths at y 200 and y 0.
    Fd = float(double(Fn.X) * double(p1.X) + double(Fn.Y) * double(p1.Y) +
               double(Fn.Z) * double(p1.Z));
    // The last ZValue result belongs to the old plane, so ZValueValid reads false until the next
    // ZValue call.
    FValid.store(false, std::memory_order_relaxed);
    if (FOnEbeneChanged)
        FOnEbeneChanged(this);
}

void TEbeneData::UpdateTiefeVomEbenenPunkt(const Bitmap32* bitmapTM) {
    // Goes through the setter, so each changed value solves the plane and calls FireDataChanged:
    // up to three solves per call.
    for (TEbenenPunkt p : AllPunkte)
        SetPunktTMapValTM(p, TiefeAtPoint(bitmapTM, FPunktPosition[p]));
}

void TEbeneData::UpdateTiefeVomEbenenPunktMove(const Bitmap32* bitmapTM, TEbenenPunkt p) {
    SetPunktTMapValMove(p, TiefeAtPoint(bitmapTM, FPunktPosition[p]));
}

bool TEbeneData::UpdateLastDrwPos() {
    // Reset first so the result tells only of changes made during this call.
    FLastDrawPosChanges = false;
    for (TEbenenPunkt p : AllPunkte)
        SetLastDrawPos(p, GetSpacePointFrom(p));
    return FLastDrawPosChanges;
}

int TEbeneData::GetBitfeldFromPunktValueSrc(TEbenenPunktValueSrc source) const {
    // Example: sources TMap, Konst, MP1 for A, B, C and source eps_Konst give bits 1 | 4 = 5.
    int bits = 0;
    for (TEbenenPunkt p : AllPunkte)
        if (FPunktValueSrc[p] != source)
            bits |= 1 << int(p);
    return bits;
}

void TEbeneData::UpdateSwivelDatas(TStoreData* source) {
    auto* src = dynamic_cast<TEbeneData*>(source);
    // The listeners fired by the two UpdateEbene calls below may lead back here; the flag makes
    // such a call return at once.
    if (!src || FInUpdateSwivelDatas)
        return;
    // The guard clears the flag on every exit, including an exception thrown by a listener.
    struct TGuard {
        bool& Flag;
        explicit TGuard(bool& f) : Flag(f) { Flag = true; }
        ~TGuard() { Flag = false; }
    } guard(FInUpdateSwivelDatas);
    // Solved first so ZValueAt below reads the source's current plane; where that plane is
    // degenerate ZValueAt gives 0.
    src->UpdateEbene();
    for (TEbenenPunkt p : AllPunkte) {
        const TFloatPoint pos = src->FPunktPosition[p];
        const int v = RoundDepth(src->ZValueAt(pos));
        // Written directly, without setters, so no change mark or event fires per point; the own
        // plane is solved once after the loop.
        FPunktTMapValTM[p] = v;
        FPunktTMapValMove[p] = v;
        FPunktPosition[p] = pos;
        FAdjustDuringFilling[p] = true;
    }
    UpdateEbene();
}

void TEbeneData::Assign(const TStoreData* source) {
    // The base part is copied even when source is no plane; the plane fields then stay as they
    // are.
    TStoreData::Assign(source);
    const auto* src = dynamic_cast<const TEbeneData*>(source);
    if (!src)
        return;
    FEbeneID = src->FEbeneID;
    FPunktValueSrc = src->FPunktValueSrc;
    FPunktKonstVal = src->FPunktKonstVal;
    FPunktValOffset = src->FPunktValOffset;
    FPunktColor = src->FPunktColor;
    FPunktPosition = src->FPunktPosition;
    FAdjustDuringFilling = src->FAdjustDuringFilling;
    FMPQIndex = src->FMPQIndex;
    FPunktTMapValTM = src->FPunktTMapValTM;
    FPunktTMapValMove = src->FPunktTMapValTM;
    // Fires OnEbeneChanged once, and only when the copied points give different space points.
    UpdateEbene();
}

void TEbeneData::ReadFromIni(const TIniFile& ini, int index) {
    TStoreData::ReadFromIni(ini, index);
    const QString section = SectionName(index);
    FEbeneID = ini.ReadString(section, QStringLiteral("EbeneID"), FEbeneID);
    // Each key's default is the current value, so a missing key keeps the field; an unknown source
    // or MPQIndex text gives eps_TMap or eapkq_MP1. Keys end in the point's identifier text, as in
    // Position_X_ebp_A.
    for (TEbenenPunkt p : AllPunkte) {
        const QString sfx = TEbenenPunktToText(p);
        const QString src = ini.ReadString(section, QStringLiteral("ValueScr_") + sfx,
                                           TEbenenPunktValueSrcToText(FPunktValueSrc[p]));
        FPunktValueSrc[p] = TextToTEbenenPunktValueSrc(src);
        FPunktPosition[p].X =
            ReadIniFloat(ini, section, QStringLiteral("Position_X_") + sfx, FPunktPosition[p].X);
        FPunktPosition[p].Y =
            ReadIniFloat(ini, section, QStringLiteral("Position_Y_") + sfx, FPunktPosition[p].Y);
        FPunktTMapValTM[p] =
            ini.ReadInteger(section, QStringLiteral("TMapValT_") + sfx, FPunktTMapValTM[p]);
        FPunktTMapValMove[p] =
            ini.ReadInteger(section, QStringLiteral("TMapValM_") + sfx, FPunktTMapValMove[p]);
        FPunktKonstVal[p] =
            ini.ReadInteger(section, QStringLiteral("KonstVal_") + sfx, FPunktKonstVal[p]);
        FPunktValOffset[p] =
            ini.ReadInteger(section, QStringLiteral("ValOffset_") + sfx, FPunktValOffset[p]);
        FAdjustDuringFilling[p] =
            ini.ReadBool(section, QStringLiteral("AdjDurFilling_") + sfx, FAdjustDuringFilling[p]);
        const QString q = ini.ReadString(section, QStringLiteral("MPQIndex_") + sfx,
                                         TEbenenAdjustPunktKonstQuelleToText(FMPQIndex[p]));
        FMPQIndex[p] = TextToTEbenenAdjustPunktKonstQuelle(q);
    }
    // One solve after all fields are read, so no mix of old and new points is ever solved.
    UpdateEbene();
}

void TEbeneData::WriteToIni(TIniFile& ini, int index) {
    TStoreData::WriteToIni(ini, index);
    const QString section = SectionName(index);
    // Writes the same keys ReadFromIni reads; a key text changed on one side alone makes the next
    // read fall back to the current value.
    ini.WriteQuoted(section, QStringLiteral("EbeneID"), FEbeneID);
    for (TEbenenPunkt p : AllPunkte) {
        const QString sfx = TEbenenPunktToText(p);
        ini.WriteString(section, QStringLiteral("ValueScr_") + sfx,
                        TEbenenPunktValueSrcToText(FPunktValueSrc[p]));
        WriteIniFloat(ini, section, QStringLiteral("Position_X_") + sfx, FPunktPosition[p].X);
        WriteIniFloat(ini, section, QStringLiteral("Position_Y_") + sfx, FPunktPosition[p].Y);
        ini.WriteInteger(section, QStringLiteral("TMapValT_") + sfx, FPunktTMapValTM[p]);
        ini.WriteInteger(section, QStringLiteral("TMapValM_") + sfx, FPunktTMapValMove[p]);
        ini.WriteInteger(section, QStringLiteral("KonstVal_") + sfx, FPunktKonstVal[p]);
        ini.WriteInteger(section, QStringLiteral("ValOffset_") + sfx, FPunktValOffset[p]);
        ini.WriteBool(section, QStringLiteral("AdjDurFilling_") + sfx, FAdjustDuringFilling[p]);
        ini.WriteString(section, QStringLiteral("MPQIndex_") + sfx,
                        TEbenenAdjustPunktKonstQuelleToText(FMPQIndex[p]));
    }
}
