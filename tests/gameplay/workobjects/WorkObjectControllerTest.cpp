/*
 * Checks that a finished work object is graded and saved before the order level reacts, and that
 * the mover turns its piece after a set number of cuts. The first test plays a work object to its
 * end and loads the save from inside the state event; the second calls a mover directly, without
 * any order.
 */
#include "gameplay/workobjects/WorkObjectController.h"

#include "gameplay/workobjects/ActivityMover.h"
#include "shell/save/SaveBox.h"
#include "tests/gameplay/OrdersFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using States = GameManager::GameStates;

namespace
{
using WorkObjectControllerTest = Test::OrdersFixture;

// The order level hears of a finished work object (and shows the stars screen, which pauses the game)
// only once the work object's grade is in the record.
TEST_F(WorkObjectControllerTest, TheWorkObjectIsGradedBeforeTheOrderLevelMovesOn)
{
    WriteOrders({{1, 2}, {1}});
    MakeStage();
    game->SetGameState(States::Order);
    AcceptShown();
    SaveBox atPause;
    GameManager::OnGameStateChange().Subscribe(
        [&](States aState)
        {
            // Loaded during the event, because a load after the last step could not tell whether
            // the grade was saved before or after the pause.
            if (aState == States::Paused) atPause = SaveBoxLoader::Load();
        });
    EXPECT_EQ(ui->NumStepTools(), 0);
    EndStep(true);
    // The activity now in play has two steps, so this 1 matches its index, not its step count.
    EXPECT_EQ(ui->NumStepTools(), 1) << "the bar follows the activity";
    EndStep(true);
    EndStep(true);
    EXPECT_EQ(atPause.stars, 3);
    EXPECT_EQ(atPause.totalStars, 3);
    EXPECT_EQ(atPause.workObjectIndex, 1) << "and counted by the order level";
    EXPECT_EQ(ui->NumStepTools(), 0);
    EXPECT_EQ(score->multiplierValue, 0) << "the run of perfect steps ends with the work object";
}

TEST_F(WorkObjectControllerTest, TheMoverTurnsThePieceAfterEverySoManyCuts)
{
    const struct
    {
        int after;
        // Expected result per cut. With 3, the third cut turns and the fourth does not, so the
        // count starts again after a turn.
        std::vector<bool> turns;
    } cases[] = {{2, {false, true, false, true}}, {3, {false, false, true, false}}, {1, {true, true}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.after);
        auto& piece = Make<Anvil::Transform>("Piece");
        auto& mover = Make<ActivityMover>("Activity");
        mover.rotateAfterSteps = c.after;
        mover.rotationValue = {0, 90, 0};
        mover.rotationTargets.emplace_back(&piece);
        std::vector<bool> turns;
        int expectedTurns = 0;
        for (std::size_t i = 0; i < c.turns.size(); ++i)
        {
            turns.push_back(mover.SuccessfulRotateActivity());
            // Counts the turns the mover reported, so the angle check compares its answer with the
            // real rotation; the pattern itself is checked after the loop.
            expectedTurns += turns.back();
            RunFor(0.55);
            // Expected angles above 180 are wrapped to negative ones: two turns stay at 180, three
            // would be 270 and become -90.
            EXPECT_NEAR(Anvil::Math::ToEuler(piece.GetRotation()).y,
                        std::fmod(90.f * expectedTurns, 360.f) > 180.f
                            ? std::fmod(90.f * expectedTurns, 360.f) - 360.f
                            : std::fmod(90.f * expectedTurns, 360.f),
                        0.5f)
                << "after cut " << i;
        }
        EXPECT_EQ(turns, c.turns);
    }
}
} // namespace
