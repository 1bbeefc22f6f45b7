#pragma once

#include "base/Colour.h"
#include "editor/PanelEditTypes.h"

#include <QString>

#include <cstdint>

class TMesspunktData;

// What the small panel of one measurement point shows: its name (with the hint on how to find
// it), its colour with a readable depth text on it, its current depth and whether it is shown
// and locked. The controller feeds it the point's notifications; the panel widget subscribes
// to OnShow.
//
// User-interface thread only.
class TMesspunktAnzeige {
public:
    explicit TMesspunktAnzeige(TMesspunktData& point);

    TMesspunktData& Point() const { return FPoint; }
    int Index() const;
    QString Name() const;
    // The name, a line break and "Doppelklick: Anzeigen und im Bild lokalisieren".
    QString Hint() const;
    // The point's colour without its alpha (opaque for the colour field).
    TColor32 FieldColor() const;
    // Black depth text on light colours (luma above 128), white on dark ones.
    static bool BlackTextOn(TColor32 colour);
    bool BlackText() const { return BlackTextOn(FieldColor()); }
    int Tiefe() const { return FTiefe; }
    // "Tiefe: 255".
    QString TiefeText() const;
    bool Visible() const;
    bool Locked() const;

    // A colour chosen in the colour dialog: the point takes it opaque (and tells its panels
    // and handles through its colour list).
    void SetColor(TColor32 rgb);

    // The point's notifications. A depth changes the label only when its low byte differs
    // from the depth shown.
    void HandlerOnNewTiefe(int aTiefe);
    void HandlerOnChange() { OnShow.Fire(); }

    TShowListeners OnShow;

private:
    TMesspunktData& FPoint;
    std::uint8_t FTiefe = 255;
};
