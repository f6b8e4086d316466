/*
 * Walks an order through its life: a card is offered, cancelled or accepted, its level is resumed
 * from the save, and the customer returns for the result. Game states start the steps and RunFor
 * lets their delays pass. The save record links them: a test writes it, sets a state or taps a
 * button, and loads it again to see what changed. Two numbers must be kept apart: the offered
 * count in the manager, which goes on growing, and the position in the pool of three orders, which
 * is what the save holds.
 */
#include "gameplay/orders/OrdersManager.h"

#include "gameplay/orders/Order.h"
#include "platform/render/Animator.h"
#include "shell/save/SaveBox.h"
#include "tests/gameplay/OrdersFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Kiln;
using States = GameManager::GameStates;

namespace
{
class OrdersManagerTest : public Test::OrdersFixture
{
  protected:
    void SetUp() override
    {
        OrdersFixture::SetUp();
        // The outer entries are work objects, the inner ones the step counts of their activities.
        // Here the first work object has one activity of two steps and the second, the finishing
        // one, has one activity of a single step.
        WriteOrders({{2}, {1}});
    }
    [[nodiscard]] std::string ShownName() const
    {
        // A missing card or missing order data reads as "none", so a test fails on a compared name
        // instead of dereferencing null.
        const Order* card = orders->CurrentCard();
        return card && card->orderData ? card->orderData->orderName : std::string("none");
    }
    [[nodiscard]] static int Count(const std::vector<std::string>& aEvents, const std::string& aPrefix)
    {
        // Searching backwards from position 0 can match only at the start of the string, so this
        // is a starts-with test. A short prefix such as "LevelStart:" therefore also counts longer
        // events like "LevelStart:Order4:Level1".
        return static_cast<int>(std::count_if(aEvents.begin(), aEvents.end(),
                                              [&](const std::string& aId)
                                              { return aId.rfind(aPrefix, 0) == 0; }));
    }
    // An order level with aCount work objects in play (only their number counts for the overall stars).
    void LevelOf(int aCount)
    {
        auto& level = Make<OrderController>("Graded");
        // Disabled before the list is resized, because the new entries are empty references and
        // the level is not meant to be played.
        level.SetEnabled(false);
        level.workObjects.resize(static_cast<std::size_t>(aCount));
        stageController->currentLevel = Anvil::Ref<OrderController>(&level);
    }
};

// Three cancels go once round the pool, so the fourth card is the first order again. orderIndex
// does not wrap with it: it stands at 3, and 3 % 3 = 0 gives the position of the shown order.
TEST_F(OrdersManagerTest, CancellingWalksThroughThePoolAndComesBackToTheFirst)
{
    MakeStage();
    game->SetGameState(States::Order);
    EXPECT_EQ(ShownName(), "Order 0");
    EXPECT_EQ(orders->CurrentOrderCost(), 100);
    std::vector<std::string> shown;
    for (int i = 0; i < 3; ++i)
    {
        orders->CurrentCard()->CancelButton();
        // The name is read only after 1.2 s, which gives the change of cards time to finish.
        RunFor(1.2);
        shown.push_back(ShownName());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Order 1", "Order 2", "Order 0"}));
    EXPECT_EQ(orders->orderIndex, 3);
    EXPECT_FALSE(Level()) << "cancelling makes no order level";
}

TEST_F(OrdersManagerTest, AcceptSavesThePoolPositionClearsTheOrderAndPlaysASecondLater)
{
    MakeStage();
    SaveBox record;
    // The progress fields start nonzero, so a zero after accepting shows that they were cleared.
    // cashBalance serves the opposite check and has to survive.
    record.workObjectIndex = 3;
    record.activityIndex = 2;
    record.stars = 2;
    record.totalStars = 5;
    record.stepStars = 4;
    record.cashBalance = 70;
    SaveBoxLoader::Write(record);
    game->SetGameState(States::Order);
    // Four cancels in a pool of three make the two numbers differ: the count is 4, the position 4
    // % 3 = 1. After one or two cancels both would be equal and saving the wrong one would go
    // unnoticed.
    for (int i = 0; i < 4; ++i)
    {
        orders->CurrentCard()->CancelButton();
        RunFor(1.2);
    }
    ASSERT_EQ(ShownName(), "Order 1");
    orders->CurrentCard()->AcceptButton();
    const SaveBox saved = SaveBoxLoader::Load();
    EXPECT_EQ(saved.orderIndex, 1) << "the position in the pool, not the offered count";
    EXPECT_EQ(orders->orderIndex, 4);
    EXPECT_EQ(saved.workObjectIndex, 0);
    EXPECT_EQ(saved.activityIndex, 0);
    EXPECT_EQ(saved.stars, 0);
    EXPECT_EQ(saved.totalStars, 0);
    EXPECT_EQ(saved.stepStars, 0);
    EXPECT_EQ(saved.cashBalance, 70) << "not the order's field";
    ASSERT_TRUE(Level());
    EXPECT_EQ(Level()->GetGameObject().GetName(), "L1(Clone)");
    EXPECT_TRUE(stick->IsEnabled());
    // The two runs bracket the one-second delay: at 0.9 s the state is still Order, at 1.1 s it is
    // GamePlay.
    RunFor(0.9);
    EXPECT_EQ(game->GameState(), States::Order);
    RunFor(0.2);
    EXPECT_EQ(game->GameState(), States::GamePlay);
    // The event names the offered count 4, while the save above holds the pool position 1.
    EXPECT_EQ(Count(Events(), "LevelStart:Order4:Level1"), 1);
}

// An order is accepted once, however often and in whatever order its card's buttons are tapped.
TEST_F(OrdersManagerTest, ASecondAnswerOnTheSameCardChangesNothing)
{
    MakeStage();
    game->SetGameState(States::Order);
    Order* card = orders->CurrentCard();
    card->AcceptButton();
    card->AcceptButton();
    card->CancelButton();
    // Longer than the second before play starts, and as long as the other tests give a cancel, so
    // a late effect of the extra taps would show by now.
    RunFor(1.2);
    EXPECT_EQ(Anvil::SceneManager::FindObjectsOfType<OrderController>().size(), 1u);
    EXPECT_EQ(orders->orderIndex, 0) << "no cancel counted";
    EXPECT_EQ(orders->CurrentCard(), card) << "the card stays";
    EXPECT_EQ(Count(Events(), "LevelStart:"), 2) << "the order's and its first activity's";
}

TEST_F(OrdersManagerTest, OverallStarsAreTheGradedWorkObjectsAverageAgainstTheThreshold)
{
    MakeStage();
    // The average divides by one less than the number of work objects, as the finishing one earns
    // no grade: 7 stars over 4 work objects are 7 / 3 = 2.33. The saved finishStars is that
    // average rounded, with halves going to the even number, while good compares the unrounded
    // value with 2.5.
    const struct
    {
        int totalStars, workObjects;
        float overall;
        int finishStars;
        bool good;
    } cases[] = {
        {7, 4, 7.f / 3.f, 2, false}, // 2.33 is below 2.5
        {5, 3, 2.5f, 2, true},       // at the threshold is good; 2.5 rounds to the even 2
        {9, 4, 3.f, 3, true},
        {0, 1, 0.f, 0, false}, // the finishing work object alone: nothing graded, no division by zero
        {4, 0, 0.f, 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.totalStars) + " over " + std::to_string(c.workObjects));
        LevelOf(c.workObjects);
        SaveBox record = SaveBoxLoader::Load();
        record.totalStars = c.totalStars;
        SaveBoxLoader::Write(record);
        // This call also sets IsGood and saves finishStars, so the two checks below have to follow
        // it.
        EXPECT_NEAR(orders->GetOverallStars(), c.overall, 1e-5f);
        EXPECT_EQ(orders->IsGood, c.good);
        EXPECT_EQ(SaveBoxLoader::Load().finishStars, c.finishStars);
    }
}

// A resume keeps the work object and the stars earned so far but drops the position inside the
// work object: activityIndex goes from 2 back to 0. The record is written before the stage is
// made, and entering the Stage state builds the level.
TEST_F(OrdersManagerTest, ResumingStartsTheSavedWorkObjectOverWithItsFirstActivity)
{
    SaveBox record;
    record.orderIndex = 1;
    record.workObjectIndex = 1;
    record.activityIndex = 2;
    record.totalStars = 3;
    SaveBoxLoader::Write(record);
    MakeStage();
    game->SetGameState(States::Stage);
    ASSERT_TRUE(Level());
    EXPECT_EQ(Level()->GetGameObject().GetName(), "L1(Clone)");
    const SaveBox saved = SaveBoxLoader::Load();
    EXPECT_EQ(saved.activityIndex, 0);
    EXPECT_EQ(saved.workObjectIndex, 1);
    EXPECT_EQ(saved.totalStars, 3);
    RunFor(1.1);
    EXPECT_EQ(game->GameState(), States::GamePlay);
    EXPECT_EQ(Level()->objectIndex, 1);
    EXPECT_EQ(CurrentWorkObject()->GetGameObject().GetName(), "W1");
    EXPECT_FALSE(Level()->workObjects[0]->GetGameObject().ActiveSelf());
}

// Content that changed between versions: a saved index past what the level holds resumes the nearest
// order and work object with a warning instead of reading past the lists.
TEST_F(OrdersManagerTest, StaleSavedIndicesResumeTheLastOrderAndWorkObjectWithAWarning)
{
    SaveBox record;
    // A saved index is clamped, not wrapped as the offered count is: 7 in a pool of three resumes
    // order 2, the last, where 7 % 3 would give order 1. Work object 5 becomes 1 in the same way,
    // the last of two.
    record.orderIndex = 7;
    record.workObjectIndex = 5;
    SaveBoxLoader::Write(record);
    MakeStage();
    game->SetGameState(States::Stage);
    RunFor(1.1);
    ASSERT_TRUE(Level());
    EXPECT_EQ(Level()->GetGameObject().GetName(), "L2(Clone)");
    EXPECT_EQ(Level()->objectIndex, 1);
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "orderIndex 7"), 1) << log.Dump();
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "workobjectIndex 5"), 1) << log.Dump();
    EXPECT_EQ(log.Count(Anvil::Severity::Error), 0) << log.Dump();
    EXPECT_EQ(game->GameState(), States::GamePlay);
    EXPECT_TRUE(CurrentTool()) << "the finishing work object's tool is at work";
}

