/*
 * Checks a holder of global state that makes one object per type on demand and can be replaced for
 * a while by a scope. Get creates a state, Find merely looks for it, and leaving a scope runs the
 * teardown hooks, frees the states and makes the previous context current again. Destructors and
 * hooks write to a shared log, which shows the order.
 */
#include "platform/base/Context.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Anvil;

namespace
{
// Shared by the tests, so those that compare it clear it first.
std::vector<std::string> gLog;

struct Counter
{
    int value = 0;
};
struct First
{
    ~First() { gLog.push_back("~First"); }
};
struct Second
{
    ~Second()
    {
        gLog.push_back("~Second");
        // Reaches a state already freed: it is made again and freed later.
        Context::Current().Get<First>();
    }
};
struct Hooked
{
    static void OnContextCreated(Context& aContext)
    {
        // Registered with 5 before -1, so that running by order number cannot be mistaken for
        // running by registration.
        aContext.OnTeardown(5, [] { gLog.push_back("hook 5"); });
        aContext.OnTeardown(-1, [] { gLog.push_back("hook -1"); });
    }
};

TEST(ContextTest, EachScopeHasItsOwnStateAndRestoresThePreviousOne)
{
    Context& outer = Context::Current();
    outer.Get<Counter>().value = 7;
    {
        ContextScope scope;
        EXPECT_EQ(&Context::Current(), &scope.Get());
        EXPECT_EQ(Context::Current().Get<Counter>().value, 0);
        Context::Current().Get<Counter>().value = 3;
        {
            ContextScope inner;
            EXPECT_EQ(Context::Current().Find<Counter>(), nullptr);
        }
        EXPECT_EQ(Context::Current().Get<Counter>().value, 3);
    }
    EXPECT_EQ(&Context::Current(), &outer);
    EXPECT_EQ(outer.Get<Counter>().value, 7);
}

TEST(ContextTest, TeardownRunsHooksByOrderThenFreesStatesNewestFirst)
{
    gLog.clear();
    {
        ContextScope scope;
        Context::Current().Get<Second>();
        Context::Current().Get<Hooked>();
        Context::Current().Get<First>();
        Context::Current().OnTeardown(0, [] { gLog.push_back("hook 0"); });
    }
    // States were made as Second, Hooked, First and go in reverse. ~Second then asks for First
    // again, so a new one is made and freed last.
    EXPECT_EQ(gLog, (std::vector<std::string>{"hook -1", "hook 0", "hook 5", "~First", "~Second", "~First"}));
}

TEST(ContextTest, StateReachedDuringTeardownBelongsToTheContextBeingTornDown)
{
    gLog.clear();
    Context& outer = Context::Current();
    // The outer context lives on between tests and may already hold a First, so the check compares
    // before and after.
    const bool hadFirst = outer.Find<First>() != nullptr;
    {
        ContextScope scope;
        Context::Current().OnTeardown(0, [] { Context::Current().Get<First>(); });
    }
    EXPECT_EQ(gLog, (std::vector<std::string>{"~First"}));
    EXPECT_EQ(outer.Find<First>() != nullptr, hadFirst);
}
} // namespace
