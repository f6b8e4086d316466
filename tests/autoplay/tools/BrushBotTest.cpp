/*
 * Lets the autoplayer paint a practice board and checks the paint itself as well as the activity's
 * end. Play swaps the autoplayer in as input source and runs frames until the activity switches
 * off or time runs out. Painted texels are then counted on the live canvas and in the image file
 * saved from it. A separate test walks the bot's sweep path without playing and checks that each
 * point lies over the board.
 */
#include "autoplay/tools/BrushBot.h"

#include "autoplay/Autoplayer.h"
#include "platform/input/Input.h"
#include "shell/menu/Menu.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/paint/PaintToolsFixture.h"
#include "tools/capture/CaptureFiles.h"
#include "tools/capture/CaptureWriter.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Kiln;

namespace
{
// The practice paint board in play under the in-game screen, painted by the autoplayer.
class BrushBotTest : public Kiln::Test::PaintToolsFixture
{
  protected:
    // The board must be in play before the in-game screen is shown, and a failed start ends the
    // set-up here.
    void SetUp() override
    {
        PaintToolsFixture::SetUp();
        ASSERT_TRUE(StartBoard());
        MenuController<InGameController>()->Show();
    }
    // Plays until the activity is done or aSeconds have passed.
    void Play(AutoplayMode aMode, double aSeconds = 12.0)
    {
        // Input holds on to this local autoplayer, so the fixture's input has to be restored
        // before the function returns.
        Autoplayer bots(aMode);
        Anvil::Input::SetSource(&bots);
        for (int frame = 0; frame < static_cast<int>(aSeconds * 60) && activity->GetGameObject().ActiveSelf();
             ++frame)
            RunFrames(1);
        Anvil::Input::SetSource(&input);
    }
    // Texels of aImage that are clearly the brush's red, not the wood.
    static int PaintedTexels(const Anvil::Texture2D& aImage)
    {
        int count = 0;
        // Looking at every fourth texel in both directions visits one in sixteen, so a count of
        // 2000 stands for roughly 32000 painted texels.
        for (int y = 0; y < aImage.Height(); y += 4)
            for (int x = 0; x < aImage.Width(); x += 4)
            {
                const Anvil::Color c = aImage.GetPixel(x, y);
                count += c.r > 0.75f && c.g < 0.4f && c.b < 0.35f;
            }
        return count;
    }
};

TEST_F(BrushBotTest, TheBotPaintsTheBoardUntilTheButtonShowsThenPressesItAndTheCaptureShowsPaint)
{
    Anvil::Test::LogCapture log;
    // Taken before any play and expected to be 0, which proves that the wood is never mistaken for
    // paint and that the later count comes from the bot.
    const int before = PaintedTexels(*canvas->Image());
    Play(AutoplayMode::Perfect);
    EXPECT_FALSE(activity->GetGameObject().ActiveSelf()) << log.Dump();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(log.Count(Anvil::Severity::Info, "tap (brush)"), 1);
    EXPECT_EQ(before, 0);
    EXPECT_GT(PaintedTexels(*canvas->Image()), 2000) << "rows of paint across the board";

    // The painting activity's end saved the canvas; the file shows the paint.
    CaptureWriter::Flush();
    // The writer is flushed first because the file must be complete before it is read back.
    const auto saved = Anvil::Texture2D::LoadFromFile(CaptureFiles::PathOf("PracticeBoard", 0));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Width(), 1024);
    EXPECT_GT(PaintedTexels(*saved), 2000);
}

TEST_F(BrushBotTest, TheSloppyBotRunsOffThePieceAndStillFinishes)
{
    // Sixteen seconds give 960 frames instead of the default 720, leaving room for the time spent
    // off the piece.
    Play(AutoplayMode::Sloppy, 16.0);
    EXPECT_FALSE(activity->GetGameObject().ActiveSelf());
    EXPECT_EQ(ended, 1);
}

TEST_F(BrushBotTest, TheBotWaitsWhileTheTouchStickIsOff)
{
    stick->SetEnable(false);
    Play(AutoplayMode::Perfect, 2.0);
    // Compared exactly with 0, since the timer must not have moved at all during the 120 frames
    // without a stick.
    EXPECT_EQ(tool->Timer(), 0.f);
    stick->SetEnable(true);
    Play(AutoplayMode::Perfect);
    EXPECT_EQ(ended, 1);
}

TEST_F(BrushBotTest, TheSweepStaysOnTheBoardRowByRow)
{
    // RowSeconds times Rows is the time for one pass over the board. The loop covers two, so the
    // points after the last row are checked as well, in steps of 0.05 s.
    for (float t = 0.f; t < BrushBot::RowSeconds * BrushBot::Rows * 2; t += 0.05f)
    {
        const auto point = BrushBot::SweepPoint(*tool, t, false);
        ASSERT_TRUE(point) << t;
        EXPECT_TRUE(tool->IsInputActive());
        // The screen point is turned back into a ray through the main camera and tested against
        // the canvas, so the check depends on where the finger would land in the current view.
        const Anvil::Ray ray = Anvil::Camera::Main()->ScreenPointToRay({point->x, point->y, 1.f});
        Anvil::MeshHit hit;
        EXPECT_TRUE(canvas->Pick(ray, 20.f, hit)) << "at " << t << " s the sweep is over the board";
    }
}
} // namespace
