/*
 * Plays the assembly tool through screen taps on the practice crate lid and checks which taps fit
 * a part, when a step ends and what is scored. SetUp starts the practice piece and counts the
 * tool's end events in ended. A test then taps a world point projected through the main camera,
 * runs enough time for the fit to finish, and compares ended with the activity's step, the arrow
 * and the saved stars.
 */
#include "tools/assembly/AssemblyTool.h"

#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/states/GameManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/data/Resources.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/Transform.h"
#include "shell/save/SaveBox.h"
#include "tests/platform/path/PathTestSupport.h"
#include "tests/support/LogCapture.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/assembly/AssemblyStep.h"
#include "tools/base/ArrowIndicator.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Kiln;
using Anvil::Vector3;

namespace
{
// The practice crate lid on a bench under a camera, its assembly activity begun during play.
class AssemblyToolTest : public Test::ToolsFixture
{
  protected:
    void SetUp() override
    {
        // The base SetUp comes first because StartPractice needs the scene, the registered types
        // and the input source it prepares.
        ToolsFixture::SetUp();
        Anvil::GameObject* piece = StartPractice();
        ASSERT_TRUE(piece);
        lid = &piece->GetTransform();
        activity = piece->GetComponentInChildren<ActivityController>();
        tool = dynamic_cast<AssemblyTool*>(activity->activeTool.Get());
        ASSERT_TRUE(tool);
        tool->OnToolActionEnded.Subscribe([this] { ++ended; });
        RunFrames(2);
    }
    // Slats and steps are numbered from 1 while CurrentStep counts from 0, so Part(1) and Place(1)
    // belong to step 0.
    Anvil::Transform& Part(int aIndex) const { return *lid->Find("Parts/Slat" + std::to_string(aIndex)); }
    Anvil::Transform& Place(int aIndex) const
    {
        return *lid->Find("Assemble/Steps/Step" + std::to_string(aIndex));
    }
    void Tap(const Vector3& aWorld)
    {
        // The script only queues the tap; the frames run after it deliver it to the tool.
        input.Script().Tap(OnScreen(aWorld));
        RunFrames(2);
    }
    [[nodiscard]] bool ArrowShown() const { return tool->arrowModel->GetGameObject().ActiveSelf(); }

