#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// One callback registered in a TCallbackList. It ends when the subscription is reset or
// destroyed: a window or panel keeps its subscriptions as members, so its callbacks end with it,
// whichever of the two — the receiver or the list — goes first. Move-only.
class [[nodiscard]] TSubscription {
public:
    TSubscription() = default;
    explicit TSubscription(std::function<void()> remove) : FRemove(std::move(remove)) {}
    ~TSubscription() { Reset(); }
    TSubscription(TSubscription&& other) noexcept : FRemove(std::exchange(other.FRemove, {})) {}
    TSubscription& operator=(TSubscription&& other) noexcept {
        if (this != &other) {
            Reset();
            FRemove = std::exchange(other.FRemove, {});
        }
        return *this;
    }
    TSubscription(const TSubscription&) = delete;
    TSubscription& operator=(const TSubscription&) = delete;

    // Ends the callback now.
    void Reset() {
        if (auto remove = std::exchange(FRemove, {}))
            remove();
    }

private:
    std::function<void()> FRemove;
};

template <class Signature> class TCallbackList;

// Callbacks called in the order they were added. A callback may end its own or another
// subscription, or add one, while the list is being called: an ended callback is not called any
// more, an added one only from the next call on.
//
// One thread only (the user-interface thread).
template <class R, class... Args> class TCallbackList<R(Args...)> {
public:
    using TFunc = std::function<R(Args...)>;

    TSubscription Add(TFunc callback) {
        const int id = ++FState->LastId;
        FState->Entries.push_back({id, std::move(callback)});
        return TSubscription([weak = std::weak_ptr<TState>(FState), id] {
            if (const auto state = weak.lock())
                std::erase_if(state->Entries, [id](const TEntry& e) { return e.Id == id; });
        });
    }
    int Count() const { return int(FState->Entries.size()); }

    // Calls visit(callback) for each callback in order.
    template <class Visit> void ForEach(Visit&& visit) const {
        const auto state = FState; // a callback may destroy the list's owner
        std::vector<int> ids;
        ids.reserve(state->Entries.size());
        for (const TEntry& e : state->Entries)
            ids.push_back(e.Id);
        for (int id : ids) {
            const auto it = std::find_if(state->Entries.begin(), state->Entries.end(),
                                         [id](const TEntry& e) { return e.Id == id; });
            if (it == state->Entries.end() || !it->Fn)
                continue;
            const TFunc fn = it->Fn; // the callback may end itself
            visit(fn);
        }
    }
    // Calls every callback with the arguments.
    void Fire(Args... args) const {
        ForEach([&](const TFunc& fn) { fn(args...); });
    }

private:
    struct TEntry {
        int Id;
        TFunc Fn;
    };
    struct TState {
        std::vector<TEntry> Entries;
        int LastId = 0;
    };
    std::shared_ptr<TState> FState = std::make_shared<TState>();
};
