#pragma once

#include "base/Colour.h"
#include "base/FloatPoint.h"
#include "model/EbeneDataTypes.h"
#include "model/SpacePoint.h"
#include "model/StoreData.h"

#include <array>
#include <atomic>

class Bitmap32;

// A plane: a tilted flat depth surface through three points A, B, C. Each point has a pixel
// position and a depth from its value source (depth map, constant or measurement point) plus an
// offset; UpdateEbene solves the plane from the three space points, ZValue gives its depth at
// any pixel. Setters act only on a different value and then solve the plane again.
//
// The depth map under a point is read from ModelContext().Tiefenmap; measurement points from
// ModelContext().MesspunktList.
//
// Threading: the plane is changed on the user-interface thread only. ZValueAt writes nothing and
// may be called from any number of threads while nobody changes the plane. ZValue also records
// ZValueValid (a relaxed atomic flag), which is meaningful on the user-interface thread only.
class TEbeneData : public TStoreData {
public:
    using TPunktArray = std::array<int, EbenenPunktCount>;

    explicit TEbeneData(const QString& storeID);

    const QString& EbeneID() const { return FEbeneID; }
    // A fresh braced GUID as EbeneID, then a fresh ObjID.
    void NewEbeneID();
    // Replaces StoreID unless value is empty.
    void SetStoreID(const QString& value);
    // For an owner that persists this plane inside its own sections (a tool preset's swivel
    // plane): StoreID (unless empty) and Name, without marking the plane changed, so writing a
    // file never makes its objects look edited.
    void SetOwnedSection(const QString& storeID, const QString& name);

    TEbenenPunktValueSrc PunktValueSrc(TEbenenPunkt p) const { return FPunktValueSrc[p]; }
    void SetPunktValueSrc(TEbenenPunkt p, TEbenenPunktValueSrc value);
    TColor32 PunktColor(TEbenenPunkt p) const { return FPunktColor[p]; }
    void SetPunktColor(TEbenenPunkt p, TColor32 value);
    int PunktTMapValTM(TEbenenPunkt p) const { return FPunktTMapValTM[p]; }
    void SetPunktTMapValTM(TEbenenPunkt p, int value);
    int PunktTMapValMove(TEbenenPunkt p) const { return FPunktTMapValMove[p]; }
    void SetPunktTMapValMove(TEbenenPunkt p, int value);
    int PunktKonstVal(TEbenenPunkt p) const { return FPunktKonstVal[p]; }
    void SetPunktKonstVal(TEbenenPunkt p, int value);
    int PunktValOffset(TEbenenPunkt p) const { return FPunktValOffset[p]; }
    void SetPunktValOffset(TEbenenPunkt p, int value);
    bool AdjustDuringFilling(TEbenenPunkt p) const { return FAdjustDuringFilling[p]; }
    void SetAdjustDuringFilling(TEbenenPunkt p, bool value);
    TEbenenAdjustPunktKonstQuelle MPQIndex(TEbenenPunkt p) const { return FMPQIndex[p]; }
    void SetMPQIndex(TEbenenPunkt p, TEbenenAdjustPunktKonstQuelle value);
    TFloatPoint PunktPosition(TEbenenPunkt p) const { return FPunktPosition[p]; }
    // Ignores a position equal within the single-precision tolerance; else tells the point's
    // OnPktPosChange first, then solves the plane.
    void SetPunktPosition(TEbenenPunkt p, const TFloatPoint& value);
    const TNotifyEvent& OnPktPosChange(TEbenenPunkt p) const { return FOnPktPosChange[p]; }
    void SetOnPktPosChange(TEbenenPunkt p, const TNotifyEvent& e) { FOnPktPosChange[p] = e; }
    const TSpacePoint& LastDrawPos(TEbenenPunkt p) const { return FLastDrawPos[p]; }
    void SetLastDrawPos(TEbenenPunkt p, const TSpacePoint& value);

    // The depth map under the point's position now.
    int PunktTMapVal(TEbenenPunkt p) const;
    // -1 unless the point's source is a measurement point; else that point's Tiefe when
    // AdjustDuringFilling is set, its TiefeMove (the depth when it was placed) otherwise.
    int PunktMPVal(TEbenenPunkt p) const;
    // Position and depth of a point by its source, offset added, not clamped.
    TSpacePoint GetSpacePointFrom(TEbenenPunkt p) const;

