/*
 * Checks an event that calls its subscribers in order and stays consistent when they change the
 * list during a raise. Subscribe returns a token for Unsubscribe, or binds the handler to an owner
 * whose end cancels it. Handlers record their calls, and the records are compared.
 */
#include "platform/base/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Anvil;

TEST(Event, HandlersRunInSubscriptionOrderAndTokensUnsubscribe)
{
    Event<int> e;
    std::vector<std::string> calls;
    e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    const EventToken b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Subscribe([&](int v) { calls.push_back("c" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_TRUE(e.Unsubscribe(b));
    // A token works once; using it again reports false.
    EXPECT_FALSE(e.Unsubscribe(b));
    e.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "c1", "a2", "c2"}));
}

TEST(Event, OwnerBoundSubscriptionEndsWithOwner)
{
    Event<> e;
    int calls = 0;
    auto owner = std::make_unique<Lifetime>();
    e.Subscribe(owner->Watch(), [&] { ++calls; });
    e.Raise();
    owner->End();
    e.Raise();
    EXPECT_EQ(calls, 1);
    // The ended subscription is gone from the list as well, not just skipped.
    EXPECT_EQ(e.Count(), 0u);
}

TEST(Event, ChangesDuringRaiseAreSafe)
{
    Event<> e;
    std::vector<std::string> calls;
    // Declared ahead because the first handler captures it by reference; its real value arrives
    // with the later Subscribe, before the raise.
    EventToken second = 0;
    e.Subscribe(
        [&]
        {
            calls.push_back("first");
            // Added during the raise: first called on the next raise.
            e.Subscribe([&] { calls.push_back("late"); });
            // Removed during the raise: not called, even later in this raise.
            e.Unsubscribe(second);
        });
    second = e.Subscribe([&] { calls.push_back("second"); });
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "late"}));
}

TEST(Event, NestedRaiseCallsEachHandlerOncePerRaise)
{
    Event<int> e;
    std::vector<int> seen;
    e.Subscribe(
        [&](int v)
        {
            seen.push_back(v);
            // The test on 0 ends the recursion: raising 0 raises 1 inside the handler, and the
            // inner raise goes no deeper.
            if (v == 0) e.Raise(1);
        });
    e.Raise(0);
    EXPECT_EQ(seen, (std::vector<int>{0, 1}));
}
