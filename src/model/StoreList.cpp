/*
 * Holds TStoreData items as unique_ptrs, with bounds-checked index operations, INI round trips,
 * unique names and name lookup. ReadFromIni grows the list through the subclass's NewStData, which
 * appends the item itself. It stops at the first index whose section is missing. WriteToIni erases
 * the old sections before it writes the current items. SaveObjIDs and RestoreObjIDs work as a
 * pair: the saved ObjID list is compared with the current items to undo a single add or remove.
 * ItemIndex is a plain number that only ReadFromIni clamps to Count.
 */
#include "model/StoreList.h"

#include "base/IniFile.h"

#include <algorithm>
#include <stdexcept>

TStoreList::TStoreList(const QString& storeID, const char* className) : FStoreID(storeID) {
    if (FStoreID.isEmpty())
        FStoreID = TStoreData::MakeIdentity(className, false);
}

TStoreList::~TStoreList() = default;

void TStoreList::CheckIndex(int index) const {
    if (index < 0 || index >= Count())
        throw std::out_of_range("List index out of bounds (" + std::to_string(index) +
                                "); list has " + std::to_string(Count()) + " items");
}

TStoreData* TStoreList::Items(int index) const {
    CheckIndex(index);
    return FItems[std::size_t(index)].get();
}

int TStoreList::Add(TStoreData* item) {
    FItems.emplace_back(item);
    // The new item is always last, so its position is Count() - 1.
    return Count() - 1;
}

void TStoreList::Insert(int index, TStoreData* item) {
    // Ownership is taken before the index check, so an item passed with an invalid index is freed
    // when the exception leaves. An index equal to Count() appends.
    std::unique_ptr<TStoreData> owned(item);
    if (index != Count())
        CheckIndex(index);
    FItems.insert(FItems.begin() + index, std::move(owned));
}

void TStoreList::Delete(int index) {
    CheckIndex(index);
    FItems.erase(FItems.begin() + index);
}

void TStoreList::Put(int index, TStoreData* item) {
    CheckIndex(index);
    if (FItems[std::size_t(index)].get() == item)
        return; // putting an item back in its own place must not free it
    // reset stores the new pointer and frees the item that was there.
    FItems[std::size_t(index)].reset(item);
}

TStoreData* TStoreList::Extract(int index) {
    CheckIndex(index);
    // Releasing before erase makes the erase destroy an empty pointer and not the item handed out.
    TStoreData* item = FItems[std::size_t(index)].release();
    FItems.erase(FItems.begin() + index);
    return item;
}

void TStoreList::Move(int curIndex, int newIndex) {
    CheckIndex(curIndex);
    CheckIndex(newIndex);
    // newIndex counts positions after the removal: moving 0 to 2 in [a, b, c] gives [b, c] and
    // then [b, c, a]. Both checks run against the old count, so newIndex is at most the shortened
    // size, which is a valid insert position.
    std::unique_ptr<TStoreData> item = std::move(FItems[std::size_t(curIndex)]);
    FItems.erase(FItems.begin() + curIndex);
    FItems.insert(FItems.begin() + newIndex, std::move(item));
}

void TStoreList::Clear() {
    FItems.clear();
}

int TStoreList::IndexOf(const TStoreData* item) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[std::size_t(i)].get() == item)
            return i;
    return -1;
}

void TStoreList::SetItemIndex(int value) {
    if (value == FItemIndex)
        return;
    FItemIndex = value;
    if (FOnItemChange)
        FOnItemChange(this);
}

void TStoreList::Assign(const TStoreList* source) {
    if (!source)
        return;
    FStoreID = source->FStoreID;
    FItemIndex = source->FItemIndex;
}

void TStoreList::ReadFromIni(const TIniFile& ini) {
    Clear();
    // Set without an event, so the closing SetItemIndex fires only when the value read from the
    // file is not -1.
    FItemIndex = -1;
    for (;;) {
        // NewStData appends, so the index the new item will have is the count before the call.
        const int i = Count();
        TStoreData* item = NewStData();
        // A list that cannot grow ends reading quietly with the items read so far.
        if (!item)
            break;
        // The probe uses the new item's own SectionName, that is its StoreID plus "_" plus i.
        if (!ini.SectionExists(item->SectionName(i))) {
            // The probe item was already appended. Removing it leaves only items that had a
            // section.
            Delete(Count() - 1);
            break;
        }
        item->ReadFromIni(ini, i);
    }
    // A file may name a position the list does not have: nobody may be left holding an item
    // that is not there.
    SetItemIndex(
        std::clamp(ini.ReadInteger(FStoreID, QStringLiteral("ItemIndex"), -1), -1, Count() - 1));
}

void TStoreList::WriteToIni(TIniFile& ini) {
    ini.WriteInteger(FStoreID, QStringLiteral("ItemIndex"), FItemIndex);
    if (FItems.empty())
        return;
    // Old sections are found under the first item's stem and erased from _0 upward until one is
    // missing. Otherwise a list that got shorter would leave sections behind that the next read
    // loads as items. An empty list writes only ItemIndex.
    const TStoreData* first = FItems.front().get();
    for (int i = 0;; ++i) {
        const QString section = first->SectionName(i);
        if (!ini.SectionExists(section))
            break;
        ini.EraseSection(section);
    }
    for (int i = 0; i < Count(); ++i)
        FItems[std::size_t(i)]->WriteToIni(ini, i);
}

