/*
 * Plays sequences of tweens with a hand-driven TweenManager and checks the order and time of what
 * happens. Probe tweens and marked callbacks append their name and the current time to one string,
 * which is compared whole, so a missing, extra or misplaced event shows up. Tests build a timeline
 * first and then step it, because a sequence is locked once it has started. Later tests cover
 * loops played backwards, refused additions, nesting, and callbacks that change the sequence
 * running them.
 */
#include "platform/tween/TweenManager.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace Anvil
{
namespace
{
// An eighth is exact in binary, so adding it up gives exact times and the printed events can be
// compared as text.
constexpr float kSequenceStep = 0.125f;

// Records when each probe tween starts (its getter is read) and completes, in sequence time.
class SequenceTest : public testing::Test
{
  protected:
    void RunFrames(int aFrames)
    {
        for (int i = 0; i < aFrames; ++i)
        {
            // The clock moves first, so events carry the time at the end of their frame. A tween
            // starting at 0 is therefore noted as ">0.125".
            now += kSequenceStep;
            tweens.Update(kSequenceStep);
        }
    }
    // Events are separated by one space. "%g" drops trailing zeros, so 1.0 is written as "1".
    void Note(const std::string& aWhat)
    {
        char time[16];
        std::snprintf(time, sizeof time, "%g", now);
        if (!events.empty()) events += ' ';
        events += aWhat + time;
    }
    std::function<void()> Mark(std::string aName)
    {
        return [this, aName] { Note(aName + "@"); };
    }
    // The getter doubles as the start signal, because the manager reads it when the tween begins.
    // Probes without a value of their own share scratch, whose content no test looks at.
    Tween Probe(const std::string& aName, float aDuration, float* aValue = nullptr, float aEnd = 1.f)
    {
        float* target = aValue ? aValue : &scratch;
        return tweens
            .To(
                [this, aName, target]
                {
                    Note(aName + ">");
                    return *target;
                },
                [target](float v) { *target = v; }, aEnd, aDuration)
            .SetEase(Ease::Linear)
            .OnComplete([this, aName] { Note(aName + "<"); });
    }

    TweenManager tweens;
    std::string events;
    float now = 0.f;
    float scratch = 0.f;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksFollowTheTimeline)
{
    // The layout is A 0 to 0.5, B 0.5 to 0.75, C joined to B's start until 1, then the interval to
    // 1.25, where X fires. D and Y go to fixed times and do not move the end.
    Sequence s = tweens.CreateSequence();
    s.Append(Probe("A", 0.5f))
        .Append(Probe("B", 0.25f))
        .Join(Probe("C", 0.5f))
        .AppendInterval(0.25f)
        .AppendCallback(Mark("X"))
        .Insert(0.25f, Probe("D", 0.25f))
        .InsertCallback(0.375f, Mark("Y"))
        .OnComplete(Mark("S"));
    EXPECT_EQ(s.Duration(), 1.25f);
    RunFrames(12);
    // Within the frame at 0.5, tweens that end are reported before those that begin. At 1.25 the
    // callback comes before the sequence's own completion.
    EXPECT_EQ(events, "A>0.125 D>0.25 Y@0.375 A<0.5 D<0.5 B>0.5 C>0.5 B<0.75 C<1 X@1.25 S@1.25");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EachChildReadsItsStartWhenTheTimelineReachesIt)
{
    float v = 0.f;
    Sequence s = tweens.CreateSequence();
    s.Append(Probe("up", 0.5f, &v, 1.f)).Append(Probe("further", 0.5f, &v, 3.f));
    RunFrames(6);
    // "further" starts at 0.5 s, when v is 1, and after 0.75 s is halfway from 1 to 3. Had it read
    // its start when created, v would be 1.5.
    EXPECT_FLOAT_EQ(v, 2.f);
    RunFrames(2);
    EXPECT_EQ(v, 3.f);
}

TEST_F(SequenceTest, DelayedSequenceAndDelayedChildren)
{
    Sequence s = tweens.CreateSequence();
    s.Append(Probe("A", 0.25f).SetDelay(0.25f))
        .Append(Probe("B", 0.25f))
        .SetDelay(0.5f)
        .OnComplete(Mark("S"));
    // A's delay counts as part of the timeline: 0.25 + 0.25 + 0.25. The sequence's own 0.5 s delay
    // does not, and shifts the events as a whole.
    EXPECT_EQ(s.Duration(), 0.75f);
    RunFrames(10);
    EXPECT_EQ(events, "A>0.75 A<1 B>1 B<1.25 S@1.25");
}

TEST_F(SequenceTest, KillStopsEverythingSilently)
{
    Tween a = Probe("A", 0.5f);
    Tween b = Probe("B", 0.5f);
    Sequence s = tweens.CreateSequence();
    s.Append(a).Append(b).AppendCallback(Mark("X")).OnComplete(Mark("S"));
    // 0.625 s: A has finished and B is under way, so the kill meets a finished child, a running
    // one and a pending callback.
    RunFrames(5);
    s.Kill();
    EXPECT_FALSE(s.IsActive());
    // The children belong to the sequence, so a handle kept from before it was built goes dead
    // too.
    EXPECT_FALSE(b.IsActive());
    RunFrames(10);
    EXPECT_EQ(events, "A>0.125 A<0.5 B>0.5");
}

TEST_F(SequenceTest, KillWithCompleteFinishesTheRestInOrder)
{
    float v = 0.f;
    Sequence s = tweens.CreateSequence();
    s.Append(Probe("A", 0.5f, &v, 2.f))
        .Append(Probe("B", 0.5f, &v, 5.f))
        .AppendCallback(Mark("X"))
        .OnComplete(Mark("S"));
    RunFrames(2);
    s.Kill(true);
    // The rest is played out in timeline order at one moment. B still reads its start and
    // completes, so its side effects are not skipped.
    EXPECT_EQ(events, "A>0.125 A<0.25 B>0.25 B<0.25 X@0.25 S@0.25");
    EXPECT_EQ(v, 5.f);
}

TEST_F(SequenceTest, RestartLoopsRewindAndCallBackEveryLoop)
{
    float v = 0.f;
    int childCalls = 0;
    int callbackEntries = 0;
    int sequenceCalls = 0;
    Sequence s = tweens.CreateSequence();
    s.Append(tweens.FromTo([&](float x) { v = x; }, 0.f, 1.f, 0.5f)
                 .SetEase(Ease::Linear)
                 .OnComplete([&] { ++childCalls; }))
        .AppendCallback([&] { ++callbackEntries; })
        .AppendInterval(0.5f)
        .SetLoops(2)
        .OnComplete([&] { ++sequenceCalls; });
    // A loop lasts 1 s, half tween and half interval, so this is exactly the end of the first one.
    RunFrames(8);
    EXPECT_EQ(childCalls, 1);
    EXPECT_EQ(v, 0.f) << "the second loop starts from the start values";
    RunFrames(2);
    // 0.25 s into a tween of 0.5 s, played again from its start value.
    EXPECT_FLOAT_EQ(v, 0.5f);
    RunFrames(6);
    EXPECT_EQ(childCalls, 2);
    EXPECT_EQ(callbackEntries, 2);
    // Completion belongs to the sequence as a whole, while the child's and the appended callback
    // ran once per loop.
    EXPECT_EQ(sequenceCalls, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, EndlessLoopsKeepGoing)
{
    int ticks = 0;
    Sequence s = tweens.CreateSequence();
    s.AppendInterval(0.5f).AppendCallback([&] { ++ticks; }).SetLoops(-1);
    RunFrames(8 * 30);
    // 240 frames of 0.125 s are 30 s, which is 60 loops of 0.5 s with the callback at the end of
    // each.
    EXPECT_EQ(ticks, 60);
    EXPECT_TRUE(s.IsActive());
}

// Two children one after the other on separate values, and on one shared value.
class YoyoSequence : public SequenceTest
{
  protected:
    // The timeline is 1 s, or 8 frames: the first value runs 0 to 1, the callback sits at 0.5 s,
    // then the second value runs from aBFrom to aBFrom + 1. The pointers must outlive the
    // sequence.
    Sequence Make(int aLoops, float* aA, float* aB, float aBFrom = 0.f)
    {
        Sequence s = tweens.CreateSequence();
        s.Append(tweens.FromTo([aA](float v) { *aA = v; }, 0.f, 1.f, 0.5f).SetEase(Ease::Linear))
            .AppendCallback([this] { ++middle; })
            .Append(
                tweens.FromTo([aB](float v) { *aB = v; }, aBFrom, aBFrom + 1.f, 0.5f).SetEase(Ease::Linear))
            .SetLoops(aLoops, LoopType::Yoyo)
            .OnStepComplete([this] { ++steps; });
        return s;
    }
    int middle = 0;
    int steps = 0;
};

TEST_F(YoyoSequence, EverySecondLoopPlaysTheTimelineBackwards)
{
    float a = -1.f, b = -1.f;
    Sequence s = Make(2, &a, &b);
    struct Step
    {
        int frames;
        float a, b;
        int middle, steps;
    } const steps[] = {
        {6, 1.f, 0.5f, 1, 0},  // 0.75 s: forwards, in the second child
        {4, 1.f, 0.5f, 1, 1},  // 1.25 s: backwards, at 0.75 s of the timeline
        {2, 1.f, 0.f, 1, 1},   // 1.5 s: at the callback's time, the second child back at its start
        {1, 0.75f, 0.f, 2, 1}, // once passed going back, the callback fires again
        {3, 0.f, 0.f, 2, 2},   // 2 s: an even yoyo ends where it began
    };
    for (const Step& step : steps)
    {
        RunFrames(step.frames);
        EXPECT_FLOAT_EQ(a, step.a) << now;
        EXPECT_FLOAT_EQ(b, step.b) << now;
        EXPECT_EQ(middle, step.middle) << now;
        // The local table hides the member of the same name, hence this->.
        EXPECT_EQ(this->steps, step.steps) << now;
    }
    EXPECT_FALSE(s.IsActive());
}

TEST_F(YoyoSequence, ChildrenSharingAValueHandItBackInOrder)
{
    float x = -1.f;
    Make(2, &x, &x, 1.f); // x: 0 -> 1, then 1 -> 2
    // Both children write x and meet at 1. On the way back the second must reach its start before
    // the first takes over, and a child whose turn is past must stop writing, or x would jump.
    const float expected[] = {0.25f, 0.5f, 0.75f, 1.f, 1.25f, 1.5f, 1.75f, 2.f,
                              1.75f, 1.5f, 1.25f, 1.f, 0.75f, 0.5f, 0.25f, 0.f};
    for (float e : expected)
    {
        RunFrames(1);
        EXPECT_FLOAT_EQ(x, e) << now;
    }
}

TEST_F(YoyoSequence, EndlessYoyoKeepsItsDirectionOverManyLoops)
{
    float a = 0.f, b = 0.f;
    Sequence s = Make(-1, &a, &b);
    RunFrames(8 * 200 + 2); // 200 whole loops (an even count), then a quarter of the next
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.f);
    RunFrames(8); // the next loop plays backwards: 0.75 s into the timeline
    EXPECT_EQ(a, 1.f);
    EXPECT_FLOAT_EQ(b, 0.5f);
    RunFrames(4); // 0.25 s into it
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_EQ(b, 0.f);
    // 1614 frames are 201.75 loops, and a loop counts when it ends.
    EXPECT_EQ(steps, 201);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(YoyoSequence, CompletingEndsWhereTheLastLoopEnds)
{
    for (int loops : {2, 3})
    {
        float a = 0.f, b = 0.f;
        Sequence s = Make(loops, &a, &b);
        RunFrames(10); // 1.25 s: in the second loop, going backwards
        s.Kill(true);
        // An even number of loops ends back at the start and an odd one at the far end, although
        // both are killed at the same point, moving backwards.
        const float end = loops % 2 == 0 ? 0.f : 1.f;
        EXPECT_EQ(a, end) << loops;
        EXPECT_EQ(b, end) << loops;
        tweens.Clear();
    }
}

TEST_F(SequenceTest, ChildWithEndlessLoopsPlaysOnce)
{
    Anvil::Test::LogCapture log;
    Sequence s = tweens.CreateSequence();
    s.Append(Probe("A", 0.25f).SetLoops(-1)).OnComplete(Mark("S"));
    // Reported while the sequence is being built, before a frame has run. An endless child would
    // leave the timeline without an end, so it counts as one loop.
    EXPECT_EQ(log.Count(Severity::Warning, "endless loops inside a sequence"), 1);
    RunFrames(4);
    EXPECT_EQ(events, "A>0.125 A<0.25 S@0.25");
}

TEST_F(SequenceTest, InvalidAdditionsAreRefusedAndReported)
{
    Anvil::Test::LogCapture log;
    Tween running = Probe("R", 5.f);
    // One update makes the tween a running one, and its 5 s keep it active through the checks.
    tweens.Update(kSequenceStep);
    Sequence s = tweens.CreateSequence();
    Sequence inner = tweens.CreateSequence();
    Tween free = Probe("F", 1.f);
    inner.Append(free);
    TweenManager other;
    Tween foreign = other.Wait(1.f);
    Tween over = tweens.Wait(1.f);
    over.Kill();

    s.Append(running);              // already running
    s.Append(free);                 // already in another sequence
    s.Append(s);                    // itself
    s.Append(foreign).Append(over); // other manager, killed
    s.Append(Tween{});              // empty
    inner.Append(tweens.Wait(0.5f));
    s.Append(inner);
    inner.Append(s); // s contains inner: would be a cycle
    // Seven refusals: running, free, s itself, foreign, over, the empty handle, and s into inner.
    // The additions to inner and of inner to s are valid.
    EXPECT_EQ(log.Count(Severity::Warning, "cannot add"), 7);
    // Just inner counts: 1 s from free plus the 0.5 s wait. Refused tweens take no room in the
    // timeline.
    EXPECT_EQ(s.Duration(), 1.5f);

    RunFrames(1);
    s.AppendInterval(1.f); // started: locked
    EXPECT_EQ(log.Count(Severity::Warning, "cannot change once it has started"), 1);
    EXPECT_EQ(s.Duration(), 1.5f);
}

TEST_F(SequenceTest, ChildTimingIsReadWhenTheSequenceStartsAndFixedAfter)
{
    Anvil::Test::LogCapture log;
    Tween a = Probe("A", 0.25f);
    Tween b = Probe("B", 0.25f);
    Sequence s = tweens.CreateSequence();
    s.Append(a).Append(b).OnComplete(Mark("S"));
    a.SetDelay(0.25f); // before the start: the layout picks it up
    RunFrames(1);
    // Too late: the layout is fixed by now, so B still starts at 0.5 and the call just warns.
    b.SetDelay(1.f);
    EXPECT_EQ(log.Count(Severity::Warning, "whose sequence has already started"), 1);
    RunFrames(6);
    EXPECT_EQ(events, "A>0.25 A<0.5 B>0.5 B<0.75 S@0.75");
}

TEST_F(SequenceTest, ChildKilledDirectlyLeavesTheTimelineAlone)
{
    Tween b = Probe("B", 0.5f);
    Sequence s = tweens.CreateSequence();
    s.Append(Probe("A", 0.25f)).Append(b).Append(Probe("C", 0.25f)).OnComplete(Mark("S"));
    RunFrames(3);
    b.Kill();
    RunFrames(6);
    // B was killed at 0.375 s and gives no completion, but its slot from 0.25 to 0.75 stays, so C
    // does not move up.
    EXPECT_EQ(events, "A>0.125 A<0.25 B>0.25 C>0.75 C<1 S@1");
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent)
{
    Sequence inner = tweens.CreateSequence();
    inner.Append(Probe("A", 0.25f)).Append(Probe("B", 0.25f)).OnComplete(Mark("I"));
    Sequence outer = tweens.CreateSequence();
    outer.Append(Probe("X", 0.5f)).Append(inner).AppendCallback(Mark("Z")).OnComplete(Mark("O"));
    EXPECT_EQ(outer.Duration(), 1.f);
    RunFrames(8);
    // At 1 s the events unwind from the inside out: the last inner child, the inner sequence, the
    // outer callback, then the outer sequence.
    EXPECT_EQ(events, "X>0.125 X<0.5 A>0.5 A<0.75 B>0.75 B<1 I@1 Z@1 O@1");
}

TEST_F(SequenceTest, CallbackKillingItsSequenceStopsTheRest)
{
    Sequence s = tweens.CreateSequence();
    s.AppendCallback(
         [&]
         {
             Note("K@");
             // Ends the sequence from inside its own update. The next callback is due at the same
             // time 0, so the rest must be checked again after each call.
             s.Kill();
         })
        .AppendCallback(Mark("never"))
        .Append(Probe("A", 0.25f))
        .OnComplete(Mark("S"));
    RunFrames(4);
    EXPECT_EQ(events, "K@0.125");
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(SequenceTest, CallbacksOnlySequenceCompletesOnItsFirstUpdate)
{
    Sequence s = tweens.CreateSequence();
    s.AppendCallback(Mark("a")).AppendCallback(Mark("b")).OnComplete(Mark("S"));
    EXPECT_EQ(s.Duration(), 0.f);
    // A timeline of length 0 still needs an update to run, so nothing fires while it is being
    // built.
    RunFrames(1);
    EXPECT_EQ(events, "a@0.125 b@0.125 S@0.125");
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, BoundChildDyingDoesNotStopTheSequence)
{
    Lifetime owner;
    float v = 0.f;
    Sequence s = tweens.CreateSequence();
    s.Append(Probe("A", 0.5f, &v).BindTo(owner.Watch())).Append(Probe("B", 0.25f)).OnComplete(Mark("S"));
    RunFrames(2);
    // The child ends as if killed: no completion is noted, and B keeps its place at 0.5 s.
    owner.End();
    RunFrames(4);
    EXPECT_EQ(events, "A>0.125 B>0.5 B<0.75 S@0.75");
    EXPECT_FLOAT_EQ(v, 0.5f) << "left where it was when its target died";
}

TEST_F(SequenceTest, CallbackMayStartNewTweensButNotExtendItsRunningSequence)
{
    Anvil::Test::LogCapture log;
    float v = 0.f;
    Sequence s = tweens.CreateSequence();
    s.AppendCallback(
        [&]
        {
            // The sequence counts as started while its first callback runs, so this is refused
            // with a warning and it still finishes in this frame.
            s.Append(tweens.Wait(1.f));
            tweens.FromTo([&](float x) { v = x; }, 0.f, 1.f, 0.25f).SetEase(Ease::Linear);
        });
    RunFrames(1);
    EXPECT_EQ(log.Count(Severity::Warning, "cannot change once it has started"), 1);
    EXPECT_FALSE(s.IsActive());
    RunFrames(1);
    // The new tween is not advanced by the update that created it: one frame of 0.125 s out of
    // 0.25 s gives 0.5, where two would give 1.
    EXPECT_FLOAT_EQ(v, 0.5f);
}
} // namespace
} // namespace Anvil
