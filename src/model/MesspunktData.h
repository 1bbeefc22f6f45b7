#pragma once

#include "base/Colour.h"
#include "base/FloatPoint.h"
#include "model/MesspunktTypes.h"
#include "model/NotifyTiefeMPEventList.h"
#include "model/StoreData.h"

#include <cstdint>

// One of the eight measurement points: a marker on the image that offers the depth under it to
// planes and tool presets.
//
// Tiefe is the depth under the point now (refreshed after every change of the depth map);
// TiefeMove the depth when the point was last placed or dragged. Both setters tell the same
// OnTiefeChangeList. Setters act only on a different value. User-interface thread only, except
// that painting workers read Tiefe while that thread waits for them.
class TMesspunktData : public TStoreData {
public:
    // Name "MP 1" .. "MP 8", the point's colour, position (100 + 50 * index, 100), both depths
    // 255, hidden, enabled.
    TMesspunktData(const QString& storeID, TMessPunkt messpunkTyp);

    TMessPunkt Messpunkt() const { return FMesspunkt; }

    std::uint8_t Tiefe() const { return FTiefe; }
    void SetTiefe(std::uint8_t value);
    std::uint8_t TiefeMove() const { return FTiefeMove; }
    void SetTiefeMove(std::uint8_t value);
    TNotifyTiefeMPEventList& OnTiefeChangeList() { return FOnTiefeChangeList; }

    TColor32 Color() const { return FColor; }
    void SetColor(TColor32 value);
    TNotifyEventList& OnColorChangeList() { return FOnColorChangeList; }

    TFloatPoint Position() const { return FPosition; }
    // Ignores a position equal within the single-precision tolerance (SameFloatPoint).
    void SetPosition(const TFloatPoint& value);
    const TNotifyEvent& OnChangePosition() const { return FOnChangePosition; }
    // Subscribing calls the listener at once, so it starts in step with the point.
    void SetOnChangePosition(const TNotifyEvent& e);

    bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    TNotifyEventList& OnVisibleChangeList() { return FOnVisibleChangeList; }

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    TNotifyEventList& OnEnabledChangeList() { return FOnEnabledChangeList; }

    // The base copy, then through the setters (so every listener hears of each change):
    // Tiefe, TiefeMove, Color, Position, Visible, Enabled.
    void Assign(const TStoreData* source) override;
    // Keys Color, Visible, PosX, PosY (through the setters) and Tiefe (into TiefeMove, low
    // byte, silently). Tiefe and Enabled themselves are not stored.
    void ReadFromIni(const TIniFile& ini, int index) override;
    void WriteToIni(TIniFile& ini, int index) override;

    // Re-announces the state: colour, depth (current Tiefe), edit lock, visibility.
    void UpdateChangeds();

    // Marker colour of a point (ARGB).
    static TColor32 DefaultColor(TMessPunkt mp);

private:
    TMessPunkt FMesspunkt;
    std::uint8_t FTiefe = 255;
    std::uint8_t FTiefeMove = 255;
    TColor32 FColor;
    TFloatPoint FPosition;
    TNotifyTiefeMPEventList FOnTiefeChangeList;
    TNotifyEvent FOnChangePosition;
    TNotifyEventList FOnColorChangeList;
    TNotifyEventList FOnVisibleChangeList;
    TNotifyEventList FOnEnabledChangeList;
    bool FVisible = false;
    bool FEnabled = true;
};
