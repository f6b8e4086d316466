// The handle's callbacks (OnStart, OnUpdate, OnStepComplete, OnComplete, OnKill) and From.
#include "platform/base/Lifetime.h"
#include "platform/tween/TweenManager.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Anvil
{
namespace
{
// Eight steps make exactly 1 second, so a tween's end falls on a frame and not just beside it.
constexpr float kCallbackStep = 0.125f; // exact in binary

class TweenCallbacks : public testing::Test
{
  public: // the table cases below act on the fixture
    void RunFrames(int aFrames)
    {
        for (int i = 0; i < aFrames; ++i)
            tweens.Update(kCallbackStep);
    }
    // The getter and setter both go to the fixture's `value`. Linear easing lets a test work out
    // the expected value from the elapsed share of the duration alone.
    Tween Float(float aEnd, float aDuration)
    {
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, aEnd, aDuration)
            .SetEase(Ease::Linear);
    }
    // Every callback of aTween, appended to `log` by name.
    Tween& Spy(Tween& aTween)
    {
        return aTween.OnStart([this] { Note("start"); })
            .OnUpdate([this] { Note("update"); })
            .OnStepComplete([this] { Note("step"); })
            .OnComplete([this] { Note("complete"); })
            .OnKill([this] { Note("kill"); });
    }
    void Note(const char* aWhat)
    {
        if (!log.empty()) log += ' ';
        log += aWhat;
    }

    TweenManager tweens;
    float value = 0.f;
    std::string log;
};

TEST_F(TweenCallbacks, RunInTheirOrderOverLoopsAndEnd)
{
    // Delay, first loop and second loop take 2 frames each. Frame 2 ends the delay and starts the
    // tween at position 0. Frame 4 crosses into the second loop, so its step is reported before
    // its update. Frame 6 is the end, where the update comes before step, complete and kill.
    Tween t = Float(1.f, 0.25f).SetDelay(0.25f).SetLoops(2, LoopType::Yoyo);
    Spy(t);
    RunFrames(1);
    EXPECT_EQ(log, "") << "nothing before the delay has passed";
    RunFrames(1);
    EXPECT_EQ(log, "start update");
    RunFrames(2);
    EXPECT_EQ(log, "start update update step update");
    RunFrames(2);
    EXPECT_EQ(log, "start update update step update update update step complete kill");
    EXPECT_EQ(value, 0.f) << "an even yoyo ends at its start";
    RunFrames(3);
    EXPECT_EQ(log, "start update update step update update update step complete kill");
}

TEST_F(TweenCallbacks, LoopsCrossedInOneUpdateEachReportAStep)
{
    int steps = 0;
    Float(1.f, 0.125f).SetLoops(-1).OnStepComplete([&] { ++steps; });
    // This lands in the middle of the sixth loop. Five boundaries have been crossed, and each must
    // be reported although there was just one update.
    tweens.Update(0.125f * 5.5f);
    EXPECT_EQ(steps, 5);
    // Endless loops wrap their position to keep precision; the count goes on all the same.
    for (int i = 0; i < 40; ++i)
        tweens.Update(0.125f);
    // 5 from the big update plus one boundary for each of the 40 updates of a whole loop.
    EXPECT_EQ(steps, 45);
}

TEST_F(TweenCallbacks, OnKillRunsOnceForEveryWayATweenStopsButADeadTargetAndClear)
{
    struct Case
    {
        const char* name;
        // Receives the fixture, the running tween and the lifetime of its target, so each row can
        // stop the tween through a different one of them.
        std::function<void(TweenCallbacks&, Tween&, Lifetime&)> stop;
        const char* expected;
    } const cases[] = {
        {"kill", [](TweenCallbacks&, Tween& t, Lifetime&) { t.Kill(); }, "kill"},
        {"kill and complete", [](TweenCallbacks&, Tween& t, Lifetime&) { t.Kill(true); },
         "update step complete kill"},
        {"kill all", [](TweenCallbacks& f, Tween&, Lifetime&) { f.tweens.KillAll(); }, "kill"},
        {"target died",
         [](TweenCallbacks& f, Tween&, Lifetime& l)
         {
             l.End();
             f.RunFrames(1);
         },
         ""},
        {"clear", [](TweenCallbacks& f, Tween&, Lifetime&) { f.tweens.Clear(); }, ""},
    };
    for (const Case& c : cases)
    {
        log.clear();
        Lifetime target;
        Tween t = Float(1.f, 1.f).BindTo(target.Watch());
        // The tween starts before the spies are attached, which is why no row expects "start" or
        // this frame's "update".
        RunFrames(1);
        Spy(t);
        c.stop(*this, t, target);
        // These frames and the second Kill give a stopped tween the chance to report again. A
        // repeated "kill" would show up in the log.
        RunFrames(2);
        t.Kill();
        EXPECT_EQ(log, c.expected) << c.name;
        tweens.Clear();
    }
}

TEST_F(TweenCallbacks, CompletingDuringTheDelayStartsTheTweenFirst)
{
    value = 3.f;
    // Only 0.125 of the 5 seconds of delay have passed at the kill. Completing therefore has to
    // run the start callback first, then write the end value and report it.
    Tween t = Float(1.f, 1.f).SetDelay(5.f);
    Spy(t);
    RunFrames(1);
    t.Kill(true);
    EXPECT_EQ(log, "start update step complete kill");
    EXPECT_EQ(value, 1.f);
}

TEST_F(TweenCallbacks, ACallbackMayReplaceOrKillItsOwnTween)
{
    int first = 0, second = 0;
    Tween t = Float(1.f, 1.f);
    // The callback replaces itself while it is running. The new one takes over with the next
    // update, so three frames split into one call of the first and two of the second.
    t.OnUpdate(
        [&]
        {
            ++first;
            t.OnUpdate([&] { ++second; });
        });
    RunFrames(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);

    int kills = 0;
    Tween u = Float(1.f, 1.f);
    // The tween dies inside its own update, and the two frames after that must neither update it
    // nor report the kill again.
    u.OnUpdate([&] { u.Kill(); }).OnKill([&] { ++kills; });
    RunFrames(3);
    EXPECT_FALSE(u.IsActive());
    EXPECT_EQ(kills, 1);
}

TEST_F(TweenCallbacks, OnUpdateSeesTheSameValuesAsThePlainPath)
{
    float watched = 0.f, plain = 0.f;
    std::vector<float> seen;
    // Two identical tweens, one with a callback and one without, must agree bit for bit. No ease
    // is set, so both use the default.
    tweens.To([&] { return watched; }, [&](float v) { watched = v; }, 8.f, 1.f)
        .OnUpdate([&] { seen.push_back(watched); });
    tweens.To([&] { return plain; }, [&](float v) { plain = v; }, 8.f, 1.f);
    // The tween lasts 8 frames. The ninth shows that a finished tween sends no further update,
    // hence 8 values seen.
    for (int i = 0; i < 9; ++i)
    {
        RunFrames(1);
        EXPECT_EQ(watched, plain) << "frame " << i;
    }
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_EQ(seen.back(), 8.f);
}

TEST_F(TweenCallbacks, FromJumpsToItsStartAtOnceAndPlaysBackToTheValueOfNow)
{
    value = 4.f;
    Tween t = Float(10.f, 1.f).From().SetDelay(0.25f);
    EXPECT_EQ(value, 10.f) << "set at once, before the delay";
    RunFrames(2);
    EXPECT_EQ(value, 10.f);
    // After the 2 frames of delay these 4 are half of the duration: 10 + (4 - 10) * 0.5 = 7.
    RunFrames(4);
    EXPECT_FLOAT_EQ(value, 7.f);
    RunFrames(4);
    EXPECT_EQ(value, 4.f);
    EXPECT_FALSE(t.IsActive());

    value = 4.f;
    tweens.From([this] { return value; }, [this](float v) { value = v; }, 10.f, 1.f);
    EXPECT_EQ(value, 10.f) << "the manager's From is the same";
}

TEST_F(TweenCallbacks, FromRelativeAndFromOnAFixedStart)
{
    value = 4.f;
    // The start becomes 4 + (-3) = 1, while the end stays at the 4 read before the jump.
    Float(-3.f, 1.f).From(true);
    EXPECT_EQ(value, 1.f) << "relative: the current value plus the offset";
    RunFrames(8);
    EXPECT_EQ(value, 4.f);

    float fixed = 0.f;
    // From swaps the ends, so it runs from 6 to 2 and passes 4 after half of its 8 frames.
    tweens.FromTo([&](float v) { fixed = v; }, 2.f, 6.f, 1.f).SetEase(Ease::Linear).From();
    EXPECT_EQ(fixed, 6.f) << "a fixed start plays from its end";
    RunFrames(4);
    EXPECT_FLOAT_EQ(fixed, 4.f);
    RunFrames(4);
    EXPECT_EQ(fixed, 2.f);
}

TEST_F(TweenCallbacks, FromIsRefusedWhereItCannotApply)
{
    Anvil::Test::LogCapture capture;
    Tween started = Float(5.f, 1.f);
    // One frame is enough to start the tween, and after that its ends can no longer be swapped.
    RunFrames(1);
    started.From();
    EXPECT_EQ(capture.Count(Severity::Warning, "already started"), 1);
    tweens.Wait(1.f).From();
    EXPECT_EQ(capture.Count(Severity::Warning, "a timer has no value"), 1);
    tweens.CreateSequence().From();
    EXPECT_EQ(capture.Count(Severity::Warning, "a sequence has no value"), 1);
    // The order matters: a relative start has to be asked for with From(true), as a later
    // SetRelative is refused with a warning.
    Float(5.f, 1.f).From().SetRelative();
    EXPECT_EQ(capture.Count(Severity::Warning, "SetRelative after From"), 1);
}
} // namespace
} // namespace Anvil
