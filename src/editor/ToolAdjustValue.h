#pragma once

#include "editor/PanelEditTypes.h"
#include "model/ToolDataTypes.h"

#include <QString>

#include <functional>
#include <vector>

class TToolData;

// One value slot of the working tool as the tool panel edits it (dfms_Einz in set mode,
// dfms_Minu and dfms_Subt in raise / lower mode): where the value comes from (a constant, a
// plane, a measurement point's depth), the constant, the plane, the preset's offset and the
// measurement point the "copy a depth" button takes its value from.
//
// The panel gathers its controls into TEingabe and calls Change; the slot writes them into the
// working copy (each setter acts only on a difference) and remembers the value it shows, so
// that a measurement point's depth notification can tell whether it brings a new value.
//
// User-interface thread only.
class TToolAdjustValue {
public:
    static constexpr int KonstMin = 0, KonstMax = 255;
    static constexpr int OffsetMin = -255, OffsetMax = 255;

    struct TEingabe {
        TToolFillValueScr Src = tfvs_Konst;
        double Konst = 0;
        double Offset = 0;
        // The plane selected in the plane list; empty: the list has no selection, and nothing
        // is written.
        QString EbeneID;
        bool AdjustDuringFilling = false;
    };
    struct TAnzeige {
        TToolFillValueScr Src = tfvs_Konst;
        int Konst = 0;
        int Offset = 0;
        TMessPunkt MPQ = tmp_MP1;
        bool AdjustDuringFilling = false;
        // The slot's value at the preset's point: the constant, the plane's depth there or the
        // measurement point's depth; the sum adds the offset.
        int Wert = 0;
        int Summe = 0;
        // The entry of the plane list to select: the slot's plane, else the first.
        QString EbeneID;
        bool KonstRow = true;
        bool WertRow = false;
        bool EbeneRow = false;
        bool OffsetRow = false;
        bool SummeRow = false;
    };

    explicit TToolAdjustValue(TData_FillmodusSrc slot) : FSlot(slot) {}

    void InitFrame(TToolData* tool) { FToolData = tool; }
    TData_FillmodusSrc Slot() const { return FSlot; }
    // "Füllwert von:", "Minuend:", "Subtrahend:".
    QString Caption() const;

    TAnzeige Anzeige(const std::vector<TEbeneEintrag>& ebenen) const;
    void ReadFromStoredata();
    // The controls into the slot; the offset is clamped to -255 .. 255 and the constant
    // rounded. Nothing without a plane selection.
    void Change(const TEingabe& e);
    // The measurement-point menu: the slot's source point for the copy button.
    void SetMPQIndex(TMessPunkt mp);
    // The copy button: the constant becomes the depth of the slot's source point.
    void TakeMPQuelle();
    // A measurement point's depth changed: when the slot takes its value from it and the value
    // differs from the one shown, the slot is read again. True when it was.
    bool HandlerNewTiefe(TMessPunkt mp, int tiefe);

    // After a change (from the panel or a measurement point): the owner refreshes the amount,
    // the plane outlines, the pipette target and the panel.
    std::function<void()> OnChanged;

private:
    int Wert() const;
    void Changed() {
        if (OnChanged)
            OnChanged();
    }

    TData_FillmodusSrc FSlot;
    TToolData* FToolData = nullptr;
    int FShownWert = -1;
};
