/*
 * Lets the autoplayer play an assembly activity from start to finish and judges it by what it
 * leaves behind. The autoplayer takes the place of the input source, so its taps reach the tool as
 * a player's would, one frame at a time. The results are read from the count of ended tool
 * actions, the taps in the log, the saved stars and the situations seen on the way.
 */
#include "autoplay/tools/AssemblyBot.h"

#include "autoplay/Autoplayer.h"
#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/states/GameManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/data/Resources.h"
#include "platform/input/Input.h"
#include "platform/scene/Transform.h"
#include "shell/menu/Menu.h"
#include "shell/save/SaveBox.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/assembly/AssemblyTool.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

using namespace Kiln;

namespace
{
// The practice crate lid in play under the in-game screen, played by the autoplayer.
class AssemblyBotTest : public Kiln::Test::ToolsFixture
{
  protected:
    // The piece has to be started before its activity can be looked up, and the subscription comes
    // before any play so that no ended action is missed.
    void SetUp() override
    {
        ToolsFixture::SetUp();
        Anvil::GameObject* piece = StartPractice();
        ASSERT_TRUE(piece);
        MenuController<InGameController>()->Show();
        activity = piece->GetComponentInChildren<ActivityController>();
        activity->activeTool->OnToolActionEnded.Subscribe([this] { ++ended; });
    }
    // Plays until the activity is done or aSeconds have passed.
    void Play(AutoplayMode aMode, double aSeconds = 10.0)
    {
        // The autoplayer is local to this call while the input source is global, so the fixture's
        // own input has to be put back before returning.
        Autoplayer bots(aMode);
        Anvil::Input::SetSource(&bots);
        // Seconds become frames at 60 per second, so the default of 10 allows 600. The activity
        // switching its object off is the sign that it is done and ends the loop early.
        for (int frame = 0; frame < static_cast<int>(aSeconds * 60) && activity->GetGameObject().ActiveSelf();
             ++frame)
        {
            RunFrames(1);
            situations.push_back(bots.Current());
        }
        Anvil::Input::SetSource(&input);
    }

    ActivityController* activity = nullptr;
    std::vector<Situation> situations;
    int ended = 0;
};

TEST_F(AssemblyBotTest, ThePerfectBotFitsEveryPartWithOneTapEach)
{
    Anvil::Test::LogCapture log;
    Play(AutoplayMode::Perfect);
    EXPECT_FALSE(activity->GetGameObject().ActiveSelf()) << log.Dump();
    EXPECT_EQ(ended, 3);
    // Three parts with three taps means that none was wasted, which the count of ended actions
    // alone would not show.
    EXPECT_EQ(log.Count(Anvil::Severity::Info, "tap (assembly)"), 3);
    EXPECT_EQ(SaveBoxLoader::Load().stepStars, 3) << "every step perfect";
    EXPECT_NE(std::find(situations.begin(), situations.end(), Situation::Working), situations.end());
}

TEST_F(AssemblyBotTest, TheSloppyBotMissesOnceAndStillFinishes)
{
    Anvil::Test::LogCapture log;
    Play(AutoplayMode::Sloppy);
    EXPECT_FALSE(activity->GetGameObject().ActiveSelf()) << log.Dump();
    EXPECT_EQ(ended, 3);
    // One tap more than the three parts: the miss costs a tap but ends no action.
    EXPECT_EQ(log.Count(Anvil::Severity::Info, "tap (assembly)"), 4);
}

TEST_F(AssemblyBotTest, TheBotWaitsWhileTheTouchStickIsOff)
{
    stick->SetEnable(false);
    // Two seconds, or 120 frames, pass without a single ended action. The second Play uses a new
    // autoplayer on the same untouched activity, so finishing it shows that the stick was what
    // held the bot back.
    Play(AutoplayMode::Perfect, 2.0);
    EXPECT_EQ(ended, 0);
    stick->SetEnable(true);
    Play(AutoplayMode::Perfect);
    EXPECT_EQ(ended, 3);
}
} // namespace
