/*
 * Checks how a level ends, lost in the hurting volume or won in the finish one, by running a
 * booted game frame by frame. The fixture writes a small level, boots it and keeps the player and
 * the game-over controller; the tests push the player's body through a volume and then read
 * health, popup, stick and views. The result screens come with a delay, so time is run between the
 * move and the check.
 */
#include "ui/gameover/GameOverController.h"
#include "ui/gameover/GameOverView.h"
#include "ui/gameover/LevelTriggers.h"
#include "ui/gameover/PlayerMovement.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UILabel.h"
#include "shell/save/SaveBox.h"
#include "tests/ui/GameFixture.h"
#include "ui/buttons/UIButtonTrigger.h"
#include "ui/debriefing/DebriefingView.h"
#include "ui/healthbars/HealthBarItem.h"
#include "ui/healthbars/HealthBarView.h"
#include "ui/ingame/InGameView.h"
#include "ui/ingame/LevelProgress.h"
#include "ui/lobby/LobbyView.h"
#include "ui/popups/PopupNotifyView.h"
#include "ui/touchstick/TouchStickView.h"

#include <gtest/gtest.h>

using namespace Kiln;
using namespace Anvil;

namespace
{
class GameOverTest : public Kiln::Test::GameFixture
{
  protected:
    void SetUp() override
    {
        // The level has to be written before Boot, because the player is looked up in the running
        // scene right after it. The text opens with a comma since it continues a list of objects.
        GameFixture::SetUp();
        // A player on the floor of the first level, 10 units from its goal, and the two volumes.
        WriteGameLevel("Level0", R"(,
            {"name": "Goal", "transform": {"position": [0, 0, 10]}},
            {"name": "Player", "transform": {"position": [0, 0.5, 0]}, "components": [
                {"type": "SphereCollider", "radius": 0.4}, {"type": "Rigidbody", "useGravity": false},
                {"type": "PlayerMovement", "target": {"ref": "Stage/Goal"}}]},
            {"name": "Saws", "transform": {"position": [0, 0.5, 3]}, "components": [
                {"type": "BoxCollider", "isTrigger": true, "size": [4, 1, 1]}, {"type": "GameOverTrigger"}]},
            {"name": "Finish", "transform": {"position": [0, 0.5, 10]}, "components": [
                {"type": "BoxCollider", "isTrigger": true, "size": [4, 1, 1]}, {"type": "LevelCompleteTrigger"}]})");
        Boot();
        player = SceneManager::FindObjectOfType<PlayerMovement>();
        ASSERT_NE(player, nullptr);
        gameOver = &Screen<GameOverController>();
    }
    // Moves the player into aVolume and out again.
    void Enter(const char* aVolume)
    {
        const Vector3 at = SceneManager::Find(aVolume)->GetTransform().GetPosition();
        Body()->MovePosition(at);
        RunFrames(2);
        // The step back must clear the box, or the next Enter would find the player already inside
        // and make no new entry. For Saws the player ends at z = 1 with its sphere reaching 1.4,
        // while the box starts at 2.5.
        Body()->MovePosition(at + Vector3(0, 0, -2));
        RunFrames(2);
    }
    Rigidbody* Body() { return player->GetGameObject().GetComponent<Rigidbody>(); }
    // A null view counts as not shown, so a screen can be asked about before it has a view.
    bool Shown(Component* aView) { return aView && aView->GetGameObject().ActiveSelf(); }

