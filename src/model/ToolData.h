#pragma once

#include "base/FloatPoint.h"
#include "model/EbeneData.h"
#include "model/MesspunktList.h"
#include "model/ModelContext.h"
#include "model/StoreData.h"
#include "model/ToolDataError.h"
#include "model/ToolDataTypes.h"

#include <array>
#include <memory>

// A tool preset: decides the depth the brush, the line, the edge fillers and the region fill
// write into a pixel (GetWertFrom). Its fill mode says how the slot values combine:
//   set          v = V(dfms_Einz) + Offset                         (the current depth is ignored)
//   raise/lower  v = depth + V(dfms_Minu) + Offset - V(dfms_Subt)
//   swivel       v = depth + V(dfms_SwivDst) - V(dfms_Swiv)         (no offset)
// and v is clamped into 0 .. 255. A slot's value is its constant, its resolved plane's depth
// at the pixel (rounded half to even), or a measurement point's current Tiefe.
//
// Slot planes are resolved by UpdateEbenenFrom against ModelContext() (the plane being edited
// in the plane panel, else the plane list by EbeneID with the first plane as fallback); the
// swivel destination is the preset's own plane. The resolved planes are not owned: whoever
// deletes a plane resolves the presets again before the next painting.
//
// Threading: GetWertFrom and GetMPWert write nothing (not even the planes' validity flags) and
// allocate nothing on the normal path; painting workers call them at once on the same preset
// while the user-interface thread waits. Everything else is user-interface thread only.
class TToolData : public TStoreData {
public:
    explicit TToolData(const QString& storeID);
    ~TToolData() override;

    // The depth to write at aPoint for a pixel of depth tiefe, 0 .. 255, and where the
    // unclamped value fell. Throws EToolDataError for an unknown fill mode or value source.
    int GetWertFrom(int tiefe, const TFloatPoint& aPoint, TClampResult& clampResult) const {
        std::int64_t v;
        switch (FToolFillModus) {
        case tfm_Fill:
            v = SlotWert(dfms_Einz, aPoint) + FOffset;
            break;
        case tfm_Move:
            v = std::int64_t(tiefe) + SlotWert(dfms_Minu, aPoint) + FOffset -
                SlotWert(dfms_Subt, aPoint);
            break;
        case tfm_Swiv:
            v = std::int64_t(tiefe) + SlotWert(dfms_SwivDst, aPoint) - SlotWert(dfms_Swiv, aPoint);
            break;
        default:
            ThrowUnknownFillMode();
        }
        return ClampTiefe(v, clampResult);
    }
    // The slot's value at Point() (for the panels). Throws like GetWertFrom.
    int GetMPWert(TData_FillmodusSrc slot) const;
    int MPWert(TData_FillmodusSrc slot) const { return GetMPWert(slot); }
    // Whether the slot's source is measurement point mpkt.
    bool IsMesspunktInValueSrc(TData_FillmodusSrc slot, TMessPunkt mpkt) const;

    // Resolves the slot planes and fires OnEbenenDataChanged (see the class comment); sets the
    // swivel source slot's EbeneID to the plane it resolved to and moves the swivel plane's
    // points onto that plane's points.
    void UpdateEbenenFrom();
    // Lets go of the resolved list planes before the plane list is read anew (they are about to
    // be deleted); plane slots give 0 until UpdateEbenenFrom resolves them again.
    void ForgetEbenen();
    // Solves every resolved slot plane again, in slot order.
    void UpdateEbenen();
    // How many of the slots active in the fill mode use the plane with that EbeneID (0 .. 2).
    int EbeneUsed(const QString& ebeneID) const;

    TToolFillModus FillMode() const { return FToolFillModus; }
    // Stores a different mode, resolves the planes, fires OnEbenenDataChanged once more and
    // marks the preset changed.
    void SetFillMode(TToolFillModus value);
    int Offset() const { return FOffset; }
    void SetOffset(int value);
    // The pixel GetMPWert evaluates plane slots at; stored without any event.
    TFloatPoint Point() const { return FPoint; }
    void SetPoint(const TFloatPoint& value) { FPoint = value; }

