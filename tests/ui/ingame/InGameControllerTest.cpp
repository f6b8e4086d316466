/*
 * Checks the in-game screen through its controller: the cash bar, level progress, tutorial hints
 * and the restart button. The fixture boots the game and shows the screen, and the tests call the
 * controller and read the widgets of its view. Most values have two setters, one that applies at
 * once and one that animates towards a target, so the tests set a start with the first and run
 * time after the second. Restart also reaches the level loader, the save and the lobby.
 */
#include "ui/ingame/InGameController.h"

#include "platform/scene/Transform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "shell/save/SaveBox.h"
#include "tests/ui/GameFixture.h"
#include "ui/buttons/UIButtonTrigger.h"
#include "ui/ingame/ButtonsBar.h"
#include "ui/ingame/CashBar.h"
#include "ui/ingame/InGameView.h"
#include "ui/ingame/LevelProgress.h"
#include "ui/lobby/LobbyView.h"

#include <gtest/gtest.h>

using namespace Kiln;
using namespace Anvil;

namespace
{
class InGameTest : public Kiln::Test::GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        // The view is taken from the controller after Boot, and the tests use it without further
        // checks, hence the assert.
        Boot();
        ingame = &Screen<InGameController>();
        view = ingame->View();
        ASSERT_NE(view, nullptr);
        ingame->Show();
    }
    CashBar& Cash() { return *view->cashBar; }
    LevelProgress& Progress() { return *view->levelProgress; }

    InGameController* ingame = nullptr;
    InGameView* view = nullptr;
};

TEST_F(InGameTest, TheCashBarCountsToANewTargetAndIgnoresTinyChanges)
{
    // SetCashValue puts the number up at once and so gives the count below a known start.
    ingame->SetCashValue(100).ShowCashBar(true);
    EXPECT_EQ(Cash().label->GetText(), "100");
    ingame->SetCash(100.000001f);
    EXPECT_FALSE(Cash().IsAnimating());
    ingame->SetCash(350.f);
    // The controller reports the target straight away; only the label lags behind and counts.
    EXPECT_FLOAT_EQ(ingame->Cash(), 350.f);
    RunFrames(2);
    const float partway = Cash().DisplayValue();
    EXPECT_GT(partway, 100.f);
    EXPECT_LT(partway, 350.f);
    RunFor(3.0);
    EXPECT_FALSE(Cash().IsAnimating());
    EXPECT_EQ(Cash().label->GetText(), "350");
}

TEST_F(InGameTest, WithoutACountSpeedTheLabelStaysUntilSetValue)
{
    // With a speed of 0 the count makes no headway, so the label keeps 40 until a value is set
    // directly.
    Cash().animateSpeed = 0.f;
    ingame->SetCashValue(40).ShowCashBar(true);
    ingame->SetCash(90.f);
    RunFor(1.0);
    EXPECT_EQ(Cash().label->GetText(), "40");
    ingame->SetCashValue(90);
    EXPECT_EQ(Cash().label->GetText(), "90");
}

TEST_F(InGameTest, WidgetsSlideInAndOutAndDeactivate)
{
    ingame->ShowProgressBar(true);
    ASSERT_TRUE(Progress().GetGameObject().ActiveSelf());
    // The hidden place is 60 units above the resting one. The widget starts there, transparent,
    // and returns there before it is switched off.
    EXPECT_EQ(Progress().container->GetTransform().GetLocalPosition(), Vector3(0, 60, 0));
    EXPECT_FLOAT_EQ(Progress().container->Alpha(), 0.f);
    RunFor(0.3);
    EXPECT_EQ(Progress().container->GetTransform().GetLocalPosition(), Vector3(0, 0, 0));
    EXPECT_FLOAT_EQ(Progress().container->Alpha(), 1.f);
    ingame->ShowProgressBar(false);
    RunFor(0.3);
    EXPECT_FALSE(Progress().GetGameObject().ActiveSelf());
    EXPECT_EQ(Progress().container->GetTransform().GetLocalPosition(), Vector3(0, 60, 0));
}

