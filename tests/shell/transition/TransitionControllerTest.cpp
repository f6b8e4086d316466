/*
 * Drives the transition cover through its controller and checks fades, events and callbacks
 * against time at 60 frames a second. Booting starts a Game, and the fixture then takes the
 * controller from the engine's Menu and the view from the controller. The boot itself shows the
 * cover and hides it once the first level has loaded, so tests that need a hidden cover and an
 * empty log call Settle after Boot. Both completion events go to one log, which shows their order
 * and number.
 */
#include "shell/transition/TransitionController.h"

#include "core/engine/LoomEngine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UISprite.h"
#include "shell/game/Game.h"
#include "shell/menu/Menu.h"
#include "shell/transition/PreloaderView.h"
#include "shell/transition/TransitionView.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using Loom::LoomEngine;

namespace
{
class TransitionControllerTest : public Test::ShellFixture
{
  protected:
    // A boot scene whose Game made the transition controller (and nothing else loads).
    void Boot(int aDots = 8)
    {
        // The dot count also selects special views: 0 gives a preloader without dots, and -1 a
        // view with no preloader. The files have to be there before the boot scene loads.
        WriteTransitionView(aDots);
        WriteLevel("LevelA");
        WritePreset({"LevelA"});
        LoadBoot(
            R"({"type": "Game"}, {"type": "ResizeScreenHandler"}, {"type": "LevelManager", "levelsPreset": {"asset": "Levels/LevelsPreset"}},
                    {"type": "LevelLoader"})");
        RunFrames(1); // Game starts
        // The menu is looked up only after that first frame, because Game has to start before the
        // controller can be found in it.
        Menu* menu = LoomEngine::Get<Menu>();
        ASSERT_TRUE(menu);
        transition = menu->GetController<TransitionController>();
        ASSERT_TRUE(transition);
        view = transition->View();
        ASSERT_TRUE(view);
        transition->EventShowComplete.Subscribe([this] { log.push_back("show event"); });
        transition->EventHideComplete.Subscribe([this] { log.push_back("hide event"); });
    }
    // Lets the boot level finish loading and the cover fade out, then forgets what happened.
    void Settle()
    {
        RunFor(1.0);
        log.clear();
    }

    TransitionController* transition = nullptr;
    TransitionView* view = nullptr;
    std::vector<std::string> log;
};

TEST_F(TransitionControllerTest, TheBootstrapShowsTheCoverAtOnceAndHidesItWhenTheFirstLevelHasLoaded)
{
    Boot();
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(view->Alpha(), 1.f);
    EXPECT_TRUE(log.empty()) << "ShowImmediately raises nothing";
    // The cover spans the root with 10 units to spare on every side.
    RunFor(1.0);
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_EQ(log, (std::vector<std::string>{"hide event"}));
}

TEST_F(TransitionControllerTest, ADelayedShowStaysTransparentThenCompletesHalfASecondLater)
{
    Boot();
    Settle();
    int calls = 0;
    transition->OnShowComplete([&] { ++calls; }).Show(0.25f);
    EXPECT_TRUE(view->GetGameObject().ActiveSelf());
    // The checks sit close to either side of two moments. 14 frames stop just short of the 0.25 s
    // delay, and completion has to fall between frame 28 and frame 31, about 0.52 s. The delay is
    // therefore part of the half second.
    RunFrames(14); // 0.23 s
    EXPECT_FLOAT_EQ(view->Alpha(), 0.f);
    RunFrames(14); // 0.47 s
    EXPECT_EQ(calls, 0);
    EXPECT_GT(view->Alpha(), 0.9f);
    RunFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FLOAT_EQ(view->Alpha(), 1.f);
    EXPECT_EQ(log, (std::vector<std::string>{"show event"}));
}

TEST_F(TransitionControllerTest, ASecondShowReplacesTheFirstAndTheCallbackRunsOnce)
{
    Boot();
    Settle();
    int calls = 0;
    transition->OnShowComplete([&] { ++calls; }).Show();
    // Six frames, which leaves the first fade unfinished when the second show begins.
    RunFor(0.1);
    transition->Show();
    EXPECT_FLOAT_EQ(view->Alpha(), 0.f) << "a show starts again from transparent";
    RunFor(0.5);
    // The replaced show raises no event and does not use up the callback, which waits for the show
    // that completes.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"show event"}));
}

TEST_F(TransitionControllerTest, HidingDuringAFadeInKeepsTheShowCallbackForTheNextCompletedShow)
{
    Boot();
    Settle();
    int shows = 0;
    transition->OnShowComplete([&] { ++shows; }).Show();
    RunFor(0.1);
    const float reached = view->Alpha();
    ASSERT_GT(reached, 0.f);
    transition->Hide();
    RunFrames(1);
    EXPECT_LT(view->Alpha(), reached) << "fades out from where it was";
    RunFor(0.5);
    // Neither the interrupted show nor the completed hide may run or discard the callback. The
    // full show below runs it.
    EXPECT_EQ(shows, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"hide event"}));
    transition->Show();
    RunFor(0.5);
    EXPECT_EQ(shows, 1);
}

