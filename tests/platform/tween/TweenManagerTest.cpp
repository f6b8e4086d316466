/*
 * Tests the tween manager on its own, without a scene or frame loop, by handing time steps
 * straight to Update. Most tests build tweens from a getter and setter over local values, run a
 * number of 1/8 s frames and compare the value, the callback count and the state of the handle.
 * They settle when a start value is read, in what order setters and callbacks run, and what
 * killing, pausing, looping or losing a target does. A large part deals with changes made while
 * Update is running, from inside a setter or callback, and with handles that outlive their tween
 * or manager.
 */
#include "platform/tween/TweenManager.h"

#include "platform/scene/Object.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace Anvil
{
namespace
{
// Frames of 1/8 s: exact in binary, so expected times and values are exact too.
constexpr float Step = 0.125f;

class TweenTest : public testing::Test
{
  protected:
    // Eight frames of the default step make one second, the duration of most tweens here.
    void RunFrames(int aFrames, float aStep = Step)
    {
        for (int i = 0; i < aFrames; ++i)
            tweens.Update(aStep);
    }
    // A float tween on `value` from what it holds at the start to aEnd.
    Tween Float(float aEnd, float aDuration)
    {
        // The getter is not called here but when the tween starts, so a test may still change
        // `value` after creating the tween.
        return tweens.To([this] { return value; }, [this](float v) { value = v; }, aEnd, aDuration);
    }

    TweenManager tweens;
    float value = 0.f;
};

TEST_F(TweenTest, FloatTweenFollowsItsEaseAndEndsExactlyThenCallsBack)
{
    std::vector<float> seenByCallback;
    Tween t = tweens.To([this] { return value; }, [this](float v) { value = v; }, 10.f, 1.f)
                  .SetEase(Ease::Linear)
                  .OnComplete([&] { seenByCallback.push_back(value); });
    EXPECT_EQ(value, 0.f) << "nothing moves before the first update";
    RunFrames(2);
    // Two frames are 0.25 s of 1 s, so a linear run to 10 stands at 2.5; after seven frames it is
    // 8.75.
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(t.IsActive());
    RunFrames(5);
    EXPECT_FLOAT_EQ(value, 8.75f);
    RunFrames(1);
    // Compared exactly, because the last write must be the end value itself and not an
    // interpolated one close to it.
    EXPECT_EQ(value, 10.f);
    EXPECT_FALSE(t.IsActive());
    ASSERT_EQ(seenByCallback.size(), 1u);
    EXPECT_EQ(seenByCallback[0], 10.f) << "the callback runs after the final value is set";
    // Further updates must not call back a second time.
    RunFrames(4);
    EXPECT_EQ(seenByCallback.size(), 1u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad)
{
    Tween t = Float(10.f, 1.f);
    RunFrames(4);
    // OutQuad at half time gives 1 - 0.5 * 0.5 = 0.75, so 7.5 of 10; a linear tween would stand at
    // 5.
    EXPECT_FLOAT_EQ(value, 7.5f);
    EXPECT_EQ(t.Duration(), 1.f);
}

TEST_F(TweenTest, EveryValueTypeInterpolates)
{
    Vector2 v2{0, 0};
    Vector3 v3{1, 1, 1};
    Color color = Color::Black();
    Vector4 v4{0, 0, 0, 0};
    tweens.To([&] { return v2; }, [&](Vector2 v) { v2 = v; }, Vector2(4, -8), 1.f).SetEase(Ease::Linear);
    tweens.To([&] { return v3; }, [&](Vector3 v) { v3 = v; }, Vector3(3, 5, -1), 1.f).SetEase(Ease::Linear);
    tweens.To([&] { return color; }, [&](Color c) { color = c; }, Color(1, 0.5f, 0, 0), 1.f)
        .SetEase(Ease::Linear);
    // FromTo has no getter: it starts at the given 2s and ignores the zeros that v4 holds.
    tweens.FromTo([&](Vector4 v) { v4 = v; }, Vector4(2, 2, 2, 2), Vector4(4, 0, 2, 6), 1.f)
        .SetEase(Ease::Linear);
    RunFrames(4);
    EXPECT_EQ(v2, Vector2(2, -4));
    EXPECT_EQ(v3, Vector3(2, 3, 0));
    // Alpha is interpolated too: black starts at alpha 1, so halfway to 0 is 0.5.
    EXPECT_EQ(color, Color(0.5f, 0.25f, 0, 0.5f));
    EXPECT_EQ(v4, Vector4(3, 1, 2, 4));
}

TEST_F(TweenTest, OvershootingEaseIsNotClamped)
{
    Float(1.f, 1.f).SetEase(Ease::OutBack);
    RunFrames(4);
    // OutBack is already above 1 at half time, so a clamp on the eased value would show here as
    // exactly 1.
    EXPECT_NEAR(value, 1.0876975f, 1e-5f);
}

TEST_F(TweenTest, RotationTakesTheShortestWay)
{
    Quaternion rotation = Math::Identity();
    // 270 degrees about Y is -90 the short way round: halfway is -45.
    tweens
        .To([&] { return rotation; }, [&](Quaternion q) { rotation = q; }, Math::AngleAxis(270.f, {0, 1, 0}),
            1.f)
        .SetEase(Ease::Linear);
    // The start is the identity with forward along +Z, so at -45 degrees forward leans to negative
    // X; the long way would put it at positive X.
    RunFrames(4);
    const Vector3 forward = rotation * Vector3(0, 0, 1);
    EXPECT_NEAR(forward.x, -std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4f);
    RunFrames(4);
    EXPECT_NEAR(Math::Angle(rotation, Math::AngleAxis(-90.f, {0, 1, 0})), 0.f, 0.05f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayHasPassed)
{
    int reads = 0;
    Tween t = tweens
                  .To(
                      [&]
                      {
                          ++reads;
                          return value;
                      },
                      [&](float v) { value = v; }, 10.f, 1.f)
                  .SetEase(Ease::Linear)
                  .SetDelay(0.5f);
    // The delay of 0.5 s takes four frames, and two of them pass before the value is changed.
    RunFrames(2);
    value = 4.f; // something else moves the value while the tween waits
    RunFrames(1);
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(value, 4.f);
    EXPECT_FALSE(t.IsPlaying());
    // The fourth frame uses up the delay exactly: the tween starts with no time of its own, reads
    // 4 and writes 4 back.
    RunFrames(1);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(value, 4.f) << "at the very start the tween writes its start value";
    EXPECT_TRUE(t.IsPlaying());
    // 0.25 s into the tween it has covered a quarter of the 6 between 4 and 10.
    RunFrames(2);
    EXPECT_FLOAT_EQ(value, 4.f + 6.f * 0.25f);
    RunFrames(10);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(value, 10.f);
}

TEST_F(TweenTest, TimeLeftOverFromTheDelayCountsTowardTheTween)
{
    Float(10.f, 1.f).SetEase(Ease::Linear).SetDelay(0.375f);
    // One step of 0.5 s covers the 0.375 s delay and leaves 0.125 s for the tween, an eighth of
    // the way to 10.
    tweens.Update(0.5f);
    EXPECT_FLOAT_EQ(value, 1.25f);
}

TEST_F(TweenTest, ZeroDurationReachesItsEndValueOnTheFirstUpdate)
{
    int calls = 0;
    Float(3.f, 0.f).OnComplete([&] { ++calls; });
    EXPECT_EQ(value, 0.f);
    tweens.Update(0.f); // even a paused frame
    EXPECT_EQ(value, 3.f);
    EXPECT_EQ(calls, 1);

    float delayed = 0.f;
    // With a delay the end value waits for it: after 0.125 s nothing is written, and at 0.25 s the
    // tween starts and ends in the same update.
    tweens.FromTo([&](float v) { delayed = v; }, 1.f, 2.f, 0.f).SetDelay(0.25f);
    RunFrames(1);
    EXPECT_EQ(delayed, 0.f);
    RunFrames(1);
    EXPECT_EQ(delayed, 2.f);
}

// One way to kill a tween that is halfway to 10, with the value and number of callbacks it must
// leave behind.
struct KillCase
{
    bool complete;
    float expectedValue;
    int expectedCalls;
};

class TweenKill : public TweenTest, public testing::WithParamInterface<KillCase>
{
};

TEST_P(TweenKill, CallsBackOnlyWhenKilledWithComplete)
{
    const KillCase c = GetParam();
    int calls = 0;
    Tween t = Float(10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++calls; });
    RunFrames(4);
    // Without completion the value stays at 5 and no callback runs; with it the value jumps to 10
    // and the callback runs once, inside this call.
    t.Kill(c.complete);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(value, c.expectedValue);
    EXPECT_EQ(calls, c.expectedCalls);
    RunFrames(8);
    EXPECT_EQ(value, c.expectedValue);
    EXPECT_EQ(calls, c.expectedCalls);
    t.Kill(true); // a second kill is a no-op
    EXPECT_EQ(calls, c.expectedCalls);
}

// The suffix of each test's name comes from the flag, so the two cases must differ in it to keep
// their names unique.
INSTANTIATE_TEST_SUITE_P(Tween, TweenKill, testing::Values(KillCase{false, 5.f, 0}, KillCase{true, 10.f, 1}),
                         [](const auto& aInfo) { return aInfo.param.complete ? "Complete" : "Silent"; });

TEST_F(TweenTest, CompletingATweenStillInItsDelayReadsTheStartAndSetsTheEnd)
{
    int reads = 0;
    int calls = 0;
    Tween t = tweens
                  .To(
                      [&]
                      {
                          ++reads;
                          return value;
                      },
                      [&](float v) { value = v; }, 8.f, 1.f)
                  .SetDelay(2.f)
                  .OnComplete([&] { ++calls; });
    RunFrames(1);
    // Just 0.125 s of the 2 s delay has passed. Completing still reads the start once before it
    // writes the end, as a normal start would.
    t.Kill(true);
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(value, 8.f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, StaleHandlesNeverReachANewerTween)
{
    Tween old = Float(1.f, 1.f);
    old.Kill();
    RunFrames(1); // compaction frees the slot
    float other = 0.f;
    // The new tween can take over the slot the old one left, so a handle needs more than the slot
    // to know its own tween.
    Tween fresh = tweens.FromTo([&](float v) { other = v; }, 0.f, 1.f, 1.f).SetEase(Ease::Linear);
    old.Kill();
    // Each of these calls would show on the new tween if it got through: as a delay, as a value
    // other than 0.5 under a different ease, or as no movement at all.
    old.SetDelay(5.f).SetEase(Ease::InBack).Pause();
    EXPECT_FALSE(old.IsActive());
    EXPECT_FALSE(old == fresh);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_EQ(fresh.Delay(), 0.f);
    RunFrames(4);
    EXPECT_FLOAT_EQ(other, 0.5f);
}

TEST_F(TweenTest, EmptyHandlesAndHandlesOutlivingTheirManagerAreInert)
{
    Tween empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Kill(true);
    // The callback fails the test if anything ever stores and runs it through an empty handle.
    empty.SetDelay(1).OnComplete([] { FAIL(); });
    EXPECT_EQ(empty.Duration(), 0.f);

    Tween orphan;
    Sequence orphanSequence;
    {
        // This manager ends with the block, while both handles made from it live on outside.
        TweenManager local;
        orphan = local.Wait(1.f);
        orphanSequence = local.CreateSequence();
        EXPECT_TRUE(orphan.IsActive());
    }
    EXPECT_FALSE(orphan.IsActive());
    orphan.Kill(true);
    // Building on a sequence whose manager is gone must have no effect, so its duration stays 0.
    orphanSequence.Append(orphan).AppendInterval(1.f);
    EXPECT_EQ(orphanSequence.Duration(), 0.f);
}

TEST_F(TweenTest, OnCompleteKeepsOnlyTheLastCallback)
{
    std::string log;
    Float(1.f, 0.25f).OnComplete([&] { log += "first"; }).OnComplete([&] { log += "second"; });
    RunFrames(2);
    EXPECT_EQ(log, "second");
}

TEST_F(TweenTest, CallbacksMayCreateAndKillTweens)
{
    float b = 0.f;
    float c = 0.f;
    int bCalls = 0;
    Tween tb = tweens.FromTo([&](float v) { b = v; }, 0.f, 1.f, 1.f)
                   .SetEase(Ease::Linear)
                   .OnComplete([&] { ++bCalls; });
    Tween tc;
    // The callback holds `ta` by reference inside its own initializer. That works because it first
    // runs in RunFrames, when `ta` has been assigned.
    Tween ta = Float(1.f, 0.25f)
                   .OnComplete(
                       [&]
                       {
                           tb.Kill();
                           tc = tweens.FromTo([&](float v) { c = v; }, 5.f, 6.f, 0.5f).SetEase(Ease::Linear);
                           ta.Kill(true); // its own handle: already over, nothing happens
                       });
    RunFrames(2);
    EXPECT_FALSE(tb.IsActive());
    // `tb` was created before `ta`, so in the second frame it moves to 0.25 first and is then
    // killed by the callback.
    EXPECT_FLOAT_EQ(b, 0.25f) << "b was advanced before the callback ran and never after";
    EXPECT_TRUE(tc.IsActive());
    EXPECT_EQ(c, 0.f) << "a tween created in a callback first advances in the next update";
    // Two frames are half of its 0.5 s, so the value lies midway between 5 and 6.
    RunFrames(2);
    EXPECT_FLOAT_EQ(c, 5.5f);
    RunFrames(8);
    EXPECT_EQ(bCalls, 0);
    EXPECT_EQ(c, 6.f);
}

TEST_F(TweenTest, KillAllFromACallbackStopsTheRestOfThisUpdate)
{
    float other = 0.f;
    // A zero duration makes the callback run in the first update, before the tween created next
    // has had its turn.
    Float(1.f, 0.f).OnComplete([&] { tweens.KillAll(); });
    Tween later = tweens.FromTo([&](float v) { other = v; }, 1.f, 2.f, 1.f);
    RunFrames(1);
    EXPECT_FALSE(later.IsActive());
    // Still 0 and not the start value 1: after KillAll nothing more is written in the running
    // update.
    EXPECT_EQ(other, 0.f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, SettersThatCreateTweensDoNotDisturbTheWalk)
{
    // Enough tweens created from inside setters to add storage chunks mid-update.
    std::vector<float> values(600, 0.f);
    int created = 0;
    for (std::size_t i = 0; i < 300; ++i)
        tweens.FromTo(
            [&, i](float v)
            {
                values[i] = v;
                // In the first frame each of the 300 setters creates one tween, which uses up the
                // limit; later writes create none. The capture takes its index at once and then
                // counts up.
                if (created < 300)
                    tweens.FromTo([&, j = 300 + created++](float w) { values[j] = w; }, 0.f, 1.f, 1.f);
            },
            0.f, 1.f, 1.f);
    RunFrames(1);
    EXPECT_EQ(created, 300);
    EXPECT_EQ(tweens.ActiveCount(), 600);
    // The second 300 need these eight frames for their full second, while the first 300 finish one
    // frame sooner.
    RunFrames(8);
    for (float v : values)
        EXPECT_EQ(v, 1.f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, ClearFreesEverythingAtOnceButNotFromACallback)
{
    Anvil::Test::LogCapture log;
    int calls = 0;
    Tween a = Float(1.f, 1.f).OnComplete([&] { ++calls; });
    // Waiting zero seconds brings the callback into the first update, where Clear is refused with
    // a warning and `a` keeps running.
    Tween b = tweens.Wait(0.f).OnComplete([&] { tweens.Clear(); });
    RunFrames(1);
    EXPECT_EQ(log.Count(Severity::Warning, "use KillAll"), 1);
    EXPECT_TRUE(a.IsActive());
    // Outside an update Clear takes effect at once: the handle is inactive without another update.
    tweens.Clear();
    EXPECT_FALSE(a.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0);
    RunFrames(10);
    EXPECT_EQ(calls, 0);
    // The manager can be used again after Clear.
    Tween c = Float(2.f, 0.f);
    RunFrames(1);
    EXPECT_EQ(value, 2.f);
}

TEST_F(TweenTest, UpdateFromInsideACallbackIsRefused)
{
    Anvil::Test::LogCapture log;
    int calls = 0;
    Float(1.f, 0.f).OnComplete(
        [&]
        {
            ++calls;
            // The nested call is dropped with a warning and the outer update goes on, so the
            // callback count stays at 1.
            tweens.Update(1.f);
        });
    RunFrames(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.Count(Severity::Warning, "Update called from inside"), 1);
}

TEST_F(TweenTest, BoundTargetDyingStopsTheTweenWithoutTouchingIt)
{
    // Held by pointer so that the test can destroy the target while the tween is still running.
    auto owner = std::make_unique<Lifetime>();
    int writes = 0;
    int calls = 0;
    Tween t = tweens
                  .To([&] { return value; },
                      [&](float v)
                      {
                          ++writes;
                          value = v;
                      },
                      10.f, 1.f)
                  .BindTo(owner->Watch())
                  .OnComplete([&] { ++calls; });
    RunFrames(2);
    EXPECT_EQ(writes, 2);
    owner.reset();
    EXPECT_TRUE(t.IsActive()) << "noticed at the next update";
    // The target is checked before the write, so this update stops the tween and the count of
    // writes stays at 2. Stopping this way does not count as completion, so no callback runs.
    RunFrames(1);
    EXPECT_FALSE(t.IsActive());
    t.Kill(true);
    RunFrames(8);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, TargetDeadBeforeTheStartIsNeverRead)
{
    Lifetime owner;
    int reads = 0;
    Tween t = tweens
                  .To(
                      [&]
                      {
                          ++reads;
                          return 0.f;
                      },
                      [&](float) { FAIL() << "setter called for a dead target"; }, 1.f, 1.f)
                  .SetDelay(0.25f)
                  .BindTo(owner.Watch());
    RunFrames(1);
    // The target ends during the delay; the frames that follow run past the delay, where the
    // getter would otherwise be called.
    owner.End();
    RunFrames(4);
    EXPECT_EQ(reads, 0);
    EXPECT_FALSE(t.IsActive());

    Lifetime gone;
    gone.End();
    Tween completed = tweens.To([&] { return 0.f; }, [&](float) { FAIL(); }, 1.f, 1.f).BindTo(gone.Watch());
    // Completing would write the end value, but a dead target takes precedence, so neither the
    // getter nor the setter is called.
    completed.Kill(true);
    EXPECT_FALSE(completed.IsActive());
}

// One loop setup, with the value expected after so many frames and whether the tween is then still
// running.
struct LoopCase
{
    const char* name;
    int loops;
    LoopType type;
    int frames; // of 1/8 s on a 1 s linear tween from 0 to 1
    float expected;
    bool active;
};

class TweenLoops : public TweenTest, public testing::WithParamInterface<LoopCase>
{
};

TEST_P(TweenLoops, PlayAsConfigured)
{
    const LoopCase c = GetParam();
    int calls = 0;
    Tween t = Float(1.f, 1.f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++calls; });
    RunFrames(c.frames);
    EXPECT_FLOAT_EQ(value, c.expected);
    EXPECT_EQ(t.IsActive(), c.active);
    // A tween that has ended called back once, however many loops it played; one still running has
    // not called back at all.
    EXPECT_EQ(calls, c.active ? 0 : 1);
}

// 10 frames are 1.25 s, a quarter into the second loop: Restart is at 0.25, Yoyo comes back from 1
// and is at 0.75. The endless cases play 41 full loops and two frames more; the 42nd is a backward
// one for Yoyo, hence 0.75 again. An even number of Yoyo loops ends at the start, an odd number at
// the end.
INSTANTIATE_TEST_SUITE_P(Tween, TweenLoops,
                         testing::Values(LoopCase{"RestartSecondLoop", 2, LoopType::Restart, 10, 0.25f, true},
                                         LoopCase{"RestartEndsAtEnd", 2, LoopType::Restart, 16, 1.f, false},
                                         LoopCase{"YoyoComesBack", 2, LoopType::Yoyo, 10, 0.75f, true},
                                         LoopCase{"YoyoEvenEndsAtStart", 2, LoopType::Yoyo, 16, 0.f, false},
                                         LoopCase{"YoyoOddEndsAtEnd", 3, LoopType::Yoyo, 24, 1.f, false},
                                         LoopCase{"EndlessRestart", -1, LoopType::Restart, 8 * 41 + 2, 0.25f,
                                                  true},
                                         LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, 8 * 41 + 2, 0.75f, true},
                                         LoopCase{"ZeroMeansOnce", 0, LoopType::Restart, 8, 1.f, false}),
                         [](const auto& aInfo) { return aInfo.param.name; });

TEST_F(TweenTest, RealTimeTweensRunWhileGameTimeStands)
{
    float real = 0.f;
    Tween scaled = Float(1.f, 1.f).SetEase(Ease::Linear);
    tweens.FromTo([&](float v) { real = v; }, 0.f, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
    // The first argument is game time and the second real time; game time stands still while real
    // time moves on by 0.5 s.
    for (int i = 0; i < 4; ++i)
        tweens.Update(0.f, Step);
    EXPECT_EQ(value, 0.f);
    EXPECT_FLOAT_EQ(real, 0.5f);
    EXPECT_TRUE(scaled.IsActive());
}

TEST_F(TweenTest, PausedTweensHoldTheirPlace)
{
    Tween t = Float(1.f, 1.f).SetEase(Ease::Linear);
    RunFrames(2);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    RunFrames(4);
    EXPECT_FLOAT_EQ(value, 0.25f);
    t.Play();
    RunFrames(2);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // The four paused frames are not counted: elapsed time covers the two frames before the pause
    // and the two after it.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

TEST_F(TweenTest, RelativeEndIsAddedToTheStartValue)
{
    value = 3.f;
    // The end is 3 + 2 = 5, the given amount on top of what the getter returns at the start.
    Float(2.f, 0.5f).SetRelative();
    RunFrames(4);
    EXPECT_EQ(value, 5.f);

    Quaternion q = Math::AngleAxis(90.f, {0, 1, 0});
    // For rotations the relative end is combined with the start and not added by component: 90
    // degrees after 90 degrees is 180.
    tweens.To([&] { return q; }, [&](Quaternion r) { q = r; }, Math::AngleAxis(90.f, {0, 1, 0}), 0.5f)
        .SetRelative();
    RunFrames(4);
    EXPECT_NEAR(Math::Angle(q, Math::AngleAxis(180.f, {0, 1, 0})), 0.f, 0.05f);
}

TEST_F(TweenTest, BadTimesAreReportedAndTakenAsZero)
{
    Anvil::Test::LogCapture log;
    int calls = 0;
    Float(4.f, -1.f).OnComplete([&] { ++calls; });
    Float(4.f, std::numeric_limits<float>::quiet_NaN()).SetDelay(-2.f);
    // The invalid step counts as zero time, which is still enough for tweens whose duration was
    // also taken as zero to end.
    tweens.Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(value, 4.f);
    EXPECT_EQ(calls, 1);
    // The four reports are the duration of -1, the NaN duration, the delay of -2 and the NaN step.
    EXPECT_EQ(log.Count(Severity::Warning, "is not a valid time"), 4);
    tweens.Update(-1.f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTest, CompactionKeepsSurvivorsAndTheirOrder)
{
    // Two tweens on one value: the one created later wins each frame, before and after compaction.
    std::vector<Tween> handles;
    std::vector<float> values(1000, 0.f);
    for (std::size_t i = 0; i < values.size(); ++i)
        handles.push_back(tweens.FromTo([&, i](float v) { values[i] = v; }, 0.f, static_cast<float>(i), 1.f)
                              .SetEase(Ease::Linear));
    float shared = 0.f;
    Tween first = tweens.FromTo([&](float v) { shared = v; }, 0.f, 1.f, 1.f).SetEase(Ease::Linear);
    tweens.FromTo([&](float v) { shared = v; }, 0.f, -1.f, 1.f).SetEase(Ease::Linear);
    // Killing every second tween before the first update leaves gaps all through the storage, and
    // the killed ones never write.
    for (std::size_t i = 0; i < handles.size(); i += 2)
        handles[i].Kill();
    RunFrames(4);
    // 500 of the 1000 numbered tweens survive, plus the two that share one value.
    EXPECT_EQ(tweens.ActiveCount(), 502);
    for (std::size_t i = 0; i < values.size(); ++i)
        ASSERT_FLOAT_EQ(values[i], i % 2 ? static_cast<float>(i) * 0.5f : 0.f) << i;
    // Both write each frame, towards 1 and towards -1; the later one writes last, so half time
    // shows -0.5.
    EXPECT_FLOAT_EQ(shared, -0.5f);
    EXPECT_TRUE(first.IsActive());
    EXPECT_TRUE(handles[1].IsActive());
    EXPECT_FALSE(handles[0].IsActive());
}

// The same script played twice with a fixed frame time gives bit-identical traces.
std::vector<float> PlayScript()
{
    // The manager and the values are local, so a second run starts from the same state as the
    // first.
    TweenManager tweens;
    float a = 0.f;
    Vector3 b{0, 0, 0};
    Quaternion c = Math::Identity();
    std::vector<float> trace;
    tweens.To([&] { return a; }, [&](float v) { a = v; }, 7.f, 0.8f)
        .SetEase(Ease::OutElastic)
        .SetLoops(3, LoopType::Yoyo);
    tweens.To([&] { return b; }, [&](Vector3 v) { b = v; }, Vector3(1, 2, 3), 0.6f)
        .SetEase(Ease::InOutBack)
        .SetDelay(0.3f);
    tweens.To([&] { return c; }, [&](Quaternion q) { c = q; }, Math::Euler(10, 200, 30), 1.1f)
        .SetEase(Ease::OutBounce);
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.To([&] { return a; }, [&](float v) { a = v; }, -3.f, 0.4f))
        .AppendCallback([&] { trace.push_back(-1.f); })
        .Join(tweens.To([&] { return b; }, [&](Vector3 v) { b = v; }, Vector3(-1, 0, 1), 0.5f)
                  .SetEase(Ease::InCirc));
    // The first tween on `a` plays three loops of 0.8 s and ends at 2.4 s, so the sequence takes
    // over `a` after that.
    s.SetDelay(2.5f);
    for (int frame = 0; frame < 240; ++frame)
    {
        // 1/60 has no exact binary form, so rounding builds up over the 240 frames and has to
        // build up the same way in both runs.
        tweens.Update(1.f / 60.f);
        trace.insert(trace.end(), {a, b.x, b.y, b.z, c.x, c.y, c.z, c.w});
    }
    return trace;
}

TEST(TweenDeterminism, FixedFrameTimeReplaysBitForBit)
{
    const std::vector<float> first = PlayScript();
    const std::vector<float> second = PlayScript();
    // The loop below indexes both traces, so a difference in length has to end the test here.
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than ==, which takes 0 and -0 as equal.
    for (std::size_t i = 0; i < first.size(); ++i)
        ASSERT_EQ(std::memcmp(&first[i], &second[i], sizeof(float)), 0) << "differs at " << i;
}
} // namespace
} // namespace Anvil

namespace Anvil
{
namespace
{
// A scene object to file tweens under.
struct TweenTarget : Object
{
    TweenTarget() : Object("Target") {}
    // Nothing to do, as the targets in the test are locals that end with their scope.
    void DestroyRequested() override {}
};

TEST_F(TweenTest, KillTweensOfStopsOnlyThatTargetsOwnTweens)
{
    TweenTarget a, b;
    float x = 0.f, y = 0.f;
    int completed = 0;
    // This tween and the next write the same x, towards 1 and 2, so the order in which they are
    // completed shows in the result.
    Tween first = tweens.To([&] { return x; }, [&](float v) { x = v; }, 1.f, 1.f).SetTarget(a);
    Tween second = tweens.To([&] { return x; }, [&](float v) { x = v; }, 2.f, 2.f)
                       .SetTarget(a)
                       .OnComplete([&] { ++completed; });
    Tween other = tweens.To([&] { return y; }, [&](float v) { y = v; }, 1.f, 1.f).SetTarget(b);
    Sequence s = tweens.CreateSequence();
    Tween nested = tweens.Wait(5.f).SetTarget(a);
    s.Append(nested);
    RunFrames(1);
    // Counting includes the tween nested in the sequence, but killing leaves it alone, hence 3
    // here and 2 below.
    EXPECT_EQ(tweens.CountTweensOf(a), 3);
    EXPECT_EQ(tweens.KillTweensOf(a, true), 2) << "the one in the sequence is the sequence's";
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(completed, 1);
    // Both are completed in creation order, so the second one's end value is what remains.
    EXPECT_EQ(x, 2.f) << "completed ones end where they would";
    EXPECT_TRUE(other.IsActive());
    EXPECT_TRUE(nested.IsActive());
    EXPECT_EQ(tweens.KillTweensOf(b), 1);
    EXPECT_FALSE(other.IsActive());
    // Killed without completion after one frame, so y has not reached its end.
    EXPECT_LT(y, 1.f);
    EXPECT_EQ(tweens.KillTweensOf(b), 0);
}

TEST_F(TweenTest, SettersSeeTweensTheyChangeLaterInTheSameRun)
{
    // Three tweens with one setter type advance in one run: the first kills the third, pauses
    // the second and destroys nothing; the others must not be written again this frame.
    float values[3] = {0, 0, 0};
    int writes[3] = {0, 0, 0};
    Tween handles[3];
    auto make = [&](int aIndex)
    {
        // One named type for all three gives them the same setter type; they differ just in the
        // index they carry.
        struct Write
        {
            float* values;
            int* writes;
            Tween* handles;
            int index;
            void operator()(float aValue) const
            {
                values[index] = aValue;
                ++writes[index];
                // Acts in the second frame, when the other two have been written once and are
                // still waiting for their turn.
                if (index == 0 && writes[0] == 2)
                {
                    handles[1].Pause();
                    handles[2].Kill();
                }
            }
        };
        return tweens.FromTo(Write{values, writes, handles, aIndex}, 0.f, 1.f, 1.f);
    };
    // The handles must be filled before the first update, since the first setter reaches the other
    // two tweens through them.
    for (int i = 0; i < 3; ++i)
        handles[i] = make(i);
    RunFrames(2);
    EXPECT_EQ(writes[0], 2);
    EXPECT_EQ(writes[1], 1) << "paused before its turn in the second frame";
    EXPECT_EQ(writes[2], 1) << "killed before its turn in the second frame";
    EXPECT_TRUE(handles[1].IsActive());
    EXPECT_FALSE(handles[2].IsActive());
}

TEST_F(TweenTest, SetterTypesInterleavedAreStillCalledInCreationOrder)
{
    std::string order;
    for (int i = 0; i < 3; ++i)
    {
        // Each lambda expression has a type of its own, even when the text is the same, so each
        // pass creates tweens of three setter types.
        tweens.FromTo([&order](float) { order += 'a'; }, 0.f, 1.f, 1.f);
        tweens.FromTo([&order](float) { order += 'b'; }, 0.f, 1.f, 1.f);
        tweens.FromTo([&order](float) { order += 'b'; }, 0.f, 1.f, 1.f);
    }
    RunFrames(1);
    // One update calls each setter once, in the order a, b, b for each of the three passes;
    // grouping the calls by type would break this pattern.
    EXPECT_EQ(order, "abbabbabb");
}

TEST_F(TweenTest, ABoundTargetDyingInAnEarlierSetterIsNotTouched)
{
    Lifetime life;
    float seen = 0.f;
    int late = 0;
    // Created first, so its setter ends the target before the bound tween has its turn in the same
    // update. A check made just once at the start of the update would come too early.
    tweens.FromTo(
        [&](float v)
        {
            seen = v;
            life.End();
        },
        0.f, 1.f, 1.f);
    tweens.FromTo([&](float) { ++late; }, 0.f, 1.f, 1.f).BindTo(life.Watch());
    RunFrames(1);
    // Shows that the first setter did run and that the target was ended by it.
    EXPECT_GT(seen, 0.f);
    EXPECT_EQ(late, 0);
}
} // namespace
} // namespace Anvil
