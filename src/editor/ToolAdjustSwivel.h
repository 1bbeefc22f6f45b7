#pragma once

#include "editor/EbenePunktAdjust.h"
#include "editor/PanelEditTypes.h"

#include <QString>

#include <array>
#include <functional>
#include <vector>

class TToolData;

// The swivel slot of the working tool as the tool panel edits it: the base plane (slot
// dfms_Swiv) a region is swivelled from, and the three points of the tool's own destination
// plane it is swivelled onto. The destination plane always sits on the base plane's three
// positions and shows the base plane's depths there as its depth-map values.
//
// User-interface thread only.
class TToolAdjustSwivel {
public:
    TToolAdjustSwivel();

    // The tool and its destination plane for the three points.
    void InitFrame(TToolData* tool);
    TEbenePunktAdjust& Punkt(TEbenenPunkt p) { return FPunkte[std::size_t(p)]; }
    const TEbenePunktAdjust& Punkt(TEbenenPunkt p) const { return FPunkte[std::size_t(p)]; }

    // The entry of the base-plane list to select: the slot's plane, else the first.
    QString SelectedEbeneID(const std::vector<TEbeneEintrag>& ebenen) const;
    // The destination plane takes the base plane's geometry; the points read.
    void ReadFromStoredata();
    // A base plane picked: the slot takes it as a plane source without offset (the tool's
    // offset becomes 0, swivelling uses none). Nothing without a selection.
    void Change(const QString& ebeneID);

    // After a change: the owner refreshes the plane outlines, the pipette target and the panel.
    std::function<void()> OnChanged;

private:
    TToolData* FToolData = nullptr;
    std::array<TEbenePunktAdjust, 3> FPunkte;
};