    // Solves the plane again from the current space points; fires OnEbeneChanged when any of
    // them moved.
    void UpdateEbene();
    // The plane's depth at p, 0 when the plane is degenerate (three points on one line) or the
    // result's magnitude exceeds MaxZ. valid (optional) says which. Writes nothing.
    float ZValueAt(const TFloatPoint& p, bool* valid = nullptr) const noexcept {
        if (Fn.Z != 0.0f) {
            const float z =
                float((double(Fd) - double(Fn.X) * double(p.X) - double(Fn.Y) * double(p.Y)) /
                      double(Fn.Z));
            if (std::fabs(z) <= FMaxZ) {
                if (valid)
                    *valid = true;
                return z;
            }
        }
        if (valid)
            *valid = false;
        return 0.0f;
    }
    // ZValueAt that also records ZValueValid.
    float ZValue(const TFloatPoint& p) noexcept {
        bool valid = false;
        const float z = ZValueAt(p, &valid);
        FValid.store(valid, std::memory_order_relaxed);
        return z;
    }
    bool ZValueValid() const { return FValid.load(std::memory_order_relaxed); }
    float MaxZ() const { return FMaxZ; }
    // The space points and normal of the last solution.
    const TSpacePoint& P(TEbenenPunkt p) const { return FP[p]; }
    const TSpacePoint& Normal() const { return Fn; }
    float D() const { return Fd; }

    // PunktTMapValTM of A, B, C := the depth under each point now.
    void UpdateTiefeVomEbenenPunkt(const Bitmap32* bitmapTM);
    // PunktTMapValMove of one point := the depth under it now.
    void UpdateTiefeVomEbenenPunktMove(const Bitmap32* bitmapTM, TEbenenPunkt p);
    // Sets LastDrawPos of A, B, C from their space points; true when any of them changed.
    bool UpdateLastDrwPos();
    // Bit 0, 1, 2 set when the source of A, B, C differs from source.
    int GetBitfeldFromPunktValueSrc(TEbenenPunktValueSrc source) const;
    // Makes this plane the swivel destination of source: same positions, the source plane's
    // depths there as depth-map values, AdjustDuringFilling set; own sources, constants and
    // offsets stay. The source is solved again first. Re-entry is ignored; a source that is no
    // plane is ignored.
    void UpdateSwivelDatas(TStoreData* source);

    const TNotifyEvent& OnEbeneChanged() const { return FOnEbeneChanged; }
    void SetOnEbeneChanged(const TNotifyEvent& e) { FOnEbeneChanged = e; }

    // Copies EbeneID and per point the source, constant, offset, colour, position,
    // AdjustDuringFilling and MPQIndex; both depth-map values take the source's
    // PunktTMapValTM. No setters run; the plane is solved at the end.
    void Assign(const TStoreData* source) override;
    // Reads into the fields directly (no events, no change marks), then solves once.
    void ReadFromIni(const TIniFile& ini, int index) override;
    void WriteToIni(TIniFile& ini, int index) override;

private:
    void AfterValueChange(bool dataChanged);

    QString FEbeneID;
    std::array<TEbenenPunktValueSrc, EbenenPunktCount> FPunktValueSrc;
    std::array<TColor32, EbenenPunktCount> FPunktColor;
    TPunktArray FPunktTMapValTM{};
    TPunktArray FPunktTMapValMove{};
    TPunktArray FPunktKonstVal{};
    TPunktArray FPunktValOffset{};
    std::array<TFloatPoint, EbenenPunktCount> FPunktPosition{};
    std::array<TNotifyEvent, EbenenPunktCount> FOnPktPosChange;
    std::array<TSpacePoint, EbenenPunktCount> FLastDrawPos{};
    std::array<bool, EbenenPunktCount> FAdjustDuringFilling{};
    std::array<TEbenenAdjustPunktKonstQuelle, EbenenPunktCount> FMPQIndex;
    std::array<TSpacePoint, EbenenPunktCount> FP{};
    TSpacePoint Fr;
    TSpacePoint Fs;
    TSpacePoint Fn;
    float Fd = 0;
    std::atomic<bool> FValid{false};
    float FMaxZ = 2147483648.0f;
    bool FLastDrawPosChanges = false;
    TNotifyEvent FOnEbeneChanged;
    bool FInUpdateSwivelDatas = false;
};
