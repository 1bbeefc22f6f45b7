#pragma once

#include "masks/MaskenData.h"
#include "model/StoreList.h"

// The list of masks, one of which is current. Every mask it creates has the store ID of the
// list followed by "_Mask", so mask i lives in the section "Masken_Mask_" + i.
class TMaskenList : public TStoreList {
public:
    explicit TMaskenList(const QString& storeID = QStringLiteral("Masken"));

    TMaskenData* Masks(int index) const { return static_cast<TMaskenData*>(Items(index)); }

    // A new mask, appended; the item index does not change.
    TMaskenData* New();
    TStoreData* NewStData() override { return New(); }
    // A new mask named aName (taken as given), appended and made current.
    TMaskenData* NewItem(const QString& aName);
    // The current mask. Keeps the invariant: an empty list gets one mask, an item index outside
    // the list is moved to its nearest end (each correction fires OnItemChange).
    TMaskenData* Item();

    // The first mask, in list order, whose name holds aNr as a number of its own (12 is found in
    // "Höhe 12 m" and "12", not in "112" or "120"); nullptr when none does.
    TMaskenData* FindNrImName(double aNr) const;
    // The shortest decimal text of a number, without decimals when it is integral ("12", "-5").
    static QString NumberText(double aNr);
};