TEST_F(InGameTest, ProgressMapsOntoTheFillAndTheRoller)
{
    ingame->ShowProgressBar(true);
    struct Case
    {
        float progress, fill, roller;
    };
    // The fill is 0.125 + 0.75 * progress and the roller's x is -198 + 396 * progress. A progress
    // of 0.25 gives 0.3125 and -99.
    for (const Case& c : {Case{0.f, 0.125f, -198.f}, Case{1.f, 0.875f, 198.f}, Case{0.5f, 0.5f, 0.f},
                          Case{0.25f, 0.3125f, -99.f}})
    {
        ingame->SetLevelProgress(c.progress);
        EXPECT_NEAR(Progress().fill->FillAmount(), c.fill, 1e-5f) << c.progress;
        EXPECT_NEAR(Progress().roller->GetTransform().GetLocalPosition().x, c.roller, 1e-3f) << c.progress;
    }
    // The loop left the progress at 0.25, so a value still below 0.5 after one frame shows a glide
    // and not a jump.
    ingame->SetProgress(1.f); // glides
    RunFrames(1);
    EXPECT_LT(Progress().DisplayProgress(), 0.5f);
    RunFor(2.0);
    EXPECT_FLOAT_EQ(Progress().DisplayProgress(), 1.f);
    EXPECT_FLOAT_EQ(ingame->LevelProgress(), 1.f);
    ingame->SetCurrentLevel(7);
    ingame->SetNextLevel(8);
    EXPECT_EQ(Progress().currentLevel->GetText(), "7");
    EXPECT_EQ(Progress().nextLevel->GetText(), "8");
}

TEST_F(InGameTest, TutorialHintsReplaceEachOtherAndANegativeIndexClears)
{
    ingame->ShowTutorial(0);
    // A frame is run before the children are counted, so that a replaced hint has left the holder.
    RunFrames(1);
    ASSERT_EQ(view->tutHolder->GetChildCount(), 1);
    EXPECT_EQ(view->tutHolder->GetChild(0)->GetGameObject().GetName(), "TutorialTap(Clone)");
    ingame->ShowTutorial(1);
    RunFrames(1);
    ASSERT_EQ(view->tutHolder->GetChildCount(), 1);
    EXPECT_EQ(view->tutHolder->GetChild(0)->GetGameObject().GetName(), "TutorialDrag(Clone)");
    ingame->ShowTutorial(-1);
    RunFrames(1);
    EXPECT_EQ(view->tutHolder->GetChildCount(), 0);
    // The second call comes before any frame has run and must still take away the hint made by the
    // first.
    ingame->ShowTutorial(0).ShowTutorial(1); // twice in one frame: one hint stays
    RunFrames(1);
    EXPECT_EQ(view->tutHolder->GetChildCount(), 1);
    ingame->HideTutorial();
    RunFrames(1);
    EXPECT_EQ(view->tutHolder->GetChildCount(), 0);
}

TEST_F(InGameTest, TheCashBarTargetLiesThirtyUnitsRightOfItsOrigin)
{
    // Adding up local positions gives the place in the view's parent as long as none of these
    // transforms is turned or scaled.
    const Vector3 expected = view->cashBar->GetTransform().GetLocalPosition() +
                             view->top->GetTransform().GetLocalPosition() +
                             view->GetTransform().GetLocalPosition() + Vector3(30, 0, 0);
    const Vector3 at = ingame->GetCashBarPosition();
    EXPECT_NEAR(at.x, expected.x, 1e-3f);
    EXPECT_NEAR(at.y, expected.y, 1e-3f);
}

TEST_F(InGameTest, TheRestartButtonIsSubscribedOnceAndHidingWithoutItOnlyHides)
{
    ingame->ShowRestartButton(false); // never subscribed: only hides
    EXPECT_FALSE(ingame->IsRestartSubscribed());
    // Showing the button twice must leave one listener, so the click below causes one reload.
    ingame->ShowRestartButton(true).ShowRestartButton(true);
    RunFor(0.3);
    int reloads = 0;
    Levels().EventFinishLoading.Subscribe([&] { ++reloads; });
    view->buttonsBar->btnRestart->OnClick();
    RunFor(2.5);
    EXPECT_EQ(reloads, 1);
}

TEST_F(InGameTest, RestartReloadsTheLevelBehindTheCoverAndEndsInTheLobby)
{
    SaveBox box = SaveBoxLoader::Load();
    box.cashBalance = 77;
    // The save is written before the restart and compared after it: a restart must change neither
    // the money nor the level index.
    box.levelIndex = 0;
    SaveBoxLoader::Write(box);
    ingame->ShowProgressBar(true).ShowRestartButton(true);
    RunFor(0.3);
    const std::string level = LastScene();
    // The origin is the centre of an 828 by 1792 screen, so -414 is the left edge and 896 the top.
    // The tap lands at (-312, 786) and goes through the input, unlike a direct OnClick, so the
    // button must have finished sliding in.
    TapAt({-414 + 44 + 58, 896 - 110}); // the restart button at the top left
    RunFrames(3);
    // A few frames after the tap, input is already cut off, although the reload is still to come.
    EXPECT_FALSE(Screen<TouchStickController>().IsEnabled());
    EXPECT_FALSE(ingame->IsRestartSubscribed());
    RunFor(3.0);
    EXPECT_EQ(LastScene(), level);
    EXPECT_TRUE(Screen<LobbyController>().View()->GetGameObject().ActiveSelf());
    EXPECT_EQ(SaveBoxLoader::Load(), box);
}
} // namespace
