/*
 * Every lookup, add and replace starts from one binary search that keeps FItems sorted by name. A
 * name found at the search position is already filed. Otherwise that position is where the new
 * pair goes, so the order holds.
 */
#include "history/HistEntryDatas.h"

#include <algorithm>

std::vector<THistEntryDatas::TItem>::const_iterator
THistEntryDatas::LowerBound(const QString& aName) const {
    return std::lower_bound(
        FItems.begin(), FItems.end(), aName,
        [](const TItem& item, const QString& name) { return item.first < name; });
}

TObject* THistEntryDatas::Find(const QString& aName) const {
    const auto it = LowerBound(aName);
    if (it == FItems.end() || it->first != aName)
        return nullptr;
    return it->second.get();
}

bool THistEntryDatas::Add(const QString& aName, std::unique_ptr<TObject> aData) {
    const auto it = LowerBound(aName);
    if (it != FItems.end() && it->first == aName)
        return false;
    FItems.emplace(it, aName, std::move(aData));
    return true;
}

void THistEntryDatas::Put(const QString& aName, std::unique_ptr<TObject> aData) {
    const auto it = LowerBound(aName);
    // LowerBound yields a const_iterator, and its offset from cbegin turns it into a mutable one,
    // so the object found there can be replaced in place.
    const auto pos = FItems.begin() + (it - FItems.cbegin());
    if (pos != FItems.end() && pos->first == aName)
        pos->second = std::move(aData);
    else
        FItems.emplace(pos, aName, std::move(aData));
}

void THistEntryDatas::Clear() {
    while (!FItems.empty())
        FItems.pop_back();
}
