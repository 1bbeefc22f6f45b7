#pragma once

#include "base/Event.h"
#include "model/StoreData.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TIniFile;

// An owning list of stored objects: deleting or replacing an item frees it.
//
// Persisted form: the list's own section (named StoreID) holds ItemIndex; item i reads and writes
// the section item->SectionName(i). Reading creates items with NewStData until the section for
// the next index is missing; writing first erases the sections of a previously longer list.
//
// Index access outside 0 .. Count() - 1 throws std::out_of_range. User-interface thread only.
class TStoreList : public TObject {
public:
    // An empty storeID gets a braced GUID.
    explicit TStoreList(const QString& storeID, const char* className = "TStoreList");
    ~TStoreList() override;
    TStoreList(const TStoreList&) = delete;
    TStoreList& operator=(const TStoreList&) = delete;

    const QString& StoreID() const { return FStoreID; }
    int Count() const { return int(FItems.size()); }
    bool IsEmpty() const { return FItems.empty(); }

    TStoreData* Items(int index) const;
    // Takes ownership and appends; returns the item's position.
    int Add(TStoreData* item);
    // Takes ownership and inserts before index (0 .. Count()).
    void Insert(int index, TStoreData* item);
    // Frees the item at index.
    void Delete(int index);
    // Frees the item at index and puts item (owned from now on) in its place; the item that is
    // already there is left as it is. Throws (without taking item) for an index outside.
    void Put(int index, TStoreData* item);
    // Hands the item at index to the caller, who owns it from now on.
    TStoreData* Extract(int index);
    void Move(int curIndex, int newIndex);
    // Frees all items; ItemIndex stays as it is.
    void Clear();
    int IndexOf(const TStoreData* item) const;

    int ItemIndex() const { return FItemIndex; }
    // Stores a different value and fires OnItemChange. The value is not checked against Count().
    virtual void SetItemIndex(int value);
    const TNotifyEvent& OnItemChange() const { return FOnItemChange; }
    void SetOnItemChange(const TNotifyEvent& e) { FOnItemChange = e; }

    // Copies StoreID and ItemIndex only (not the items), without events.
    virtual void Assign(const TStoreList* source);
    // Creates one item of the list's class, appends it and returns it. nullptr when the list
    // cannot grow.
    virtual TStoreData* NewStData() = 0;
    virtual void ReadFromIni(const TIniFile& ini);
    virtual void WriteToIni(TIniFile& ini);

    // aName made unique among the items' names: "Pinsel" becomes "Pinsel (1)", then
    // "Pinsel (2)"; a trailing "(n)" is counted up.
    QString NewName(const QString& aName) const;
    // The first item with exactly that ObjID, or -1.
    int IndexOfObjID(const QString& aObjID) const;
    void SaveObjIDs(QStringList& strgList) const;
    // Brings back the item set SaveObjIDs recorded when exactly one item was added (the newest
    // unknown one is freed) or removed (one item is recreated with its old ObjID, keeping its
    // constructor defaults) since then. Equal counts change nothing.
    void RestoreObjIDs(const QStringList& strgList);
    // The item whose name contains Search (case-insensitive; the shortest such name, the earlier
    // on ties); failing that, the item with the highest Levenshtein similarity of at least 70
    // per cent; else nullptr.
    TStoreData* FindBestMatch(const QString& search) const;

    // Similarity of two texts in per cent, ignoring case: (1 - distance / longer length) * 100;
    // two empty texts are 100.
    static double Similarity(const QString& a, const QString& b);
    // Successor used by NewName: "A (2)" -> "A (3)", "5)" -> "6)", "A" -> "A (1)".
    static QString SuccessorName(const QString& text);

protected:
    void SetItemIndexField(int value) { FItemIndex = value; }
    void CheckIndex(int index) const;

private:
    QString FStoreID;
    TNotifyEvent FOnItemChange;
    int FItemIndex = -1;
    std::vector<std::unique_ptr<TStoreData>> FItems;
};