    Anvil::Transform* lid = nullptr;
    ActivityController* activity = nullptr;
    AssemblyTool* tool = nullptr;
    int ended = 0;
};

TEST_F(AssemblyToolTest, TheArrowMarksThePartToFitNextAndTheIndicatorIsGreen)
{
    EXPECT_TRUE(ArrowShown());
    Anvil::Test::ExpectNearVector(tool->arrowModel->GetPosition(), Part(1).GetPosition());
    EXPECT_EQ(tool->currentStep.Get(), Place(1).GetGameObject().GetComponent<AssemblyStep>());
    EXPECT_EQ(tool->arrowIndicator->lastColorIndex, ArrowIndicator::Perfect);
}

TEST_F(AssemblyToolTest, TappingAnotherPartOrNothingDoesNothing)
{
    // Slats 2 and 3 are real parts tapped out of turn, since the first step expects slat 1.
    Tap(Part(2).GetPosition());
    Tap(Part(3).GetPosition());
    Tap(lid->GetPosition() + Vector3(0, 0, 3)); // the empty bench
    RunFor(1.0);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(ArrowShown());
    EXPECT_EQ(activity->CurrentStep(), 0);
}

TEST_F(AssemblyToolTest, TheRightTapFitsThePartAndEndsTheStepOnceAfterSixTenths)
{
    // Copied before the tap because the part then moves; the later tap aims at where it used to
    // be.
    const Vector3 start = Part(1).GetPosition();
    Tap(start);
    EXPECT_FALSE(ArrowShown()) << "hidden from the right tap on";
    EXPECT_TRUE(tool->IsFitting());
    // More taps while the part is on its way change nothing.
    input.Script().Tap(OnScreen(start)).Wait(3).Tap(OnScreen(Place(1).GetPosition()));
    // Tap has already run two frames, about 0.03 s, so this stops near 0.48 s, short of the 0.6 s
    // fit. The next 0.2 s carries it to about 0.68 s, just past the end.
    RunFor(0.45);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(ArrowShown());
    RunFor(0.2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(activity->CurrentStep(), 1);
    Anvil::Test::ExpectNearVector(Part(1).GetPosition(), Place(1).GetPosition(), 1e-3f);
    // A quaternion and its negation are the same rotation, so the absolute value of the dot
    // product is what must be near 1.
    EXPECT_NEAR(std::abs(glm::dot(Part(1).GetRotation(), Place(1).GetRotation())), 1.f, 1e-4f);
    EXPECT_TRUE(ArrowShown());
    Anvil::Test::ExpectNearVector(tool->arrowModel->GetPosition(), Part(2).GetPosition());
    EXPECT_EQ(SaveBoxLoader::Load().stepStars, 1) << "scored perfect";
}

TEST_F(AssemblyToolTest, ThreeStepsEndTheActivityEachPerfectAndTheArrowStaysHidden)
{
    std::vector<int> reported;
    for (int i = 1; i <= 3; ++i)
    {
        Tap(Part(i).GetPosition());
        // Longer than the 0.6 s fit, so each step has ended before the next part is tapped.
        RunFor(0.7);
        reported.push_back(SaveBoxLoader::Load().stepStars);
    }
    // stepStars is a running total: one star for each perfect step gives 1, 2, 3.
    EXPECT_EQ(reported, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ended, 3);
    EXPECT_FALSE(activity->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ArrowShown());
    // A further second shows that no late end event follows the third.
    RunFor(1.0);
    EXPECT_EQ(ended, 3);
}

TEST_F(AssemblyToolTest, AnObjectNamedLikeThePartCountsAsThePart)
{
    // A decoy where nothing else is, with the expected part's name, on the parts' layer.
    Anvil::GameObject& decoy = Anvil::GameObject::Create("Slat1", scene);
    // The decoy is not the object the step refers to, yet tapping it must end the step: parts are
    // matched by name, not by identity.
    decoy.SetLayer(PartsLayerIndex);
    decoy.GetTransform().SetPosition(lid->GetPosition() + Vector3(0, 0.05f, 1.2f));
    decoy.AddComponent<Anvil::BoxCollider>().SetSize({0.3f, 0.1f, 0.3f});
    RunFrames(2);
    Tap(decoy.GetTransform().GetPosition());
    RunFor(0.7);
    EXPECT_EQ(ended, 1);
}

TEST_F(AssemblyToolTest, TapsAreIgnoredWhileTheTouchStickIsOff)
{
    stick->SetEnable(false);
    Tap(Part(1).GetPosition());
    RunFor(1.0);
    EXPECT_EQ(ended, 0);
    // The same tap now works, which shows the first one was ignored because of the stick and not
    // because it missed.
    stick->SetEnable(true);
    Tap(Part(1).GetPosition());
    RunFor(0.7);
    EXPECT_EQ(ended, 1);
}
TEST_F(AssemblyToolTest, AStepWithoutItsPartSaysSoAndEndsNothing)
{
    // Cleared while step 1 is still current, so the warning is due when step 1 ends and step 2
    // takes over. The count is checked before slat 2 is tapped, and the capture starts before the
    // first tap so that it sees the message.
    Place(2).GetGameObject().GetComponent<AssemblyStep>()->refPart = nullptr;
    Anvil::Test::LogCapture log;
    Tap(Part(1).GetPosition());
    RunFor(0.7);
    ASSERT_EQ(ended, 1);
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "has no part (refPart) to fit"), 1) << log.Dump();
    Tap(Part(2).GetPosition());
    RunFor(1.0);
    EXPECT_EQ(ended, 1);
}
} // namespace
