/*
 * Runs the finishing tool inside a whole stage that starts out paused. Graded writes the order's
 * star total to the save, BeginFinish wakes the activity and hands back the tool it made, and a
 * later change to GamePlay makes that tool show its preview, stars and camera. The finishing
 * button then ends the activity. The order of calls matters: the grade is saved before the tool is
 * begun, and GamePlay has to be set after the tool exists, or nothing is shown.
 */
#include "tools/finish/FinishTool.h"

#include "gameplay/orders/Order.h"
#include "gameplay/orders/OrderController.h"
#include "gameplay/orders/OrdersManager.h"
#include "gameplay/scoring/StarSequencer.h"
#include "gameplay/states/CameraManager.h"
#include "gameplay/states/StageController.h"
#include "gameplay/workobjects/WorkObjectController.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/vcam/VirtualCamera.h"
#include "shell/save/SaveBox.h"
#include "tests/tools/ToolsFixture.h"
#include "ui/buttons/UIButtonTrigger.h"
#include "ui/common/ScreenView.h"

#include <gtest/gtest.h>

#include <string>

using namespace Kiln;
using States = GameManager::GameStates;

namespace
{
// A stage with an order in progress whose level has two graded work objects and the finishing one.
class FinishToolTest : public Test::ToolsFixture
{
  protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        stage = StartFinishStage();
        ASSERT_TRUE(stage);
        game = stage->GetComponent<GameManager>();
        orders = stage->GetComponent<OrdersManager>();
        RunFrames(1);
        game->SetGameState(States::Paused); // the stars screen is up
    }
    // The order so far: aTotalStars over the two graded work objects.
    void Graded(int aTotalStars) const
    {
        // The save is loaded first and two fields are changed, so whatever else it holds survives
        // the write.
        SaveBox box = SaveBoxLoader::Load();
        box.orderIndex = 0;
        box.totalStars = aTotalStars;
        SaveBoxLoader::Write(box);
    }
    FinishTool& BeginFinish()
    {
        Anvil::GameObject& activityObject = stage->GetTransform().Find("Activity")->GetGameObject();
        // The object is switched on before Initialize, and a frame passes before the tool is
        // handed to the test. The same activity can be begun again after its tool is destroyed, as
        // the table test does for each case.
        activityObject.SetActive(true);
        activity = activityObject.GetComponent<ActivityController>();
        activity->Initialize();
        RunFrames(1);
        return *dynamic_cast<FinishTool*>(activity->activeTool.Get());
    }
    // Where the finishing button shows, in screen pixels.
    [[nodiscard]] static Anvil::Vector2 ButtonPoint(const FinishTool& aTool)
    {
        return WidgetOnScreen(*aTool.finishButton);
    }
    [[nodiscard]] std::string PreviewName(const FinishTool& aTool) const
    {
        // A missing preview reads as "none", so the comparison fails with a readable name instead
        // of following a null pointer.
        return aTool.Preview() ? aTool.Preview()->GetName() : "none";
    }

    Anvil::GameObject* stage = nullptr;
    GameManager* game = nullptr;
    OrdersManager* orders = nullptr;
    ActivityController* activity = nullptr;
};

TEST_F(FinishToolTest, UntilPlayResumesItOnlyCallsTheCustomerBack)
{
    Graded(5);
    stick->SetEnable(false); // as the stars screen leaves it
    FinishTool& tool = BeginFinish();
    EXPECT_FALSE(tool.buttonCanvas->GetGameObject().ActiveSelf());
    ASSERT_TRUE(orders->CurrentCard()) << "the customer comes back on a card of its own";
    EXPECT_TRUE(orders->CurrentCard()->Customer());
    // A second is well past the 0.2 s the stars wait, so a sequence started while still paused
    // would be under way by now.
    RunFor(1.0);
    EXPECT_EQ(tool.Preview(), nullptr);
    EXPECT_EQ(tool.starsSequencer->ShownCount(), 0);
}