    PlayerMovement* player = nullptr;
    GameOverController* gameOver = nullptr;
};

TEST_F(GameOverTest, EachEntryCostsAQuarterAndTheFourthLoses)
{
    // Health goes 75, 50, 25 over these three entries.
    for (int entry = 1; entry <= 3; ++entry)
    {
        Enter("Saws");
        EXPECT_FLOAT_EQ(player->Health(), 100.f - 25.f * entry);
        // 1.5 seconds is longer than the delay of the losing screen checked below, so a loss
        // started by mistake would be visible here.
        RunFor(1.5);
        EXPECT_FALSE(Shown(gameOver->View())) << entry;
    }
    Enter("Saws");
    EXPECT_FLOAT_EQ(player->Health(), 0.f);
    EXPECT_TRUE(Shown(Screen<PopupNotifyController>().View()));
    EXPECT_EQ(Screen<PopupNotifyController>().View()->description->GetText(), "Oops!");
    EXPECT_EQ(Screen<PopupNotifyController>().View()->multiplier->GetText(), "");
    // Steering is cut at once, while the game-over screen still waits.
    EXPECT_FALSE(Screen<TouchStickController>().IsEnabled());
    // The two waits bracket the delay: the screen is still hidden after 1.0 second and up by 1.4,
    // counted from the end of Enter.
    RunFor(1.0);
    EXPECT_FALSE(Shown(gameOver->View()));
    RunFor(0.4);
    EXPECT_TRUE(Shown(gameOver->View()));
}

TEST_F(GameOverTest, AHealthJustAboveZeroSurvivesAndExactlyZeroEnds)
{
    struct Case
    {
        float before;
        bool ends;
    };
    // 25.5 - 25 leaves 0.5 and the level goes on; 25 - 25 is exactly 0 and ends it. The surviving
    // case has to run first, because the losing one leaves the screen shown.
    for (const Case& c : {Case{25.5f, false}, Case{25.f, true}})
    {
        player->SetHealth(c.before);
        Enter("Saws");
        RunFor(1.5);
        EXPECT_EQ(Shown(gameOver->View()), c.ends) << c.before;
    }
}

TEST_F(GameOverTest, OnlyThePlayerIsHurt)
{
    // The crate has a collider and a moving body like the player but no PlayerMovement, and it
    // sits in the centre of Saws. The two seconds outlast the delay of a loss.
    GameObject& crate = GameObject::Create("Crate", Manager()->GetGameObject().GetScene());
    crate.AddComponent<SphereCollider>().SetRadius(0.3f);
    auto& body = crate.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.MovePosition({0, 0.5f, 3});
    RunFor(2.0);
    EXPECT_FLOAT_EQ(player->Health(), 100.f);
    EXPECT_FALSE(Shown(gameOver->View()));
}

TEST_F(GameOverTest, TheGoalShowsTheDebriefingAfterAQuarterSecondEveryTime)
{
    Screen<InGameController>().Show();
    Screen<InGameController>().ShowRestartButton(true).ShowProgressBar(true);
    RunFor(0.3);
    Enter("Finish");
    // Reaching the goal drops the restart listener before the debriefing appears, so a restart
    // cannot be started from the button in between.
    EXPECT_FALSE(Screen<InGameController>().IsRestartSubscribed());
    RunFor(0.5);
    DebriefingView* debriefing = Screen<DebriefingController>().View();
    EXPECT_TRUE(Shown(debriefing));
    Screen<DebriefingController>().Hide();
    RunFor(1.0);
    EXPECT_FALSE(Shown(debriefing));
    // The volume has to work again after the debriefing was closed, so it is not a one-time
    // trigger.
    Enter("Finish");
    RunFor(0.5);
    EXPECT_TRUE(Shown(debriefing));
}

TEST_F(GameOverTest, TheCaptionShowsTheSavedLevelNumberAndRestartKeepsTheRecord)
{
    // The record is loaded and changed instead of built anew, so its other fields stay as they
    // were for the comparison at the end.
    SaveBox box = SaveBoxLoader::Load();
    box.displayLevelIndex = 12;
    box.cashBalance = 5;
    SaveBoxLoader::Write(box);
    gameOver->Show();
    gameOver->Show(); // one listener only
    EXPECT_EQ(gameOver->View()->lblLevel->GetText(), "level 12");
    RunFor(1.2);
    int reloads = 0;
    Levels().EventFinishLoading.Subscribe([&] { ++reloads; });
    // The first click removes the listener, so the second finds none. Together with the double
    // Show above, a single reload shows that listeners neither pile up nor outlive their click.
    gameOver->View()->btnRestart->OnClick();
    gameOver->View()->btnRestart->OnClick(); // after the first, nothing
    EXPECT_FALSE(gameOver->HasRestartListener());
    RunFor(0.3);
    EXPECT_FALSE(gameOver->View()->btnRestart->Active());
    RunFor(3.0);
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(Shown(gameOver->View()));
    EXPECT_TRUE(Shown(Screen<LobbyController>().View()));
    EXPECT_EQ(SaveBoxLoader::Load(), box);
}

TEST_F(GameOverTest, ThePlayerSteersWithTheStickAndDrivesTheProgressAndItsHealthBar)
{
    // The stick's up axis becomes forward along z, scaled by the speed.
    EXPECT_EQ(PlayerMovement::StickVelocity({0, 1}, Math::Identity(), 2.f), Vector3(0, 0, 2));
    // A camera pitched down and turned right: stick up goes along the ground, to the camera's right-forward.
    const Vector3 v = PlayerMovement::StickVelocity({0, 1}, Math::Euler(40, 90, 0), 2.8f);
    // The turn of 90 degrees carries forward from z to x. The pitch of 40 degrees must not shorten
    // the vector or give it height, so the full 2.8 stays on x.
    EXPECT_NEAR(v.x, 2.8f, 1e-4f);
    EXPECT_NEAR(v.y, 0.f, 1e-4f);
    EXPECT_NEAR(v.z, 0.f, 1e-4f);

    EXPECT_GE(player->HealthBarIndex(), 0);
    EXPECT_TRUE(Shown(Screen<HealthBarController>().View())); // the player shows the layer
    // Halfway along the 10 units to the goal gives a progress of 0.5.
    Body()->MovePosition({0, 0.5f, 5});
    RunFor(0.2);
    EXPECT_NEAR(player->Progress(), 0.5f, 0.01f);
    Screen<InGameController>().Show();
    Screen<InGameController>().ShowProgressBar(true);
    RunFor(2.0);
    EXPECT_NEAR(Screen<InGameController>().View()->levelProgress->DisplayProgress(), 0.5f, 0.02f);
    HealthBarItem* bar = Screen<HealthBarController>().View()->Bar(player->HealthBarIndex());
    ASSERT_NE(bar, nullptr);
    // The bar takes a share of 100 health, so 40 becomes 0.4.
    player->SetHealth(40.f);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(bar->Value(), 0.4f);
    // The index is read before the player is destroyed, since the player must not be used
    // afterwards. The same index coming back from the next request proves that the slot was freed.
    const int index = player->HealthBarIndex();
    Object::Destroy(&player->GetGameObject());
    RunFrames(1);
    EXPECT_FALSE(bar->Active()); // released with the player
    EXPECT_EQ(Screen<HealthBarController>().RequestBar(HealthBarKind::Enemy), index);
}
} // namespace
