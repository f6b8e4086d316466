/*
 * Checks on which frame each scripted step reaches the InputState. A script call queues events on
 * the ScriptedInput and moves the script's own frame position along, and nothing reaches the state
 * until a poll gets to that frame. FrameDriver does the polling, and Run returns copies, so a test
 * can look back at any frame.
 */
#include "platform/input/ScriptedInput.h"
#include "tests/platform/input/InputTestSupport.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
using Test::FrameDriver;

TEST(ScriptedInput, DragTakesOneFramePerStep)
{
    ScriptedInput input;
    FrameDriver run{input};
    run.Step(); // frame 0: nothing scripted yet
    // Frame 0 is already polled, so the script starts on frame 1. Down, three moves and Up take
    // one frame each, which leaves the position at 6. Each move covers a third of the way, (10,
    // 20).
    const InputScript s = input.Script().Down({0, 0}).MoveTo({30, 60}, 3).Up();
    EXPECT_EQ(s.Frame(), 1 + 5);

    // Index 0 is frame 1 here, so the release on frame 5 is found at index 4.
    const auto frames = run.Run(6); // frames 1..6
    EXPECT_TRUE(frames[0].GetMouseButtonDown(0));
    EXPECT_EQ(frames[0].MousePosition(), Vector2(0, 0));
    EXPECT_EQ(frames[1].MousePosition(), Vector2(10, 20));
    EXPECT_EQ(frames[2].MousePosition(), Vector2(20, 40));
    EXPECT_EQ(frames[3].MousePosition(), Vector2(30, 60));
    EXPECT_EQ(frames[3].MouseDelta(), Vector2(10, 20));
    for (int f = 1; f <= 3; ++f)
        EXPECT_TRUE(frames[f].GetMouseButton(0)) << f;
    EXPECT_TRUE(frames[4].GetMouseButtonUp(0));
    EXPECT_EQ(frames[4].MousePosition(), Vector2(30, 60));
    EXPECT_FALSE(frames[5].GetMouseButton(0));
    EXPECT_TRUE(input.Idle());
}

TEST(ScriptedInput, ScriptBeforeTheFirstPollStartsOnTheFirstPolledFrame)
{
    ScriptedInput input;
    input.Script().Wait(2).Key(KeyCode::Space);
    FrameDriver run{input};
    run.frame = 500; // the frame counter need not start at zero
    // Polls frames 500 to 504. After two frames of waiting, Space goes down on 502 and up on 503,
    // and the next frame is 505.
    const auto frames = run.Run(5);
    EXPECT_FALSE(frames[1].GetKey(KeyCode::Space));
    EXPECT_TRUE(frames[2].GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(frames[3].GetKeyUp(KeyCode::Space));
    EXPECT_EQ(input.NextFrame(), 505);
}

TEST(ScriptedInput, TwoFingersSideBySide)
{
    ScriptedInput input;
    // Finger 0 is down on frame 0, moves on 1 and 2, and lifts on 3. Finger 1 is down on frame 1,
    // rests on 2, and also lifts on 3.
    input.Script().Finger(0).Down({100, 100}).MoveTo({100, 200}, 2).Up();
    input.Script().Wait(1).Finger(1).Down({300, 100}).Wait(1).Up();
    FrameDriver run{input};
    const auto frames = run.Run(5);

    ASSERT_EQ(frames[1].TouchCount(), 2);
    EXPECT_EQ(frames[1].GetTouch(0).fingerId, 0);
    EXPECT_EQ(frames[1].GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(frames[1].GetTouch(1).fingerId, 1);
    EXPECT_EQ(frames[1].GetTouch(1).phase, TouchPhase::Began);
    EXPECT_EQ(frames[2].FindTouch(1)->phase, TouchPhase::Stationary);
    EXPECT_EQ(frames[3].FindTouch(0)->phase, TouchPhase::Ended);
    EXPECT_EQ(frames[3].FindTouch(1)->phase, TouchPhase::Ended);
    // Finger 0 came first, so it was the pointer.
    EXPECT_EQ(frames[2].MousePosition(), Vector2(100, 200));
    EXPECT_TRUE(frames[3].GetMouseButtonUp(0));
    // An ended touch stays listed for the frame that reports its end and is gone on the next.
    EXPECT_EQ(frames[4].TouchCount(), 0);
}

TEST(ScriptedInput, AbsoluteFramesAndLateEvents)
{
    ScriptedInput input;
    // At takes an absolute frame, unlike Script, which starts at the next one to be polled.
    input.At(3).Tap({5, 5});
    FrameDriver run{input};
    auto frames = run.Run(5);
    EXPECT_TRUE(frames[3].GetMouseButtonDown(0));
    EXPECT_TRUE(frames[4].GetMouseButtonUp(0));

    // A frame that already went by is not lost: it lands on the next poll.
    input.Queue(1, InputEvent::KeyDown(KeyCode::Escape));
    EXPECT_TRUE(run.Step().GetKeyDown(KeyCode::Escape));
}

TEST(ScriptedInput, FingerNotDownOnlyAimsAndCancelEndsTheTouch)
{
    ScriptedInput input;
    // The two aiming steps use up frames 0 and 1 without creating a touch, so Down falls on frame
    // 2 and Cancel on frame 3.
    input.Script().Finger(2).MoveTo({40, 40}, 2).Down({50, 50}).Cancel();
    FrameDriver run{input};
    const auto frames = run.Run(4);
    EXPECT_EQ(frames[1].TouchCount(), 0);
    ASSERT_EQ(frames[2].TouchCount(), 1);
    EXPECT_EQ(frames[2].GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(frames[3].GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(frames[3].GetMouseButtonUp(0));
}

TEST(ScriptedInput, ClearDropsWhatIsQueued)
{
    ScriptedInput input;
    input.Script().Tap({1, 1}).Resize(100, 100);
    // A tap is two events, press and release, and the resize is the third.
    EXPECT_EQ(input.PendingCount(), 3u);
    input.Clear();
    FrameDriver run{input};
    const auto frames = run.Run(3);
    for (const auto& f : frames)
        EXPECT_FALSE(f.GetMouseButton(0));
    // The dropped resize would have made the width 100.
    EXPECT_EQ(frames[2].ScreenWidth(), InputState::DefaultScreenWidth);
}
} // namespace
} // namespace Anvil
