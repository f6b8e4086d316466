/*
 * Drives delayed calls through whole frames and checks when, in what order and with which
 * arguments their callbacks run. Callbacks mostly append to a log of strings that is compared with
 * the expected order. Frame() moves time on and then runs the engine, whose delayed-call scenario
 * counts waiting calls down by the frame's game time and runs those with nothing left. Calls are
 * made through LoomDelayed, which puts that scenario into the engine when it is not there yet.
 */
#include "core/delayed/LoomDelayed.h"
#include "core/engine/LoomEngine.h"

#include "platform/time/Time.h"

#include "platform/base/Context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Loom;

namespace
{
class DelayedTest : public ::testing::Test
{
  protected:
    Anvil::ContextScope context; // a fresh engine, time and delayed-call scenario per test
    // One frame: the time step, then the engine's systems.
    static void Frame(float aDelta = 0.25f)
    {
        // Time has to move first: the systems run by Execute count down with the step of the
        // current frame.
        Anvil::Time::BeginFrame(aDelta);
        LoomEngine::Execute();
    }
    std::vector<std::string> calls;
};

struct Before : ISystem, IExecuteSystem
{
    std::function<void()> action;
    void Execute() override
    {
        // Calling an empty std::function throws, so a system without an action just does nothing.
        if (action) action();
    }
};
} // namespace

TEST_F(DelayedTest, ScenarioJoinsTheEngineOnFirstUse)
{
    EXPECT_EQ(LoomEngine::Get<LoomDelayedCallScenario>(), nullptr);
    LoomDelayedCallScenario& scenario = LoomDelayed::Scenario();
    EXPECT_EQ(LoomEngine::Get<LoomDelayedCallScenario>(), &scenario);
    EXPECT_EQ(scenario.Name(), "Delayed Call Scenario");
    ASSERT_EQ(LoomEngine::Scenario().Systems().size(), 1u);
    // At -1 the scenario runs after systems of priority 0 or higher, so calls they make in a frame
    // are waiting before its countdown starts.
    EXPECT_EQ(LoomEngine::Scenario().Systems()[0].Priority, -1);
    EXPECT_EQ(&LoomDelayed::Scenario(), &scenario);
}

TEST_F(DelayedTest, FiresOnceTheDelayHasRunOut)
{
    LoomDelayed::Call(0.5f, [&] { calls.push_back("half"); });
    LoomDelayed::Call(0.6f, [&] { calls.push_back("more"); });
    // The delays go 0.5 to 0.25 and 0.6 to 0.35, so nothing is due. The second frame leaves 0 and
    // 0.1, and the third takes the longer call to -0.15. Reaching exactly zero is enough to fire.
    Frame();
    EXPECT_TRUE(calls.empty());
    Frame(); // exactly 0.5
    EXPECT_EQ(calls, (std::vector<std::string>{"half"}));
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"half", "more"}));
    Frame();
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(LoomDelayed::Scenario().Count(), 0);
}

TEST_F(DelayedTest, ZeroDelayFiresInTheSameFrameWhenMadeBeforeTheScenarioRuns)
{
    LoomDelayed::Scenario();
    auto* before = LoomEngine::Add<Before>(5); // runs before priority -1
    before->action = [&]
    {
        LoomDelayed::Call(0.f, [&] { calls.push_back("zero"); });
        before->action = nullptr;
    };
    // The walk visits priority 5 and then -1, so the new call is already waiting when the scenario
    // counts down. Its delay goes from 0 to -0.25 and it fires in this same frame.
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"zero"}));
}

TEST_F(DelayedTest, CallsDueTogetherFireLastAddedFirst)
{
    LoomDelayed::Call(0.1f, [&] { calls.push_back("a"); });
    LoomDelayed::Call(0.1f, [&] { calls.push_back("b"); });
    LoomDelayed::Call(0.1f, [&] { calls.push_back("c"); });
    // One step takes the three delays from 0.1 to -0.15 together, so the order comes from the
    // scenario's walk and not from the delays.
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(DelayedTest, KilledCallNeverFires)
{
    auto call = LoomDelayed::Call(0.1f, [&] { calls.push_back("killed"); });
    call->Kill();
    EXPECT_TRUE(call->IsKilled());
    Frame();
    EXPECT_TRUE(calls.empty());
    call->Kill(); // again, after it left: nothing happens
}

TEST_F(DelayedTest, KillDuringTheWalkStopsACallNotYetReached)
{
    // Added first, so it is reached second: the killer below has run before this call gets its
    // turn, although both are due in the same frame.
    std::shared_ptr<DelayedCall<>> victim = LoomDelayed::Call(0.1f, [&] { calls.push_back("victim"); });
    // Declared before the call is made because the callback captures it by reference. It is
    // assigned when Call returns, well before the frame that runs the callback.
    std::shared_ptr<DelayedCall<>> self;
    self = LoomDelayed::Call(0.1f,
                             [&]
                             {
                                 calls.push_back("killer");
                                 victim->Kill();
                                 self->Kill(); // its own call, while it runs
                             });
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"killer"}));
    EXPECT_EQ(LoomDelayed::Scenario().Count(), 0);
}

