#pragma once

#include "base/Event.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

// The data objects of one history entry, each filed under the name of the participant that
// wrote it. Names are kept sorted and unique; the collection owns its objects and frees them
// last to first. Participants reuse their object whenever the entry is written again, so an
// entry's memory is allocated once and then rewritten in place.
class THistEntryDatas {
public:
    THistEntryDatas() = default;
    ~THistEntryDatas() { Clear(); }
    THistEntryDatas(const THistEntryDatas&) = delete;
    THistEntryDatas& operator=(const THistEntryDatas&) = delete;

    int Count() const { return int(FItems.size()); }
    const QString& Name(int index) const { return FItems.at(std::size_t(index)).first; }
    TObject* Data(int index) const { return FItems.at(std::size_t(index)).second.get(); }

    // The object filed under aName, or nullptr.
    TObject* Find(const QString& aName) const;
    template <class T> T* FindAs(const QString& aName) const {
        return dynamic_cast<T*>(Find(aName));
    }

    // Files aData under aName. A name that is already there is left as it is and aData is
    // discarded; the result tells whether aData was taken.
    bool Add(const QString& aName, std::unique_ptr<TObject> aData);

    // The object of class T under aName; when there is none (or one of another class) a new T
    // takes its place.
    template <class T> T& Obtain(const QString& aName) {
        if (T* found = FindAs<T>(aName))
            return *found;
        auto created = std::make_unique<T>();
        T& ref = *created;
        Put(aName, std::move(created));
        return ref;
    }

    // Frees every object, last to first.
    void Clear();

private:
    using TItem = std::pair<QString, std::unique_ptr<TObject>>;
    std::vector<TItem>::const_iterator LowerBound(const QString& aName) const;
    // Files aData under aName, replacing what is there.
    void Put(const QString& aName, std::unique_ptr<TObject> aData);

    std::vector<TItem> FItems;
};
