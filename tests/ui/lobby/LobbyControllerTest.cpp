/*
 * Checks the lobby: what it shows from the save, how its bars slide, and how the first touch leads
 * into the level. A test boots the game, which ends on the lobby, writes a save and usually shows
 * the lobby again so that it reads the new record. A tap then sets the game state, brings up the
 * in-game screen and sends the lobby away. The waits of 0.6 seconds let a slide finish before the
 * next tap or check.
 */
#include "ui/lobby/LobbyController.h"
#include "ui/lobby/LobbyView.h"

#include "platform/app/AppEvents.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/UILabel.h"
#include "shell/save/SaveBox.h"
#include "tests/ui/GameFixture.h"
#include "ui/ingame/ButtonsBar.h"
#include "ui/ingame/InGameView.h"
#include "ui/ingame/LevelProgress.h"
#include "ui/touchstick/TouchStickView.h"

#include <gtest/gtest.h>

using namespace Kiln;
using namespace Anvil;

namespace
{
class LobbyTest : public Kiln::Test::GameFixture
{
  protected:
    void Save(int aCash, int aOrderIndex)
    {
        // Loads the record first, so fields other than these two keep their saved values.
        SaveBox box = SaveBoxLoader::Load();
        box.cashBalance = aCash;
        box.orderIndex = aOrderIndex;
        SaveBoxLoader::Write(box);
    }
    LobbyView& View() { return *Screen<LobbyController>().View(); }
};

TEST_F(LobbyTest, ShowsTheSavedMoneyAsAPlainNumberAndSlidesItsBarsIn)
{
    Boot();
    // The save comes after Boot and before Show, because Show is what puts the money on the label.
    Save(1234567, -1);
    Screen<LobbyController>().Show();
    EXPECT_EQ(View().moneyValue->GetText(), "1234567");
    EXPECT_EQ(View().CurrentMoney(), 1234567);
    EXPECT_TRUE(View().GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(View().Alpha(), 0.f);
    const float hidden = View().top->GetTransform().GetLocalPosition().y;
    RunFor(0.6);
    EXPECT_FLOAT_EQ(View().Alpha(), 1.f);
    const float shown = View().top->GetTransform().GetLocalPosition().y;
    const float h = View().Widget()->Height(), ht = View().top->Height();
    // Hidden, the bar sits just above the screen; shown, it stands 10 units past the top edge.
    // With h = 1792 and ht = 100 the centres are 946 and 856.
    EXPECT_NEAR(hidden, h / 2 + ht / 2, 1e-3f);
    EXPECT_NEAR(shown, h / 2 - ht / 2 + 10, 1e-3f);
    const float hb = View().bottom->Height();
    // The bottom bar mirrors this but reaches 20 units past its edge.
    EXPECT_NEAR(View().bottom->GetTransform().GetLocalPosition().y, -h / 2 + hb / 2 - 20, 1e-3f);
    EXPECT_TRUE(Screen<TouchStickController>().IsEnabled());
}

TEST_F(LobbyTest, TheFirstTouchStartsTheLevelInTheStateTheSavedOrderAsksFor)
{
    struct Case
    {
        int orderIndex;
        GameManager::GameStates state;
    };
    // A saved index of -1 means that an order comes first; 0 and above go straight to the stage.
    for (const Case& c : {Case{-1, GameManager::GameStates::Order}, Case{0, GameManager::GameStates::Stage},
                          Case{2, GameManager::GameStates::Stage}})
    {
        SCOPED_TRACE(c.orderIndex);
        // The game is booted in the first round and reused in the later ones.
        if (!Loom::LoomEngine::Get<Menu>()) Boot();
        Save(0, c.orderIndex);
        Screen<LobbyController>().Show();
        RunFor(0.6);
        TapScreen();
        RunFrames(3);
        ASSERT_NE(Manager(), nullptr);
        EXPECT_EQ(Manager()->GameState(), c.state);
        InGameView& ingame = *Screen<InGameController>().View();
        EXPECT_TRUE(ingame.GetGameObject().ActiveSelf());
        EXPECT_TRUE(ingame.buttonsBar->GetGameObject().ActiveSelf());
        EXPECT_TRUE(ingame.levelProgress->GetGameObject().ActiveSelf());
        EXPECT_TRUE(Screen<InGameController>().IsRestartSubscribed());
        RunFor(0.6);
        EXPECT_FALSE(View().GetGameObject().ActiveSelf());
        // The stick stays on for the player with its sprites hidden.
        EXPECT_TRUE(Screen<TouchStickController>().IsEnabled());
        EXPECT_FLOAT_EQ(Screen<TouchStickController>().View()->sprStick->Alpha(), 0.f);
        // Puts the in-game widgets away again. Otherwise the next round's checks would pass on
        // what this round left behind.
        Screen<InGameController>().ShowRestartButton(false).ShowProgressBar(false);
        RunFor(0.5);
    }
}

TEST_F(LobbyTest, ASecondTouchDuringTheSlideOutDoesNotStartAgain)
{
    Boot();
    Save(0, -1);
    Screen<LobbyController>().Show();
    RunFor(0.6);
    int changes = 0;
    // Subscribed after the lobby is up, so state changes made by Boot are not counted.
    GameManager::OnGameStateChange().Subscribe([&](GameManager::GameStates) { ++changes; });
    TapScreen();
    RunFrames(3);
    // Three frames after the first tap the lobby is still sliding out, which is when a second
    // touch could start the level again.
    TapScreen();
    RunFrames(3);
    EXPECT_EQ(changes, 1);
}
TEST_F(LobbyTest, TheBackKeyQuitsOnlyWhileTheLobbyIsShown)
{
    Boot(); // ends on the lobby
    Save(0, -1);
    RunFor(0.6);
    TapScreen(); // the level starts: the lobby slides away
    RunFrames(3);
    input.Script().Key(KeyCode::Back);
    RunFrames(3);
    EXPECT_FALSE(AppEvents::QuitRequested()) << "in play the back key is the screens' back key";

    // The same key has to quit once the lobby is back, so its handling follows the lobby being
    // shown and is not used up by the first start.
    Screen<LobbyController>().Show();
    RunFor(0.6);
    input.Script().Key(KeyCode::Back);
    RunFrames(3);
    EXPECT_TRUE(AppEvents::QuitRequested());
}
} // namespace
