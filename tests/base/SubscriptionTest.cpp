#include "base/Subscription.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// A receiver's callback ends with its subscription, whichever of receiver and list goes first;
// adding a callback never removes another one.
TEST(Subscription, CallbacksEndWithTheirReceiver) {
    std::vector<char> calls;
    auto list = std::make_unique<TCallbackList<void()>>();
    TSubscription a = list->Add([&] { calls.push_back('a'); });
    {
        TSubscription b = list->Add([&] { calls.push_back('b'); });
        list->Fire();
    } // b's receiver is gone
    list->Fire();
    EXPECT_EQ(calls, (std::vector<char>{'a', 'b', 'a'}));
    EXPECT_EQ(list->Count(), 1);
    // The list goes first: ending the subscription afterwards is harmless.
    TSubscription c = list->Add([&] { calls.push_back('c'); });
    list.reset();
    a.Reset();
    c = TSubscription();
}

// A callback may end itself or a later one while the list is being called; an ended callback
// is not called any more, one added meanwhile only from the next call on.
TEST(Subscription, EndingAndAddingWhileCalled) {
    TCallbackList<void(int)> list;
    std::vector<int> calls;
    TSubscription second, third, added;
    TSubscription first = list.Add([&](int v) {
        calls.push_back(10 + v);
        third.Reset();
        if (v == 1)
            added = list.Add([&](int w) { calls.push_back(40 + w); });
    });
    second = list.Add([&](int v) {
        calls.push_back(20 + v);
        second.Reset();
    });
    third = list.Add([&](int v) { calls.push_back(30 + v); });
    list.Fire(1);
    list.Fire(2);
    EXPECT_EQ(calls, (std::vector<int>{11, 21, 12, 42}));
}
