/*
 * Plays whole orders on a stage built in code and checks what the order level does as its steps
 * end: which work object is active, what is saved, when the stars screen and the debriefing come
 * up, and which analytics events go out. The tests that play a level write the order files first,
 * then make the stage, enter the Order state and accept the shown card; that order matters because
 * MakeStage loads the files and AcceptShown needs a card. From there EndStep drives the level and
 * RunFor lets its delays pass. The progress fraction is checked separately as plain arithmetic,
 * without a stage.
 */
#include "gameplay/orders/OrderController.h"

#include "gameplay/orders/Order.h"
#include "gameplay/orders/OrderProgress.h"
#include "gameplay/stars/StarsView.h"
#include "shell/menu/Menu.h"
#include "shell/save/SaveBox.h"
#include "tests/gameplay/OrdersFixture.h"
#include "ui/debriefing/DebriefingView.h"
#include "ui/ingame/ButtonsBar.h"
#include "ui/ingame/InGameView.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Kiln;
using States = GameManager::GameStates;

namespace
{
class OrderControllerTest : public Test::OrdersFixture
{
  protected:
    // Valid only after MakeStage, since the fixture's stars pointer is null until then. A stars
    // screen whose view has not been made counts as not up.
    [[nodiscard]] bool StarsUp() const
    {
        return stars->View() && stars->View()->GetGameObject().ActiveSelf();
    }
    [[nodiscard]] static bool DebriefingUp()
    {
        auto* debriefing = MenuController<DebriefingController>();
        return debriefing && debriefing->View() && debriefing->View()->GetGameObject().ActiveSelf();
    }
    [[nodiscard]] static bool Active(const WorkObjectController* aWorkObject)
    {
        return aWorkObject && aWorkObject->GetGameObject().ActiveSelf();
    }
    // Raises the view's claim event directly instead of tapping the screen, then runs 1.1 seconds
    // so that play has resumed before the test reads the game state.
    void Claim()
    {
        stars->View()->StarsClaimed.Raise();
        RunFor(1.1);
    }
};

TEST_F(OrderControllerTest, AnOrderRunsItsWorkObjectsWithTheStarsScreenBetweenAndTheDebriefingAfter)
{
    // Four activities and seven steps in all: 3, then 1 and 2, then 1. The middle piece has two
    // activities so that two unequal grades get averaged.
    WriteOrders({{3}, {1, 2}, {1}});
    MakeStage();
    game->SetGameState(States::Order);
    AcceptShown();
    ASSERT_TRUE(Level());
    // This reference looks into the running level, so it is read only while the order is still in
    // play.
    const auto& pieces = Level()->workObjects;
    EXPECT_TRUE(Active(pieces[0]) && !Active(pieces[1]) && !Active(pieces[2]));

    for (bool perfect : {true, true, true})
        EndStep(perfect);
    // No frame has run since the last step, so grading, saving and pausing must all happen inside
    // the tool's finish call.
    SaveBox saved = SaveBoxLoader::Load();
    EXPECT_EQ(saved.workObjectIndex, 1);
    EXPECT_EQ(saved.stars, 3);
    EXPECT_EQ(saved.totalStars, 3);
    EXPECT_TRUE(StarsUp());
    EXPECT_EQ(game->GameState(), States::Paused);
    EXPECT_FALSE(stick->IsEnabled()) << "put away under the screen";
    EXPECT_TRUE(Active(pieces[0])) << "the next piece comes after its endDelay";
    RunFor(1.05);
    EXPECT_TRUE(!Active(pieces[0]) && Active(pieces[1]));
    EXPECT_EQ(game->GameState(), States::Paused) << "still waiting for the claim";
    Claim();
    EXPECT_EQ(game->GameState(), States::GamePlay);
    EXPECT_TRUE(stick->IsEnabled());

    // 1 of 1 perfect grades 3, then 1 of 2 grades 2; the running pair rounds 2.5 to 2.
    EndStep(true);
    EndStep(true);
    EndStep(false);
    saved = SaveBoxLoader::Load();
    EXPECT_EQ(saved.stars, 2);
    EXPECT_EQ(saved.totalStars, 5);
    EXPECT_EQ(saved.workObjectIndex, 2);
    RunFor(1.05);
    Claim();
    EXPECT_TRUE(Active(pieces[2]));
    // The overall value keeps its fraction: 3 stars for the first piece and 2 for the second give
    // 5 / 2 = 2.5.
    EXPECT_NEAR(orders->GetOverallStars(), 2.5f, 1e-5f);
    EXPECT_TRUE(orders->IsGood);

    EndStep(true);
    saved = SaveBoxLoader::Load();
    EXPECT_EQ(saved.orderIndex, -1) << "the order is finished";
    EXPECT_EQ(saved.workObjectIndex, 0);
    EXPECT_EQ(saved.activityIndex, 0);
    EXPECT_FALSE(stars->HasClaimListener()) << "no stars screen after the last piece";
    // The two waits bracket the one-second delay: nothing yet at 0.9, up by 1.1.
    RunFor(0.9);
    EXPECT_FALSE(DebriefingUp());
    RunFor(0.2);
    EXPECT_TRUE(DebriefingUp()) << "a second after the order is finished";

    // The order's events carry Order and Level, each activity's its tool's object name too.
    const std::vector<std::string> events = Events();
    const auto count = [&](const std::string& aId) { return std::count(events.begin(), events.end(), aId); };
    EXPECT_EQ(count("LevelStart:Order0:Level1"), 1);
    // One start and one completion for each activity: 1 + 2 + 1 = 4.
    EXPECT_EQ(count("LevelStart:Order0:ActivityTestTool(Clone):Level1"), 4);
    EXPECT_EQ(count("LevelCompleted:Order0:ActivityTestTool(Clone):Level1"), 4);
    EXPECT_EQ(log.Count(Anvil::Severity::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(Anvil::Severity::Assert), 0) << log.Dump();
}

TEST_F(OrderControllerTest, SpaceShowsTheStarsScreenAtAnyTime)
{
    WriteOrders({{2}, {1}});
    MakeStage();
    game->SetGameState(States::Order);
    AcceptShown();
    ASSERT_FALSE(StarsUp());
    // No step has ended, so only the key can have brought the screen up.
    input.Script().Key(Anvil::KeyCode::Space);
    RunFrames(2);
    EXPECT_TRUE(StarsUp());
    EXPECT_EQ(game->GameState(), States::Paused);
}

// A level without work objects is a configuration error: it is reported, nothing is indexed, and the
// in-game restart stays there to leave the level.
TEST_F(OrderControllerTest, AnOrderLevelWithoutWorkObjectsIsReportedAndLeavesTheRestart)
{
    WriteOrders({});
    MakeStage();
    game->SetGameState(States::Order);
    AcceptShown();
    EXPECT_EQ(log.Count(Anvil::Severity::Assert, "has no work objects"), 1) << log.Dump();
    EXPECT_EQ(game->GameState(), States::GamePlay);
    EXPECT_NEAR(orders->GetOverallStars(), 0.f, 1e-6f);
    const InGameView* ingame = MenuController<InGameController>()->View();
    ASSERT_TRUE(ingame && ingame->buttonsBar);
    EXPECT_TRUE(ingame->buttonsBar->HasHandlers()) << "the restart button is up and listened to";
}

TEST_F(OrderControllerTest, TheProgressShowsFinishedWorkObjectsOverTheGradedOnes)
{
    // The last work object is not graded, so the divisor is the count less one: index 2 of 5 gives
    // 2 / 4 = 50%, and 1 of 4 gives 1 / 3, shown as 33%. A single work object would divide by zero
    // and counts as complete, and an index past the end, 9 of 3, is held at 100%.
    const struct
    {
        int index, workObjects;
        float fraction;
        const char* text;
    } cases[] = {{2, 5, 0.5f, "50%"},      {0, 3, 0.f, "0%"},   {2, 3, 1.f, "100%"},
                 {1, 4, 1.f / 3.f, "33%"}, {0, 1, 1.f, "100%"}, {9, 3, 1.f, "100%"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        EXPECT_NEAR(OrderProgress::Fraction(c.index, c.workObjects), c.fraction, 1e-5f);
        EXPECT_EQ(OrderProgress::Percent(OrderProgress::Fraction(c.index, c.workObjects)), c.text);
    }
}
} // namespace
