#pragma once

#include <cstddef>
#include <deque>

// What the history must reproduce: a plain list of the reachable states and a position in it.
// The ring keeps the current state and up to 29 others.
template <class TState> struct THistoryModel {
    std::deque<TState> States;
    std::size_t Pos = 0;

    void Reset(const TState& now) {
        States.assign(1, now);
        Pos = 0;
    }
    void Change(const TState& now) {
        States.resize(Pos + 1);
        States.push_back(now);
        if (States.size() > 30)
            States.pop_front();
        Pos = States.size() - 1;
    }
    bool CanUndo() const { return Pos > 0; }
    bool CanRedo() const { return Pos + 1 < States.size(); }
    const TState& Current() const { return States[Pos]; }
};
