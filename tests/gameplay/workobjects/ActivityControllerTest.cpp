/*
 * Plays orders and checks how an activity moves through its steps, hands over to the next one, and
 * behaves without steps or without a tool. Play() brings an order into play, EndStep() ends the
 * current step, and the tests read the slider bar, the step colliders and the work object's
 * current activity. In the nested lists an inner list is a work object and a number is the step
 * count of one activity.
 */
#include "gameplay/workobjects/ActivityController.h"

#include "gameplay/workobjects/ToolStepTrigger.h"
#include "platform/physics/Collider.h"
#include "platform/ui/UIButton.h"
#include "shell/menu/Menu.h"
#include "tests/gameplay/OrdersFixture.h"
#include "ui/ingame/ButtonsBar.h"
#include "ui/ingame/InGameView.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Kiln;
using States = GameManager::GameStates;

namespace
{
class ActivityControllerTest : public Test::OrdersFixture
{
  protected:
    // An order whose first work object has activities of aSteps steps, begun and in play.
    void Play(const WorkObjects& aWorkObjects)
    {
        // The order of calls counts: the order has to be written, staged and shown in the Order
        // state before AcceptShown() can accept it.
        WriteOrders(aWorkObjects);
        MakeStage();
        game->SetGameState(States::Order);
        AcceptShown();
    }
    [[nodiscard]] float SliderValue(std::size_t aActivity) const
    {
        // -1 stands for a slider that is absent or already destroyed; it lies outside 0 to 1, so
        // it cannot pass for an empty bar.
        if (aActivity >= bar->SliderBar.size() || !bar->SliderBar[aActivity]) return -1.f;
        return bar->SliderBar[aActivity]->GetComponent<Anvil::UISlider>()->value;
    }
    [[nodiscard]] static bool ColliderOn(const ToolStepTrigger* aStep)
    {
        const Anvil::Collider* c = aStep->GetGameObject().GetComponentInChildren<Anvil::Collider>(true);
        // A step without a collider reads as closed too, so a false result alone does not prove
        // that a collider exists.
        return c && c->IsEnabled();
    }
};

TEST_F(ActivityControllerTest, StepsReportTheirFractionToTheBarAndTheirIndexAsTheyEnd)
{
    // The first work object has an activity of three steps and one of a single step; the second
    // work object has one activity of one step.
    Play({{3, 1}, {1}});
    ActivityController* activity = CurrentActivity();
    ASSERT_TRUE(activity);
    std::vector<int> ended;
    activity->OnStepEnded.Subscribe([&](int aStep) { ended.push_back(aStep); });
    // The value before the first step is kept as well, which makes four entries for three steps:
    // 0, 1/3, 2/3 and 1.
    std::vector<float> fractions{SliderValue(0)};
    for (int i = 0; i < 3; ++i)
    {
        // The middle step ends with false and the others with true; index and fraction have to
        // advance alike for both.
        EndStep(i != 1);
        fractions.push_back(SliderValue(0));
    }
    EXPECT_EQ(ended, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(fractions.size(), 4u);
    EXPECT_FLOAT_EQ(fractions[0], 0.f);
    EXPECT_NEAR(fractions[1], 1.f / 3.f, 1e-5f);
    EXPECT_NEAR(fractions[2], 2.f / 3.f, 1e-5f);
    EXPECT_FLOAT_EQ(fractions[3], 1.f);
    // The finished activity is switched off but not destroyed, so the pointer taken at the start
    // can still be read here.
    EXPECT_FALSE(activity->GetGameObject().ActiveSelf()) << "the activity goes with its tool";
    EXPECT_EQ(CurrentWorkObject()->CurrentActivity(), 1) << "the next activity has begun";
    EXPECT_EQ(ui->NumStepTools(), 1);
}

TEST_F(ActivityControllerTest, TheCurrentStepHidesTheDoneStepsAndOpensItsZone)
{
    Play({{3}, {1}});
    ActivityController* activity = CurrentActivity();
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(ColliderOn(activity->StepAt(i))) << "zones are closed when the activity wakes";
    EndStep(true);
    EndStep(true);
    // With two of three steps ended, index 2 is current. The checks below read the scene after
    // this call, so keep it ahead of them.
    Anvil::Transform* step = activity->GetCurrentStep();
    ASSERT_EQ(step, &activity->StepAt(2)->GetTransform());
    EXPECT_FALSE(activity->StepAt(0)->GetGameObject().ActiveSelf());
    EXPECT_FALSE(activity->StepAt(1)->GetGameObject().ActiveSelf());
    EXPECT_TRUE(ColliderOn(activity->StepAt(2)));
}

// An activity without steps is done at once: it is graded, tells the bar it is full, makes no tool and
// reports no start, and the next activity begins.
TEST_F(ActivityControllerTest, AnActivityWithoutStepsIsDoneAtOnce)
{
    Play({{0, 2}, {1}});
    const WorkObjectController* piece = CurrentWorkObject();
    ASSERT_TRUE(piece);
    EXPECT_EQ(piece->CurrentActivity(), 1);
    // Taken from the list by index, because the empty activity is no longer the current one.
    ActivityController* empty = piece->activities[0].Get();
    EXPECT_FALSE(empty->activeTool);
    EXPECT_EQ(empty->GetTransform().Find("TestTool(Clone)"), nullptr);
    EXPECT_TRUE(CurrentTool()) << "the second activity's tool";
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "has no steps"), 1) << log.Dump();
    // Zero of zero steps counts as full, which avoids a division by zero and leaves the bar
    // complete.
    EXPECT_FLOAT_EQ(ActivityController::StepFraction(0, 0), 1.f);
    const std::vector<std::string> events = Events();
    // Exactly one start is expected although the work object has two activities.
    EXPECT_EQ(std::count(events.begin(), events.end(), "LevelStart:Order0:ActivityTestTool(Clone):Level1"),
              1);
}

