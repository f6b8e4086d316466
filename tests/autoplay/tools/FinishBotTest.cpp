/*
 * Plays the finishing stage with the autoplayer and checks that it waits before its single press.
 * The save and the activity are prepared by hand, the game state is set to play, and then the bot
 * drives the input until the activity switches off. The number of frames that took is what proves
 * the wait.
 */
#include "autoplay/tools/FinishBot.h"

#include "autoplay/Autoplayer.h"
#include "gameplay/states/GameManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/input/Input.h"
#include "platform/scene/Transform.h"
#include "shell/menu/Menu.h"
#include "shell/save/SaveBox.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/ToolsFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;

namespace
{
class FinishBotTest : public Kiln::Test::ToolsFixture
{
};

TEST_F(FinishBotTest, TheBotLooksAtTheProductThenPressesFinishOnce)
{
    Anvil::GameObject* stage = StartFinishStage();
    ASSERT_TRUE(stage);
    MenuController<InGameController>()->Show();
    // Loading first and changing two fields keeps the rest of the save as it was. It is written
    // before the activity is activated and initialised, so both steps already find the order and
    // its stars.
    SaveBox box = SaveBoxLoader::Load();
    box.orderIndex = 0;
    box.totalStars = 6;
    SaveBoxLoader::Write(box);
    Anvil::GameObject& activityObject = stage->GetTransform().Find("Activity")->GetGameObject();
    activityObject.SetActive(true);
    auto* activity = activityObject.GetComponent<ActivityController>();
    activity->Initialize();
    RunFrames(1);
    stage->GetComponent<GameManager>()->SetGameState(GameManager::GameStates::GamePlay);

    Anvil::Test::LogCapture log;
    Autoplayer bots(AutoplayMode::Perfect);
    Anvil::Input::SetSource(&bots);
    int frame = 0;
    // At most 600 frames, or 10 seconds at 60 per second. The counter is declared outside the loop
    // because the wait is judged from it afterwards.
    for (; frame < 600 && activityObject.ActiveSelf(); ++frame)
        RunFrames(1);
    // Restores the fixture's input while the local autoplayer still exists.
    Anvil::Input::SetSource(&input);
    EXPECT_FALSE(activityObject.ActiveSelf()) << log.Dump();
    EXPECT_EQ(log.Count(Anvil::Severity::Info, "tap (finish)"), 1);
    // Look is in seconds, so it is multiplied by 60 to compare with frames. An early press would
    // close the activity sooner and leave the count too low.
    EXPECT_GE(frame, static_cast<int>(FinishBot::Look * 60)) << "it looks before it presses";
}
} // namespace