TEST_F(TransitionControllerTest, ShowImmediatelyThenHideRaisesOnlyTheHideEvent)
{
    Boot();
    Settle();
    // No frame passes between the two calls. The cover is fully shown at once without an event, so
    // the hide has a whole fade to do.
    transition->ShowImmediately();
    transition->Hide();
    RunFor(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"hide event"}));
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
}

TEST_F(TransitionControllerTest, APreloaderSpotCirclesBackwardsAndDotsFade)
{
    Boot(8);
    PreloaderView* preloader = view->preloader.Get();
    ASSERT_TRUE(preloader);
    ASSERT_EQ(preloader->Items().size(), 8u);
    RunFrames(9); // 0.15 s: the spot moved once
    EXPECT_EQ(preloader->NextIndex(), 7) << "one dot backwards, wrapping from 0";

    // Over a shown cover the spot goes on circling; the dot it lights fades by 1 a second.
    Settle();
    transition->ShowImmediately();
    const int start = preloader->NextIndex();
    int frames = 0;
    // Waits for the next step, at most 10 frames, so that the dot checked below has only just been
    // lit.
    while (preloader->NextIndex() == start && frames++ < 10)
        RunFrames(1);
    const int lit = preloader->NextIndex();
    // Adding 7 modulo 8 goes one back without a negative number: 3 gives 2, and 0 gives 7.
    EXPECT_EQ(lit, (start + 7) % 8);
    RunFrames(1);
    const float bright = preloader->Items()[static_cast<std::size_t>(lit)].sprite->Alpha();
    // A lit dot starts above full alpha and is not clamped to 1. One frame of fading takes 1/60,
    // about 0.017, which the margin of 0.02 covers.
    EXPECT_NEAR(bright, 1.1f, 0.02f);
    RunFrames(30);
    // 30 frames are half a second, so the dot loses 0.5. The spot has moved on and must not light
    // it again in that time.
    EXPECT_NEAR(preloader->Items()[static_cast<std::size_t>(lit)].sprite->Alpha(), bright - 0.5f, 0.02f);
}

TEST_F(TransitionControllerTest, APreloaderWithoutDotsOnlyCountsDown)
{
    Boot(0);
    PreloaderView* preloader = view->preloader.Get();
    ASSERT_TRUE(preloader);
    RunFor(0.5);
    EXPECT_TRUE(preloader->Items().empty());
    // Half a second is longer than one step of the spot, yet the index stays at 0 because there
    // are no dots to step through.
    EXPECT_EQ(preloader->NextIndex(), 0);
}

TEST_F(TransitionControllerTest, ShowingAMissingPreloaderIsAnAssertion)
{
    Boot(-1);
    Anvil::Test::LogCapture capture;
    // Each call raises its own assertion and execution goes on. The first still has to return the
    // controller, or the second could not be chained to it.
    transition->ShowPreloader(true).ShowPreloaderImmediately(false);
    EXPECT_EQ(capture.Count(Anvil::Severity::Assert, "No preloader in the Transition screen."), 2)
        << capture.Dump();
}

TEST_F(TransitionControllerTest, TheViewLeavesWithItsController)
{
    Boot();
    // The reference does not keep the view alive and reads false once the view is gone. No frame
    // runs in between, so the view goes within the destroy call, and the fixture's plain pointer
    // must not be used after it.
    Anvil::Ref<TransitionView> held(view);
    LoomEngine::Get<Menu>()->DestroyController<TransitionController>();
    EXPECT_FALSE(held);
    EXPECT_EQ(LoomEngine::Get<Menu>()->GetController<TransitionController>(), nullptr);
}
} // namespace