TEST_F(FinishToolTest, PlayShowsTheResultWithItsStarsOnTheOrderCamera)
{
    // The total is shared over two graded work objects, and the average picks the preview while
    // its whole part gives the stars. A total of 5 gives 2.5, which is Good with 2 stars; a total
    // of 4 gives 2, which is Poor with the same 2 stars. The star count alone therefore does not
    // tell the two results apart.
    const struct
    {
        const char* name;
        int totalStars;
        const char* preview;
        int stars;
        bool confetti;
    } cases[] = {
        {"good: 6 over 2 is 3", 6, "Good(Clone)", 3, true},
        {"the threshold itself is good: 2.5, shown as 2 stars", 5, "Good(Clone)", 2, true},
        {"poor: 2", 4, "Poor(Clone)", 2, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Graded(c.totalStars);
        FinishTool& tool = BeginFinish();
        // From the second case on the game is already in GamePlay, so the preview depends on a
        // repeated SetGameState still reaching the tool.
        game->SetGameState(States::GamePlay);
        EXPECT_EQ(PreviewName(tool), c.preview);
        EXPECT_FLOAT_EQ(tool.Preview()->GetTransform().GetLocalScale().x, 0.5f)
            << "the order's preview scale";
        EXPECT_EQ(tool.Preview()->GetTransform().GetParent(), tool.previewHolder.Get());
        RunFrames(3); // the brain follows the camera manager
        EXPECT_EQ(CameraManager::Instance()->LiveCamera()->GetGameObject().GetName(),
                  FinishTool::FinishCamera);
        RunFor(0.15);
        EXPECT_EQ(tool.starsSequencer->ShownCount(), 0) << "the stars wait 0.2 s";
        // With the 0.15 s already run this comes to 0.25 s, just past the wait, plus 0.4 s a star:
        // 1.45 s in all for three stars, 1.05 s for two.
        RunFor(0.1 + 0.4 * c.stars);
        EXPECT_EQ(tool.starsSequencer->ShownCount(), c.stars);
        EXPECT_EQ(tool.confettiRef->ActiveSelf(), c.confetti);
        int particles = 0;
        // Passing true includes inactive children, so the poor case really counts its bursts and
        // finds them empty even though the confetti object is off.
        for (auto* burst : tool.confettiRef->GetComponentsInChildren<Anvil::ParticleSystem>(true))
            particles += burst->ParticleCount();
        EXPECT_EQ(particles > 0, c.confetti);
        // The tool is destroyed and a frame passes, so the next case begins with a new one on the
        // same stage.
        Anvil::Object::Destroy(&tool.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(FinishToolTest, AToolMadeDuringPlayWaitsForTheNextPlay)
{
    Graded(6);
    game->SetGameState(States::GamePlay);
    FinishTool& tool = BeginFinish();
    RunFor(1.0);
    EXPECT_EQ(tool.Preview(), nullptr);
    game->SetGameState(States::Paused);
    game->SetGameState(States::GamePlay);
    EXPECT_NE(tool.Preview(), nullptr);
    // And only once.
    game->SetGameState(States::GamePlay);
    // A second preview would be another child of the holder, so a count of one shows that the
    // repeated GamePlay added nothing.
    EXPECT_EQ(tool.previewHolder->GetChildCount(), 1);
}

TEST_F(FinishToolTest, TheButtonComesWithInputAndEndsTheActivityOnce)
{
    Graded(6);
    stick->SetEnable(false);
    FinishTool& tool = BeginFinish();
    game->SetGameState(States::GamePlay);
    // A full second of play does not bring the button while the stick is off; two frames after the
    // stick is enabled it is there.
    RunFor(1.0);
    EXPECT_FALSE(tool.ButtonShown());
    stick->SetEnable(true);
    RunFrames(2);
    ASSERT_TRUE(tool.ButtonShown());
    EXPECT_TRUE(tool.buttonCanvas->GetGameObject().ActiveInHierarchy());
    int ended = 0;
    tool.OnToolActionEnded.Subscribe([&] { ++ended; });
    tool.Finish();
    // The second call stands for a repeated press and must not raise the event again, so the count
    // stays at one.
    tool.Finish();
    RunFrames(2);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(activity->GetGameObject().ActiveSelf()) << "its one step is done";
}

TEST_F(FinishToolTest, AClickOnTheButtonFinishes)
{
    Graded(6);
    FinishTool& tool = BeginFinish();
    game->SetGameState(States::GamePlay);
    RunFor(0.5);
    ASSERT_TRUE(tool.ButtonShown());
    int ended = 0;
    tool.OnToolActionEnded.Subscribe([&] { ++ended; });
    auto* caption = tool.finishButton.Get();
    ASSERT_TRUE(caption);
    // The tap goes through scripted input at the button's place on screen, so the whole way from
    // pointer to Finish is tested, not just the method.
    input.Script().Tap(ButtonPoint(tool));
    RunFrames(4);
    EXPECT_EQ(ended, 1);
}
} // namespace
