/*
 * Creates presets, looks them up and sums plane usage across all presets of the list.
 */
#include "model/ToolList.h"

TToolList::TToolList(const QString& storeID) : TStoreList(storeID, "TToolList") {}

TToolData* TToolList::New() {
    auto* tool = new TToolData(StoreID() + QStringLiteral("_Tool"));
    Add(tool);
    return tool;
}

TToolData* TToolList::GetToolData(int index) const {
    return static_cast<TToolData*>(Items(index));
}

// ItemIndex may be -1 or past the end; either case gives nullptr instead of an out-of-range throw.
TToolData* TToolList::ItemTool() const {
    const int i = ItemIndex();
    return i >= 0 && i < Count() ? GetToolData(i) : nullptr;
}

int TToolList::EbenenUsed(const QString& ebeneID) const {
    int used = 0;
    for (int i = 0; i < Count(); ++i)
        used += GetToolData(i)->EbeneUsed(ebeneID);
    return used;
}