// A tool template that is missing its ToolBase, or no tool at all: the activity reports which, the game
// goes on to play, and the restart button is there to leave the level.
TEST_F(ActivityControllerTest, AnActivityWithoutAToolReportsItAndTheLevelCanBeLeft)
{
    Write("Tools/NoTool", R"({"name": "NoTool"})");
    const struct
    {
        const char* tool;
        const char* reported;
    } cases[] = {{"Tools/NoTool", "carries no ToolBase"}, {"", "did not load"}};
    WriteOrders({{1}});
    MakeStage();
    int n = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.reported);
        // Gives Orders/Broken0 and Orders/Broken1, so each case loads a file of its own.
        const std::string path = "Orders/Broken" + std::to_string(n++);
        Write(path, OrderLevel("Broken", {{1}}, c.tool));
        // The broken level is instantiated directly, without going through the order flow; the two
        // frames after it let the activity start and report.
        Anvil::GameObject* level = Anvil::Prefab(Anvil::Resources::Load(path), path).Instantiate();
        ASSERT_TRUE(level);
        RunFrames(2);
        auto* activity = level->GetComponentInChildren<ActivityController>();
        ASSERT_TRUE(activity);
        EXPECT_FALSE(activity->activeTool);
        EXPECT_EQ(log.Count(Anvil::Severity::Assert, c.reported), 1) << log.Dump();
        // Removed before the next case, and before the valid order written above is accepted.
        Anvil::Object::Destroy(level);
        RunFrames(1);
    }
    const InGameView* ingame = MenuController<InGameController>()->View();
    game->SetGameState(States::Order);
    AcceptShown();
    EXPECT_TRUE(ingame->buttonsBar->HasHandlers()) << "restart is there";
}

TEST_F(ActivityControllerTest, AStepEndReportedAfterTheLastStepIsIgnored)
{
    Play({{1, 1}, {1}});
    ActivityController* first = CurrentActivity();
    EndStep(true);
    ActivityController* second = CurrentActivity();
    ASSERT_NE(first, second);
    // The only step of this activity has already ended, so this is a second report from an
    // activity that is no longer current. If it counted, the work object would move past the
    // second activity with its step still open.
    first->StepComplete();
    EXPECT_EQ(CurrentActivity(), second) << "no activity skipped";
    EXPECT_EQ(second->CurrentStep(), 0);
    EXPECT_EQ(CurrentWorkObject()->CurrentActivity(), 1);
}
} // namespace
