#pragma once

#include "model/EbeneData.h"
#include "model/StoreList.h"

// The planes of a pair. Each plane is created with StoreID list StoreID + "_Ebene", so plane i
// lives in the section "<list StoreID>_Ebene_<i>". The controller keeps at least one plane.
class TEbeneList : public TStoreList {
public:
    explicit TEbeneList(const QString& storeID);

    // Appends a plane named "Ebene <new count>" (the name is not made unique).
    TEbeneData* New();
    TStoreData* NewStData() override { return New(); }

    // nullptr for an index outside the list.
    TEbeneData* GetEbeneData(int index) const;
    TEbeneData* Ebene(int index) const { return GetEbeneData(index); }
    // Replacing a plane by index is not offered; kept for callers that expect the setter.
    void SetEbeneData(int, TEbeneData*) {}
    // The first plane with exactly that EbeneID, or nullptr / -1.
    TEbeneData* GetEbeneDataS(const QString& ebeneID) const;
    TEbeneData* EbeneS(const QString& ebeneID) const { return GetEbeneDataS(ebeneID); }
    int IndexOfEbeneID(const QString& ebeneID) const;
    // The plane at ItemIndex, or nullptr.
    TEbeneData* ItemEbene() const { return GetEbeneData(ItemIndex()); }

    // Subscribed to every measurement point's depth list: solves every plane again, whatever
    // point changed.
    void HandlerNewTiefe(TObject* sender, TMessPunkt messPunkt, int tiefe);
};