TEST_F(OrdersManagerTest, TheCustomerComesBackForTheFinishedOrderAndReactsToTheResult)
{
    SaveBox record;
    record.orderIndex = 2;
    // The level has two work objects and one of them is graded, so the total is divided by 1
    // below: 3 stars reach the threshold of 2.5 and 2 stars miss it.
    record.workObjectIndex = 1;
    SaveBoxLoader::Write(record);
    MakeStage();
    game->SetGameState(States::Stage);
    RunFor(1.1);
    // The reaction follows the final grades, not what an earlier computation left in IsGood.
    const struct
    {
        int totalStars;
        bool leftOver;
        const char* reaction;
    } cases[] = {{3, false, "Happy"}, {2, true, "Sad"}};
    int reported = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reaction);
        record = SaveBoxLoader::Load();
        record.totalStars = c.totalStars;
        SaveBoxLoader::Write(record);
        // Set to the opposite of the coming result, so a reaction taken from the old value would
        // be the wrong one.
        orders->IsGood = c.leftOver;
        orders->OrderFinishCustomer();
        Order* card = orders->CurrentCard();
        ASSERT_TRUE(card);
        EXPECT_EQ(card->orderData->orderName, "Order 2");
        EXPECT_FALSE(card->orderAnim->GetGameObject().ActiveSelf()) << "the customer comes without the sign";
        ASSERT_TRUE(card->Customer());
        RunFor(0.25);
        EXPECT_EQ(card->customerAnim->GetCurrentStateName(), c.reaction);
        // The resumed order is 2, but the manager has offered none in this run, so its own index
        // in the event is still 0. Events pile up over the cases, hence the running count.
        EXPECT_EQ(Count(Events(), "LevelCompleted:Order0:Level1"), ++reported)
            << "the manager's offered order";
        EXPECT_EQ(orders->CurrentOrderCost(), 300) << "what the debriefing pays out";
    }
}

TEST_F(OrdersManagerTest, GameStartedIsReportedWhenTheManagerStarts)
{
    // No state is set here: making the stage is enough to start the manager and send the event,
    // and it must be sent exactly once.
    MakeStage();
    EXPECT_EQ(Count(Events(), "GameStarted"), 1);
}
} // namespace
