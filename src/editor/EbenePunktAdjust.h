#pragma once

#include "model/EbeneDataTypes.h"

#include <QString>

#include <functional>

class TEbeneData;

// One point (A, B or C) of a plane as a settings panel edits it: its value source, constant,
// offset and the source of the "copy a value" button. The plane panel has three of them on its
// working copy, the swivel panel three on the tool's swivel destination plane.
//
// The panel gathers its controls into TEingabe and calls Change; the point writes them into
// the plane (whose setters solve it again) and remembers the value it now shows, so that a
// depth notification of a measurement point can tell whether it brings a new value.
//
// User-interface thread only.
class TEbenePunktAdjust {
public:
    static constexpr int KonstMin = 0, KonstMax = 255;
    static constexpr int OffsetMin = -255, OffsetMax = 255;

    // What the controls hold.
    struct TEingabe {
        TEbenenPunktValueSrc Src = eps_TMap;
        double Konst = 0;
        double Offset = 0;
        bool AdjustDuringFilling = false;
    };
    // What the panel shows.
    struct TAnzeige {
        TEbenenPunktValueSrc Src = eps_TMap;
        int Konst = 0;
        int Offset = 0;
        bool AdjustDuringFilling = false;
        TEbenenAdjustPunktKonstQuelle MPQ = eapkq_MP1;
        // The value row and the sum: by source the depth under the point, the depth-map value
        // of the last refresh (constant) or the measurement point's depth.
        int Wert = 0;
        int Summe = 0;
        // The value row shows for the depth map and the measurement points, the constant row
        // for a constant; offset and sum rows always.
        bool WertRow = true;
        bool KonstRow = false;
    };

    explicit TEbenePunktAdjust(TEbenenPunkt punkt) : FPunkt(punkt) {}

    void InitFrame(TEbeneData* plane) { FEbene = plane; }
    TEbeneData* Ebene() const { return FEbene; }
    TEbenenPunkt Punkt() const { return FPunkt; }

    TAnzeige Anzeige() const;
    // Remembers the value shown (the panel is filled from Anzeige right after).
    void ReadFromStoredata();
    // The controls into the plane (constant and offset clamped to their fields and rounded),
    // then read; OnChanged with preview.
    void Change(const TEingabe& e);
    // The source menu: the item's source is stored; the button takes its text.
    void SetMPQIndex(TEbenenAdjustPunktKonstQuelle q);
    // The source button: the constant becomes the value of the checked item (another point's
    // value by its own source plus its offset, or a measurement point's depth).
    void TakeMPQuelle();
    int MPQuelleWert() const;
    // A measurement point's depth changed: when this point takes its value from that point
    // and the value differs from the one shown, the plane is solved again and read. True when
    // it was.
    bool HandlerNewMessPunktTiefe(TMessPunkt mp, int tiefe);

    // After a change from the panel (withPreview) or from a measurement point: the owner
    // refreshes the panel, the pipette target and, with a preview, queues a preview refresh.
    std::function<void(bool withPreview)> OnChanged;

    // The text of a source-menu item: "Punkt A" .. "Punkt C", "MP 1" .. "MP 8".
    static QString MPQText(TEbenenAdjustPunktKonstQuelle q);

private:
    void Changed(bool withPreview) {
        if (OnChanged)
            OnChanged(withPreview);
    }

    TEbenenPunkt FPunkt;
    TEbeneData* FEbene = nullptr;
    int FShownWert = -1;
};
