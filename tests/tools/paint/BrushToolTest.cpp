/*
 * Drives the brush tool with scripted presses on the practice board and watches its timer, its
 * painter and its continue button. A press switches the painter on, and held frames that hit the
 * board add to the timer. Once the timer reaches the threshold the button appears, and tapping it
 * ends the step, which the fixture counts in ended. SetUp starts a new board for each test, so the
 * timer begins at zero.
 */
#include "tools/paint/BrushTool.h"

#include "platform/paint/Painter.h"
#include "shell/save/SaveBox.h"
#include "tests/tools/paint/PaintToolsFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using Anvil::Vector3;

namespace
{
class BrushToolTest : public Test::PaintToolsFixture
{
  protected:
    void SetUp() override
    {
        PaintToolsFixture::SetUp();
        ASSERT_TRUE(StartBoard());
    }
};

TEST_F(BrushToolTest, BeforeThePlayerPaintsThePainterIsOffAndNoButtonShows)
{
    EXPECT_FALSE(PainterOn());
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(tool->brushModel->GetGameObject().ActiveSelf());
    EXPECT_EQ(tool->Timer(), 0.f);
    EXPECT_FALSE(tool->toolActive);
}

TEST_F(BrushToolTest, PaintingForFourNineOverSeveralPressesShowsNoButtonAndTheFrameReachingFiveShowsIt)
{
    // At 60 frames a second these holds are 120, 90 and 84 held frames, 294 in all, which makes
    // 4.9 s.
    for (float seconds : {2.f, 1.5f, 1.4f})
        Hold(OnBoard(0.f, 0.f), seconds);
    EXPECT_NEAR(tool->Timer(), 4.9f, 1e-3f) << "only the held frames count, not the press frames";
    EXPECT_FALSE(ButtonShown());
    EXPECT_FALSE(tool->ContinueAvailable());

    input.Script().Down(OnScreen(OnBoard(0.2f, 0.f))).Wait(20).Up();
    int shownAt = -1;
    // Frames are run one at a time so that the timer can be read on the very frame the button
    // appears. About six more held frames are needed from 4.9 s, well inside the 20 scripted.
    for (int frame = 0; frame < 22 && shownAt < 0; ++frame)
    {
        RunFrames(1);
        if (ButtonShown())
            shownAt = frame;
        else
            EXPECT_LT(tool->Timer(), tool->ContinueTreshold()) << "hidden only while under five seconds";
    }
    ASSERT_GE(shownAt, 0);
    EXPECT_GE(tool->Timer(), tool->ContinueTreshold());
    // One frame is the most the timer can overshoot on the frame that crosses the threshold; more
    // would mean the button came late.
    EXPECT_LT(tool->Timer(), tool->ContinueTreshold() + 1.f / 60.f + 1e-4f)
        << "shown on the frame that reached it";
    EXPECT_EQ(ended, 0) << "the button is offered, not pressed";
}

TEST_F(BrushToolTest, HoldingWhereTheRayHitsNothingDoesNotCount)
{
    const auto before = canvas->Image()->Pixels();
    // The top of the screen looks over the bench into empty space.
    input.Script().Down({kScreenWidth * 0.5f, kScreenHeight - 5.f}).Wait(400).Up();
    // The 400 held frames last about 6.7 s, long enough for the button to appear if empty space
    // counted.
    RunFrames(402);
    EXPECT_EQ(tool->Timer(), 0.f);
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(PainterOn()) << "the press still switched the painter on";
    EXPECT_EQ(canvas->Image()->Pixels(), before) << "nothing painted";
}

TEST_F(BrushToolTest, ReleasingStopsTheProgressAnimationAndPressingAgainRestartsIt)
{
    input.Script().Down(OnScreen(OnBoard(0.f, 0.f))).Wait(10).Up();
    RunFrames(3);
    EXPECT_TRUE(progress->isActivePlay);
    RunFrames(10);
    EXPECT_FALSE(progress->isActivePlay);
    // There is no release here, because the animation has to be seen while the pointer is still
    // down.
    input.Script().Down(OnScreen(OnBoard(0.f, 0.f))).Wait(5);
    RunFrames(2);
    EXPECT_TRUE(progress->isActivePlay);
}

TEST_F(BrushToolTest, TheBrushFollowsTheSurfaceAndThePainterPaintsWhereItGoes)
{
    const auto before = canvas->Image()->Pixels();
    // The pointer stays down at the end of the drag, so the brush is still shown when its place
    // and tilt are checked.
    input.Script().Down(OnScreen(OnBoard(-0.8f, 0.f))).MoveTo(OnScreen(OnBoard(0.8f, 0.f)), 30).Wait(2);
    RunFrames(34);
    ASSERT_TRUE(tool->brushModel->GetGameObject().ActiveSelf());
    const Anvil::Transform& brush = *tool->brushModel;
    Anvil::Test::ExpectNearVector(brush.GetPosition(), OnBoard(0.8f, 0.f), 0.02f);
    // Turning the local up axis by the brush's rotation gives the direction of the handle in the
    // world.
    const Vector3 handle = brush.GetRotation() * Vector3(0, 1, 0);
    EXPECT_GT(handle.y, 0.5f) << "the handle stands up off the board";
    EXPECT_LT(handle.z, 0.f) << "and leans back towards the camera";
    // This stays at the point of the press, on the left of the board, although the brush has since
    // moved to the right.
    Anvil::Test::ExpectNearVector(tool->InitialMousePos(), OnBoard(-0.8f, 0.f), 0.02f);
    EXPECT_NE(canvas->Image()->Pixels(), before);
    input.Script().Up();
    RunFrames(2);
    EXPECT_TRUE(PainterOn()) << "the painter stays on for the rest of the activity";
}

TEST_F(BrushToolTest, TheContinueButtonEndsThePaintingStepOnce)
{
    Hold(OnBoard(0.f, 0.f), 5.1f);
    ASSERT_TRUE(ButtonShown());
    const Anvil::Vector2 button = WidgetOnScreen(*tool->continueTrigger);
    // The second tap lands where the button was; it must find nothing to press, so the step ends
    // once.
    input.Script().Tap(button).Wait(2).Tap(button);
    RunFrames(6);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(ButtonShown()) << "the pressed button goes at once, before the stars screen";
    EXPECT_FALSE(activity->GetGameObject().ActiveSelf()) << "a one-step activity is over";
    EXPECT_EQ(SaveBoxLoader::Load().stars, 3) << "the painted board scores as perfect: three stars";
}

TEST_F(BrushToolTest, NothingCountsOrPaintsWhileTheTouchStickIsOff)
{
    stick->SetEnable(false);
    const auto before = canvas->Image()->Pixels();
    // Six seconds would be enough for the button if they counted. The later one-second hold then
    // reads 1 and not 7, so none of this time was stored up.
    Hold(OnBoard(0.f, 0.f), 6.f);
    EXPECT_EQ(tool->Timer(), 0.f);
    EXPECT_FALSE(PainterOn());
    EXPECT_EQ(canvas->Image()->Pixels(), before);
    stick->SetEnable(true);
    Hold(OnBoard(0.f, 0.f), 1.f);
    EXPECT_NEAR(tool->Timer(), 1.f, 1e-3f);
}
} // namespace
