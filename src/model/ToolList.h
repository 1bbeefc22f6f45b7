#pragma once

#include "model/StoreList.h"
#include "model/ToolData.h"

// The tool presets of a pair. Each preset is created with StoreID list StoreID + "_Tool", so
// preset i lives in the section "<list StoreID>_Tool_<i>" (its swivel plane in that name +
// "_SwivelDest_<i>"). The controller keeps at least one preset and one of them active.
class TToolList : public TStoreList {
public:
    explicit TToolList(const QString& storeID);

    // Appends a preset with the constructor's default name (not made unique).
    TToolData* New();
    TStoreData* NewStData() override { return New(); }

    // Throws std::out_of_range outside 0 .. Count() - 1.
    TToolData* GetToolData(int index) const;
    TToolData* Tool(int index) const { return GetToolData(index); }
    // Frees the preset at index and puts tool (owned from now on) in its place.
    void SetToolData(int index, TToolData* tool) { Put(index, tool); }
    // The preset at ItemIndex, or nullptr when ItemIndex lies outside the list.
    TToolData* ItemTool() const;
    // The preset at ItemIndex; throws std::out_of_range when there is none.
    TToolData* ItemToolDebug() const { return GetToolData(ItemIndex()); }
    // Sum of EbeneUsed over all presets.
    int EbenenUsed(const QString& ebeneID) const;
};
