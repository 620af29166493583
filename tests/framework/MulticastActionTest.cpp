/*
 * Pins the rules of MulticastAction: listeners run in subscription order, an id removes its
 * listener once, and a copy starts with no listeners. Two tests change the list from inside a
 * callback, one of them during a nested raise. The callbacks write to local variables by
 * reference, and those are what the tests read back.
 */
#include "framework/MulticastAction.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MulticastAction, RaisesInSubscriptionOrderWithTheArgument) {
    MulticastAction<int> action;
    std::vector<std::string> heard;
    action.Subscribe([&](int v) { heard.push_back("a" + std::to_string(v)); });
    action.Subscribe([&](int v) { heard.push_back("b" + std::to_string(v)); });
    action.Invoke(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a3", "b3"}));
    EXPECT_EQ(action.Count(), 2);
}

TEST(MulticastAction, UnsubscribedListenersAreNotCalled) {
    MulticastAction<> action;
    int a = 0, b = 0;
    const auto idA = action.Subscribe([&] { ++a; });
    action.Subscribe([&] { ++b; });
    EXPECT_TRUE(action.Unsubscribe(idA));
    // The id is spent after one removal. 0 matches no listener; it is what Subscribe returns for
    // an empty callback.
    EXPECT_FALSE(action.Unsubscribe(idA));
    EXPECT_FALSE(action.Unsubscribe(0));
    action.Invoke();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST(MulticastAction, AnEmptyCallbackSubscribesNothing) {
    MulticastAction<> action;
    EXPECT_EQ(action.Subscribe({}), 0u);
    EXPECT_FALSE(action.HasSubscribers());
    action.Invoke();
}

TEST(MulticastAction, ChangesDuringARaise) {
    MulticastAction<> action;
    std::vector<std::string> heard;
    // Declared ahead of the lambda, which captures them by reference: they get their values when
    // Subscribe returns, before Invoke runs it.
    MulticastAction<>::Id self = 0, later = 0;
    self = action.Subscribe([&] {
        heard.push_back("self");
        action.Unsubscribe(self);
        action.Unsubscribe(later);
        action.Subscribe([&] { heard.push_back("added"); });
    });
    later = action.Subscribe([&] { heard.push_back("later"); });
    action.Subscribe([&] { heard.push_back("last"); });

    action.Invoke();
    // The one removed before its turn is skipped; the one added waits for the next raise.
    EXPECT_EQ(heard, (std::vector<std::string>{"self", "last"}));
    EXPECT_EQ(action.Count(), 2);
    heard.clear();
    action.Invoke();
    // The first listener removed itself in the first raise, so this one adds nothing more.
    EXPECT_EQ(heard, (std::vector<std::string>{"last", "added"}));
}

TEST(MulticastAction, ARaiseInsideARaiseKeepsTheListIntact) {
    MulticastAction<int> action;
    std::vector<int> heard;
    MulticastAction<int>::Id first = 0;
    first = action.Subscribe([&](int depth) {
        heard.push_back(depth);
        // Only depth 0 raises again, which stops the nesting at one level.
        if (depth == 0) {
            action.Invoke(1);
            action.Unsubscribe(first);
        }
    });
    action.Subscribe([&](int depth) { heard.push_back(10 + depth); });
    action.Invoke(0);
    // The outer raise records 0, the nested one records 1 and 11, then the first listener is
    // removed and the outer raise still reaches the second, which records 10.
    EXPECT_EQ(heard, (std::vector<int>{0, 1, 11, 10}));
    EXPECT_EQ(action.Count(), 1);
}

TEST(MulticastAction, ACopyHasNoListeners) {
    MulticastAction<> action;
    int calls = 0;
    action.Subscribe([&] { ++calls; });
    MulticastAction<> copy(action);
    copy.Invoke();
    EXPECT_EQ(calls, 0);
    copy = action;
    EXPECT_FALSE(copy.HasSubscribers());
    EXPECT_TRUE(action.HasSubscribers());
}

}  // namespace
