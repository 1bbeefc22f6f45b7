#pragma once

#include "base/Event.h"

#include <vector>

// A multicast list of listeners of one event signature.
//
// A listener is added at most once (same code, same object), so it hears each notification
// once however often it subscribed. Notify calls the listeners in the order they were added and
// re-reads the count before every call: a listener may add listeners (they are called in the same
// pass) or remove itself. Not locked; user-interface thread only.
template <class... Args> class TEventListOf {
public:
    using TEventType = TEvent<Args...>;

    void Add(const TEventType& event) {
        for (const TEventType& e : FEventList)
            if (e == event)
                return;
        FEventList.push_back(event);
    }

    // Removes the first equal entry, if any.
    void Remove(const TEventType& event) {
        for (auto it = FEventList.begin(); it != FEventList.end(); ++it)
            if (*it == event) {
                FEventList.erase(it);
                return;
            }
    }

    void Notify(Args... args) const {
        for (std::size_t i = 0; i < FEventList.size(); ++i) {
            // A copy: the listener may remove itself (or others) from this list while it runs.
            const TEventType event = FEventList[i];
            if (event.Assigned())
                event(args...);
        }
    }

    const std::vector<TEventType>& Events() const { return FEventList; }
    int Count() const { return int(FEventList.size()); }
    void Clear() { FEventList.clear(); }

private:
    std::vector<TEventType> FEventList;
};

// Listeners of plain object notifications (edit lock, colour, visibility, enabled state).
class TNotifyEventList : public TEventListOf<TObject*> {};

extern template class TEventListOf<TObject*>;