    TToolFillValueScr ValueSrc(TData_FillmodusSrc slot) const { return FValueSrc[slot]; }
    void SetValueSrc(TData_FillmodusSrc slot, TToolFillValueScr value);
    int FillWert(TData_FillmodusSrc slot) const { return FFillWert[slot]; }
    void SetFillWert(TData_FillmodusSrc slot, int value);
    const QString& EbeneID(TData_FillmodusSrc slot) const { return FEbeneID[slot]; }
    // Stores a different ID, resolves the planes and marks the preset changed.
    void SetEbeneID(TData_FillmodusSrc slot, const QString& value);
    TMessPunkt MPQIndex(TData_FillmodusSrc slot) const { return FMPQIndex[slot]; }
    void SetMPQIndex(TData_FillmodusSrc slot, TMessPunkt value);
    // Always true: a preset follows its measurement points' current depths. The stored flag is
    // kept for the settings panel.
    bool AdjustDuringFilling(TData_FillmodusSrc) const { return true; }
    bool StoredAdjustDuringFilling(TData_FillmodusSrc slot) const {
        return FAdjustDuringFilling[slot];
    }
    void SetAdjustDuringFilling(TData_FillmodusSrc slot, bool value);
    // The resolved plane of a slot, or nullptr.
    TEbeneData* EbeneData(TData_FillmodusSrc slot) const { return FEbeneData[slot]; }
    TEbeneData* SwivelEbeneData() const { return FSwivelEbeneData.get(); }

    // Declared for the panels; the preset never fires it.
    const TNotifyEvent& OnTiefeMPChanged() const { return FOnTiefeMPChanged; }
    void SetOnTiefeMPChanged(const TNotifyEvent& e) { FOnTiefeMPChanged = e; }
    const TNotifyEvent& OnEbenenDataChanged() const { return FOnEbenenDataChanged; }
    void SetOnEbenenDataChanged(const TNotifyEvent& e) { FOnEbenenDataChanged = e; }

    // Setting false first clears the swivel plane's flag.
    void SetChanged(bool value) override;
    void Assign(const TStoreData* source) override;
    void ReadFromIni(const TIniFile& ini, int index) override;
    void WriteToIni(TIniFile& ini, int index) override;

private:
    std::int64_t SlotWert(TData_FillmodusSrc slot, const TFloatPoint& p) const {
        switch (FValueSrc[slot]) {
        case tfvs_Konst:
            return FFillWert[slot];
        case tfvs_Ebene: {
            const TEbeneData* plane = FEbeneData[slot];
            return plane ? RoundDepth(plane->ZValueAt(p)) : 0;
        }
        default:
            break;
        }
        TMessPunkt mp;
        if (!ValueSrcToMesspunkt(FValueSrc[slot], mp))
            ThrowUnknownValueSrc(slot);
        const TMesspunktList* list = ModelContext().MesspunktList;
        return list ? list->Messpunkt(mp)->Tiefe() : 0;
    }
    [[noreturn]] void ThrowUnknownFillMode() const;
    [[noreturn]] void ThrowUnknownValueSrc(TData_FillmodusSrc slot) const;
    void HandlerSwivelChanged(TObject* sender);

    template <class T> using TSlots = std::array<T, FillmodusSrcCount>;

    TToolFillModus FToolFillModus = tfm_Fill;
    TSlots<TToolFillValueScr> FValueSrc;
    TSlots<int> FFillWert{};
    TSlots<QString> FEbeneID;
    TSlots<TEbeneData*> FEbeneData{};
    TSlots<TMessPunkt> FMPQIndex;
    TSlots<bool> FAdjustDuringFilling{};
    int FOffset = 0;
    TFloatPoint FPoint;
    TNotifyEvent FOnTiefeMPChanged;
    TNotifyEvent FOnEbenenDataChanged;
    std::unique_ptr<TEbeneData> FSwivelEbeneData;
};
