/*
 * Runs coroutines on components and checks on which frame they resume and what ends them.
 * StartRoutine runs the body up to its first wait. The fixture's frames then resume it as the
 * waits come due, and the tests read progress from a log or a counter that the coroutine holds by
 * reference. Stopping goes through the owning component or its object, which is also how delayed
 * Invoke calls are dropped.
 */
#include "platform/time/Routine.h"
#include "platform/scene/GameObject.h"
#include "platform/time/Routines.h"
#include "tests/support/SceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Anvil;

namespace
{
struct Host : Component
{
};

class Routines_ : public Test::SceneFixture
{
  protected:
    // Each call makes a separate object, so destroying or deactivating one host leaves the others
    // alone.
    Host& MakeHost()
    {
        auto& go = GameObject::Create("Host");
        return go.AddComponent<Host>();
    }
};

// Each entry marks the end of one kind of wait. The log is held by reference across suspensions,
// so it must outlive the routine.
Routine Steps(std::vector<std::string>& aLog)
{
    aLog.push_back("start");
    co_await NextFrame{};
    aLog.push_back("frame");
    co_await Seconds{0.5};
    aLog.push_back("half");
    co_await FixedStep{};
    aLog.push_back("fixed");
}

Routine Child(std::vector<std::string>& aLog)
{
    aLog.push_back("child");
    co_await NextFrame{};
    aLog.push_back("child done");
}

Routine Parent(std::vector<std::string>& aLog)
{
    aLog.push_back("parent");
    // Awaiting a Routine starts the child at once, so "child" is logged before the parent's caller
    // gets control back.
    co_await Child(aLog);
    aLog.push_back("parent done");
}
} // namespace

TEST_F(Routines_, RunsToFirstSuspensionThenFollowsWaits)
{
    Host& host = MakeHost();
    std::vector<std::string> log;
    const RoutineId id = host.StartRoutine(Steps(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    RunFrames(1);
    EXPECT_EQ(log.back(), "frame");
    // 0.45 s is 27 frames of 1/60 s out of the 30 that make 0.5 s. About three remain, and the
    // bound of 4 below leaves one for rounding.
    RunFor(0.45);
    EXPECT_EQ(log.back(), "frame");
    int frames = 0;
    while (log.back() == "frame" && frames < 10)
    {
        RunFrames(1);
        ++frames;
    }
    EXPECT_EQ(log.back(), "half");
    EXPECT_LE(frames, 4);
    // A frame is shorter than the 0.02 s fixed step, so a single frame may owe none. Two frames
    // last 0.033 s and must contain one.
    RunFrames(2);
    EXPECT_EQ(log.back(), "fixed");
    EXPECT_FALSE(Routines::IsRunning(id));
}

TEST_F(Routines_, SecondsStopAtTimeScaleZeroRealSecondsDoNot)
{
    Host& host = MakeHost();
    bool scaled = false, real = false;
    // The flag is a parameter, not a capture: the lambda object dies at the end of this statement,
    // while parameters live on in the coroutine frame.
    host.StartRoutine(
        [](bool& aFlag) -> Routine
        {
            co_await Seconds{0.1};
            aFlag = true;
        }(scaled));
    host.StartRoutine(
        [](bool& aFlag) -> Routine
        {
            co_await RealSeconds{0.1};
            aFlag = true;
        }(real));
    Time::SetTimeScale(0);
    // 20 frames are 0.33 s of real time, well past both 0.1 s waits, yet scaled time has not
    // moved.
    RunFrames(20);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
}

TEST_F(Routines_, NestedRoutineCompletesBeforeParentGoesOn)
{
    Host& host = MakeHost();
    std::vector<std::string> log;
    host.StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child"}));
    RunFrames(1);
    // The child's end and the parent's continuation fall in the same frame: going back to the
    // parent costs no extra one.
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child", "child done", "parent done"}));
}

TEST_F(Routines_, StopOnDestroyDeactivateAndByHandle)
{
    struct Case
    {
        const char* name;
        std::function<void(Host&, RoutineId)> stop;
    } const cases[] = {
        {"destroy", [](Host& h, RoutineId) { Object::Destroy(&h.GetGameObject()); }},
        {"deactivate", [](Host& h, RoutineId) { h.GetGameObject().SetActive(false); }},
        {"by id", [](Host& h, RoutineId id) { h.StopRoutine(id); }},
        {"all", [](Host& h, RoutineId) { h.StopAllRoutines(); }},
    };
    for (const Case& c : cases)
    {
        Host& host = MakeHost();
        int ticks = 0;
        const RoutineId id = host.StartRoutine(
            [](int& aTicks) -> Routine
            {
                for (;;)
                {
                    ++aTicks;
                    co_await NextFrame{};
                }
            }(ticks));
        RunFrames(2);
        // The body ran once at the start and once in each of two frames, so this is 3 and must
        // stay 3 after the stop.
        const int before = ticks;
        c.stop(host, id);
        RunFrames(3);
        EXPECT_EQ(ticks, before) << c.name;
    }
}

TEST_F(Routines_, DisablingComponentKeepsRoutinesRunning)
{
    Host& host = MakeHost();
    int ticks = 0;
    host.StartRoutine(
        [](int& aTicks) -> Routine
        {
            for (;;)
            {
                ++aTicks;
                co_await NextFrame{};
            }
        }(ticks));
    // Disabling the component differs from deactivating its object, which stops routines in the
    // test above.
    host.SetEnabled(false);
    RunFrames(3);
    // One pass at the start plus one for each of three frames.
    EXPECT_EQ(ticks, 4);
}

TEST_F(Routines_, UntilWaitsForPredicate)
{
    Host& host = MakeHost();
    bool gate = false, passed = false;
    host.StartRoutine(
        [](bool& aGate, bool& aPassed) -> Routine
        {
            // The predicate is asked again as frames run, so the routine goes on in the first
            // frame after the gate opens.
            co_await Until{[&aGate] { return aGate; }};
            aPassed = true;
        }(gate, passed));
    RunFrames(5);
    EXPECT_FALSE(passed);
    gate = true;
    RunFrames(1);
    EXPECT_TRUE(passed);
}

TEST_F(Routines_, InvokeFiresOnceUnlessCancelledOrOwnerGone)
{
    Host& host = MakeHost();
    int fired = 0, cancelled = 0, orphan = 0;
    host.Invoke([&] { ++fired; }, 0.25f);
    const InvokeId id = host.Invoke([&] { ++cancelled; }, 0.25f);
    host.CancelInvoke(id);
    Host& other = MakeHost();
    other.Invoke([&] { ++orphan; }, 0.25f);
    // The owner goes while its call is still pending, and the call must go with it.
    Object::Destroy(&other.GetGameObject());
    RunFor(0.2);
    EXPECT_EQ(fired, 0);
    // 0.2 s was short of the 0.25 s delay and this makes 0.3 s. The further second would expose a
    // call that repeats.
    RunFor(0.1);
    EXPECT_EQ(fired, 1);
    RunFor(1.0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(orphan, 0);
}
