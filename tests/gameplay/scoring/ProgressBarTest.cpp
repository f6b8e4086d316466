/*
 * Plays an order and checks the progress bar that is built for its current work object: one icon
 * per activity plus a finish flag, with a slider between neighbouring icons. Play writes the
 * order, makes the stage and accepts the card, after which the bar can be read. Ending a step or
 * changing the game state then moves the bar on, and some tests call its methods directly with
 * numbers that play would not reach.
 */
#include "gameplay/scoring/ProgressBar.h"

#include "gameplay/scoring/IconTools.h"
#include "platform/render/Animator.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UISprite.h"
#include "tests/gameplay/OrdersFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using States = GameManager::GameStates;

namespace
{
class ProgressBarTest : public Test::OrdersFixture
{
  protected:
    // An order whose first piece has aActivities one-step activities, in play.
    void Play(int aActivities)
    {
        // The second work object finishes the order; it is there so that the first is an ordinary
        // piece. Each entry of 1 is an activity that a single EndStep completes.
        WriteOrders({std::vector<int>(static_cast<std::size_t>(aActivities), 1), {1}});
        MakeStage();
        game->SetGameState(States::Order);
        AcceptShown();
    }
    [[nodiscard]] IconTools* Icon(std::size_t aIndex) const
    {
        // An index past the end or an emptied reference gives null. Tests that dereference the
        // result directly rely on Play(n) making n + 1 icons.
        return aIndex < bar->IconsBar.size() && bar->IconsBar[aIndex]
                   ? bar->IconsBar[aIndex]->GetComponent<IconTools>()
                   : nullptr;
    }
};

// The bar runs from -300 to 300, so four activities give segments of 600 / 4 = 150. Icon k sits at
// -300 + 150k, and its slider is centred half a segment further, at +75, with the full segment as
// its width.
TEST_F(ProgressBarTest, IconsSitAtEvenSegmentsWithTheFinishFlagLast)
{
    Play(4);
    ASSERT_EQ(bar->IconsBar.size(), 5u);
    ASSERT_EQ(bar->SliderBar.size(), 4u);
    EXPECT_EQ(bar->StepPosition, 150);
    const float xs[] = {-300, -150, 0, 150, 300};
    for (std::size_t k = 0; k < 5; ++k)
    {
        EXPECT_FLOAT_EQ(bar->IconsBar[k]->GetTransform().GetLocalPosition().x, xs[k]);
        EXPECT_FLOAT_EQ(bar->IconsBar[k]->GetTransform().GetLocalScale().x, 1.5f);
    }
    for (std::size_t k = 0; k < 4; ++k)
    {
        EXPECT_FLOAT_EQ(bar->SliderBar[k]->GetTransform().GetLocalPosition().x, xs[k] + 75);
        EXPECT_FLOAT_EQ(bar->SliderBar[k]->GetComponent<Anvil::UIWidget>()->Width(), 150);
        EXPECT_EQ(Icon(k)->iconTools->spriteName, "icon_saw") << "the activity's tool icon";
    }
    EXPECT_EQ(Icon(4)->iconTools->spriteName, "icon_finish");
    // The label is not set in this set-up, so the bar has to work without it.
    EXPECT_EQ(bar->nameLevel.Get(), nullptr);
}

TEST_F(ProgressBarTest, TheCurrentActivityLightsUpAndFillsAndTheFinishFlagComesLast)
{
    Play(2);
    EXPECT_FALSE(Icon(0)->isActive) << "the bar is new with every GamePlay";
    // The first activity has one step, so this ends it and begins the second: segment 0 is full
    // and segment 1 is lit but empty.
    EndStep(true);
    EXPECT_TRUE(Icon(0)->isActive);
    EXPECT_TRUE(Icon(1)->isActive) << "the next activity has begun";
    EXPECT_FLOAT_EQ(bar->SliderBar[1]->GetComponent<Anvil::UISlider>()->value, 0.f);
    EXPECT_FLOAT_EQ(bar->SliderBar[0]->GetComponent<Anvil::UISlider>()->value, 1.f);
    EXPECT_FALSE(Icon(2)->isActive);
    ui->SetNumStepTools(2);
    bar->FinishBar();
    EXPECT_TRUE(Icon(2)->isActive);
    // No expectation follows, as the test is that the call returns: 99 lies far past the two
    // activities and must not be used as an index.
    ui->SetNumStepTools(99);
    bar->AnaliseResultBar(0.5f); // past the activities: nothing to fill, nothing indexed
}

// A work object without activities divides the bar by nothing: the finish flag stands alone.
TEST_F(ProgressBarTest, AWorkObjectWithoutActivitiesShowsTheFinishFlagAlone)
{
    WriteOrders({{}, {1}});
    MakeStage();
    game->SetGameState(States::Order);
    AcceptShown();
    EXPECT_EQ(bar->LengthTools, 0);
    EXPECT_EQ(bar->StepPosition, 0);
    ASSERT_EQ(bar->IconsBar.size(), 1u);
    // With a step of 0 the flag stays at the left end, where the first icon would be.
    EXPECT_FLOAT_EQ(bar->IconsBar[0]->GetTransform().GetLocalPosition().x, -300);
    EXPECT_TRUE(bar->SliderBar.empty());
    // Both calls have to cope with an empty slider list.
    bar->AnaliseResultBar(1.f);
    bar->FinishBar();
}

TEST_F(ProgressBarTest, TheSegmentsAnimationRunsWhileSwitchedOnAndRestsWhenOff)
{
    Play(2);
    Anvil::Animator* line = bar->SliderBar[0]->GetComponentInChildren<Anvil::Animator>(true);
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->IsEnabled());
    bar->LineBar(true);
    EXPECT_TRUE(line->IsEnabled());
    EXPECT_TRUE(bar->isActivePlay);
    // Gives the animation time to move the line, so that switching off has a position to restore.
    RunFor(0.3);
    bar->LineBar(false);
    EXPECT_FALSE(line->IsEnabled());
    EXPECT_EQ(line->GetTransform().GetLocalPosition(), ProgressBar::LineRestPosition);
    // Moves the line away from its rest position by hand. The bar is already off, so the second
    // call must not put it back, which shows that only a change of the switch has an effect.
    line->GetTransform().SetLocalPosition({5, 5, 0});
    bar->LineBar(false);
    EXPECT_EQ(line->GetTransform().GetLocalPosition(), Anvil::Vector3(5, 5, 0)) << "a repeat does nothing";
}

TEST_F(ProgressBarTest, TheBarShowsInPlayOnlyAndRegistersWithTheLevelsUI)
{
    Play(1);
    EXPECT_EQ(ui->progress.Get(), bar);
    EXPECT_TRUE(bar->canvasBar->IsEnabled());
    // Going from play to Paused keeps the canvas, while Order hides it and GamePlay brings it
    // back.
    game->SetGameState(States::Paused);
    EXPECT_TRUE(bar->canvasBar->IsEnabled()) << "under the stars screen it stays";
    game->SetGameState(States::Order);
    EXPECT_FALSE(bar->canvasBar->IsEnabled());
    game->SetGameState(States::GamePlay);
    EXPECT_TRUE(bar->canvasBar->IsEnabled());
    EXPECT_EQ(ProgressBar::Caption(1, 1), "Activity 1, Step 1/1");
}
} // namespace