TEST_F(DelayedTest, CallMadeFromACallbackStartsCountingNextFrame)
{
    LoomDelayed::Call(0.f,
                      [&]
                      {
                          calls.push_back("first");
                          LoomDelayed::Call(0.f, [&] { calls.push_back("second"); });
                      });
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
    // The new call has a delay of zero, yet the walk that was running when it was made did not
    // visit it. It waits for the next frame, so a callback that keeps making zero-delay calls
    // can't hold up a frame.
    EXPECT_EQ(LoomDelayed::Scenario().Count(), 1);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DelayedTest, ClearFromACallbackDropsTheRest)
{
    LoomDelayed::Call(0.1f, [&] { calls.push_back("dropped"); });
    LoomDelayed::Call(0.1f,
                      [&]
                      {
                          calls.push_back("clearer");
                          // The call still waiting for its turn in this walk is dropped as well. A
                          // call made after Clear is kept, and fires in the next frame.
                          LoomDelayed::Scenario().Clear();
                          LoomDelayed::Call(0.f, [&] { calls.push_back("after clear"); });
                      });
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"clearer"}));
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"clearer", "after clear"}));
}

TEST_F(DelayedTest, DelaysStretchWithTheTimeScale)
{
    LoomDelayed::Call(0.5f, [&] { calls.push_back("done"); });
    // A scale of zero makes the game time of a frame zero, so ten frames leave the delay at 0.5.
    // At half scale three frames use up 0.375, and the fourth reaches 0.5.
    Anvil::Time::SetTimeScale(0.f);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_TRUE(calls.empty());
    Anvil::Time::SetTimeScale(0.5f);
    for (int i = 0; i < 3; ++i)
        Frame(); // 0.125 of game time each
    EXPECT_TRUE(calls.empty());
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"done"}));
}

TEST_F(DelayedTest, TypedCallsPassTheirArguments)
{
    std::string got;
    LoomDelayed::Call(
        0.f, [&](int a) { got += std::to_string(a); }, 1);
    LoomDelayed::Call(
        0.f, [&](int a, std::string b) { got += std::to_string(a) + b; }, 2, std::string("x"));
    LoomDelayed::Call(
        0.f, [&](int a, int b, int c) { got += std::to_string(a + b + c); }, 1, 2, 3);
    auto four = LoomDelayed::Call(
        0.f,
        [&](char a, char b, char c, char d) {
            got += {a, b, c, d};
        },
        'w', 'x', 'y', 'z');
    EXPECT_FLOAT_EQ(four->Delay(), 0.f);
    Frame();
    // The last added call runs first: four characters give "wxyz", the sum 1 + 2 + 3 gives "6",
    // then come "2x" and "1".
    EXPECT_EQ(got, "wxyz62x1");
}

TEST_F(DelayedTest, RemovedScenarioIsRegisteredAgainOnNextUse)
{
    LoomDelayedCallScenario* first = &LoomDelayed::Scenario();
    LoomDelayed::Call(0.f, [&] { calls.push_back("lost"); });
    // The waiting call goes away with the scenario. The next Call finds none in the engine and has
    // one registered, which holds just the call made after the removal.
    LoomEngine::Remove(first);
    LoomDelayed::Call(0.f, [&] { calls.push_back("kept"); });
    LoomDelayedCallScenario* second = LoomEngine::Get<LoomDelayedCallScenario>();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(&LoomDelayed::Scenario(), second);
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"kept"}));
}

TEST_F(DelayedTest, SecondsLeftCanBeReadAndChangedWhileWaiting)
{
    auto first = LoomDelayed::Call(1.f, [&] { calls.push_back("first"); });
    auto second = LoomDelayed::Call(1.f, [&] { calls.push_back("second"); });
    Frame();
    EXPECT_FLOAT_EQ(first->Delay(), 0.75f);
    second->SetDelay(0.2f); // due next frame
    first->Kill();          // the other one moves in the list
    EXPECT_FLOAT_EQ(second->Delay(), 0.2f);
    // The second call goes from 0.2 to -0.05 and fires. The killed one is no longer counted down
    // and keeps the 0.75 it had, which its shared pointer can still read.
    Frame();
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_LE(second->Delay(), 0.f);
    EXPECT_FLOAT_EQ(first->Delay(), 0.75f);

    // A call outside the scenario counts down on its own.
    DelayedCall<> loose;
    loose.SetDelay(0.5f);
    loose.SetProcess([&] { calls.push_back("loose"); });
    // Update returns whether the delay has run out, and runs the process in that same step: 0.5 to
    // 0.25 is false, 0.25 to 0 is true.
    EXPECT_FALSE(loose.Update(0.25f));
    EXPECT_TRUE(loose.Update(0.25f));
    EXPECT_EQ(calls.back(), "loose");
}