QString TStoreList::SuccessorName(const QString& text) {
    const qsizetype close = text.lastIndexOf(u')');
    const qsizetype open = text.lastIndexOf(u'(');
    // Without a "(" the number starts at the text's beginning: "5)" counts up to "6)".
    if (close > open) {
        bool ok = false;
        const int n = text.mid(open + 1, close - open - 1).toInt(&ok);
        if (ok)
            return text.left(open + 1) + QString::number(qint64(n) + 1) + text.mid(close);
    }
    // Also reached when the text in the brackets is not a number, e.g. "A (x)" becomes "A (x)
    // (1)".
    return text + QStringLiteral(" (1)");
}

QString TStoreList::NewName(const QString& aName) const {
    QString candidate = aName;
    bool found = true;
    // After each rename the scan starts over from the first item, since the new name may clash
    // with an earlier one. With "P" and "P (1)" present, "P" becomes "P (1)" and then "P (2)".
    while (found) {
        found = false;
        for (const auto& item : FItems)
            if (item->Name() == candidate) {
                candidate = SuccessorName(candidate);
                found = true;
                break;
            }
    }
    return candidate;
}

int TStoreList::IndexOfObjID(const QString& aObjID) const {
    for (int i = 0; i < Count(); ++i)
        if (FItems[std::size_t(i)]->ObjID() == aObjID)
            return i;
    return -1;
}

void TStoreList::SaveObjIDs(QStringList& strgList) const {
    strgList.clear();
    for (const auto& item : FItems)
        strgList << item->ObjID();
}

void TStoreList::RestoreObjIDs(const QStringList& strgList) {
    // Equal counts return at once, even when the ObjIDs themselves differ.
    if (Count() == strgList.size())
        return;
    if (Count() > strgList.size()) {
        // The scan runs from the end, so the last item whose ObjID is not saved is freed. At most
        // one item is removed per call.
        for (int i = Count() - 1; i >= 0; --i)
            if (!strgList.contains(FItems[std::size_t(i)]->ObjID())) {
                Delete(i);
                return;
            }
        return;
    }
    for (const QString& id : strgList)
        if (IndexOfObjID(id) < 0) {
            // Only the first saved ObjID that is missing is recreated, and always at the end of
            // the list, not at its old place. If NewStData gives nullptr, nothing changes.
            if (TStoreData* item = NewStData())
                item->SetObjID(id);
            return;
        }
}

double TStoreList::Similarity(const QString& a, const QString& b) {
    const QString s = a.toLower();
    const QString t = b.toLower();
    const qsizetype longer = std::max(s.size(), t.size());
    if (longer == 0)
        return 100.0;
    // Two rows of the edit-distance table are enough.
    std::vector<qsizetype> prev(std::size_t(t.size()) + 1);
    std::vector<qsizetype> cur(prev.size());
    for (qsizetype j = 0; j <= t.size(); ++j)
        prev[std::size_t(j)] = j;
    for (qsizetype i = 1; i <= s.size(); ++i) {
        cur[0] = i;
        for (qsizetype j = 1; j <= t.size(); ++j) {
            // Compares single UTF-16 code units of the lowercased texts.
            const qsizetype cost = s[i - 1] == t[j - 1] ? 0 : 1;
            cur[std::size_t(j)] = std::min({prev[std::size_t(j)] + 1, cur[std::size_t(j - 1)] + 1,
                                            prev[std::size_t(j - 1)] + cost});
        }
        std::swap(prev, cur);
    }
    const double d = double(prev[std::size_t(t.size())]);
    return (1.0 - d / double(longer)) * 100.0;
}

TStoreData* TStoreList::FindBestMatch(const QString& search) const {
    if (!search.isEmpty()) {
        TStoreData* best = nullptr;
        for (const auto& item : FItems)
            if (item->Name().contains(search, Qt::CaseInsensitive) &&
                (!best || item->Name().size() < best->Name().size()))
                best = item.get();
        if (best)
            return best;
    }
    // This stage also runs for an empty search. An empty text scores 0 against any non-empty name,
    // so only an item with an empty name can match.
    TStoreData* best = nullptr;
    double bestSimilarity = 0;
    for (const auto& item : FItems) {
        const double s = Similarity(search, item->Name());
        // Starting at 0 with a strict > skips items with no likeness at all and keeps the first of
        // equal scores.
        if (s > bestSimilarity) {
            bestSimilarity = s;
            best = item.get();
        }
    }
    // Example: "Pnsl" against "Pinsel" has distance 2 over 6, about 66.7, so it is rejected;
    // "Pinsl" scores about 83.3 and is accepted.
    return bestSimilarity >= 70.0 ? best : nullptr;
}
