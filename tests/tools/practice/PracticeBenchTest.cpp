/*
 * Checks how the practice bench takes a piece through its activities, using a small piece written
 * as JSON and a probe tool that ends a step on request. SetUp registers the probe, writes the
 * assets, builds the stage with its bench and stores a known save before the first frames run.
 * Tests then call Step to move from activity to activity, and look at the grades the bench
 * gathers, the save it puts back and the new piece that follows after the delay.
 */
#include "tools/practice/PracticeBench.h"

#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/states/GameManager.h"
#include "gameplay/workobjects/ActivityController.h"
#include "platform/data/Resources.h"
#include "platform/scene/Transform.h"
#include "shell/save/SaveBox.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/base/ToolBase.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Kiln;

namespace
{
// A bench with a two-activity practice piece written for the test: each activity's tool ends its
// steps when told to (a probe tool), so the bench's sequencing is seen without any gesture.
struct ProbeTool : ToolBase
{
    void Start() override
    {
        ToolBase::Start();
        // The returned step is not used; the call is made for its effect on the activity, here for
        // the first step and in Finish after each ended one.
        if (ActivityController* activity = Activity()) activity->GetCurrentStep();
    }
    void Finish(bool aPerfect)
    {
        // The stars are recorded before the end is raised, so listeners to the event find the step
        // already graded. The activity is asked for its current step last, once those listeners
        // have run.
        CheckForStars(aPerfect);
        OnToolActionEnded.Raise();
        if (ActivityController* activity = Activity()) activity->GetCurrentStep();
    }
};

class PracticeBenchTest : public Test::ToolsFixture
{
  protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        // The type is registered under the name the JSON uses, before any asset that names it is
        // loaded.
        Anvil::RegisterComponent<ProbeTool>("ProbeTool");
        MakeScreens();
        Write("Tools/Probe", R"({"name": "Probe", "components": [{"type": "ProbeTool"}]})");
        // Builds the JSON of one activity, closing and reopening the raw strings around the
        // inserted names. For "First" and 3 it gives steps S0, S1 and S2 with a comma before each
        // but the first, and a stepsHolder that points to "First/Steps".
        const auto activity = [](const char* aName, int aSteps)
        {
            std::string steps;
            for (int i = 0; i < aSteps; ++i)
                steps += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) +
                         R"(", "components": [{"type": "ToolStepTrigger"}]})";
            return std::string(R"({"name": ")") + aName +
                   R"(", "components": [{"type": "ActivityController", "tool": {"asset": "Tools/Probe"},
                    "stepsHolder": {"ref": ")" +
                   aName + R"(/Steps", "component": "Transform"}}],
                    "children": [{"name": "Steps", "children": [)" +
                   steps + "]}]}";
        };
        // The order of the references in the activities list, First and then Second, is the order
        // the tests expect the bench to follow.
        Write("Tools/Practice/Probe",
              R"({"name": "ProbePiece", "components": [{"type": "WorkObjectController", "activities": [
                     {"ref": "First", "component": "ActivityController"},
                     {"ref": "Second", "component": "ActivityController"}]}],
                  "children": [)" +
                  activity("First", 3) + "," + activity("Second", 2) + "]}");
        auto& stage = Make<GameManager>("Stage");
        stage.GetGameObject().AddComponent<ScoreManager>();
        bench = &stage.GetGameObject().AddComponent<PracticeBench>();
        bench->piece = Anvil::Prefab(Anvil::Resources::Load("Tools/Practice/Probe"), "Tools/Practice/Probe");
        bench->restartDelay = 1.f;
        bench->EventFinished.Subscribe([this] { ++finished; });
        // The save is written before any frame runs, so these are the values the bench has to put
        // back. One activity star differs from what three perfect steps leave, which makes the
        // change and its undoing visible.
        saved.cashBalance = 77;
        saved.activityStars = 1;
        saved.stepStars = 0;
        SaveBoxLoader::Write(saved);
        RunFrames(3);
    }
    [[nodiscard]] ProbeTool* Probe() const
    {
        // Gives null both when the bench has no current activity and when the active tool is not a
        // probe.
        ActivityController* activity = bench->CurrentActivity();
        return activity ? dynamic_cast<ProbeTool*>(activity->activeTool.Get()) : nullptr;
    }
    // Ends the current step of the current activity.
    void Step(bool aPerfect)
    {
        // A failed ASSERT leaves this helper but not the test that called it, which goes on to its
        // own checks.
        ASSERT_TRUE(Probe());
        Probe()->Finish(aPerfect);
        RunFrames(1);
    }

    PracticeBench* bench = nullptr;
    SaveBox saved;
    int finished = 0;
};

TEST_F(PracticeBenchTest, ThePieceIsPutInPlayAndItsActivitiesRunOneAfterAnotherAlone)
{
    EXPECT_EQ(GameManager::Instance()->GameState(), GameManager::GameStates::GamePlay);
    ASSERT_TRUE(bench->Piece());
    const Anvil::Transform& piece = bench->Piece()->GetTransform();
    EXPECT_TRUE(piece.Find("First")->GetGameObject().ActiveSelf());
    EXPECT_FALSE(piece.Find("Second")->GetGameObject().ActiveSelf()) << "one activity at a time";
    for (int i = 0; i < 3; ++i)
        Step(true);
    // Three perfect steps out of three grade as 3. Further down, two failed steps out of two still
    // grade as 1, not 0.
    EXPECT_EQ(bench->Grades(), (std::vector<int>{3}));
    EXPECT_TRUE(piece.Find("Second")->GetGameObject().ActiveSelf());
    Step(false);
    Step(false);
    EXPECT_EQ(bench->Grades(), (std::vector<int>{3, 1}));
    EXPECT_TRUE(bench->IsFinished());
    EXPECT_EQ(finished, 1);
}

TEST_F(PracticeBenchTest, TheRecordIsAsItWasAfterThePieceAndAFreshPieceFollows)
{
    for (int i = 0; i < 3; ++i)
        Step(true);
    EXPECT_NE(SaveBoxLoader::Load().activityStars, saved.activityStars) << "graded while it runs";
    Step(true);
    Step(true);
    RunFrames(1);
    const SaveBox after = SaveBoxLoader::Load();
    EXPECT_EQ(after.totalStars, saved.totalStars) << "the work object's grade is not kept either";
    EXPECT_EQ(after.activityStars, saved.activityStars);
    EXPECT_EQ(after.stepStars, saved.stepStars);
    EXPECT_EQ(after.cashBalance, saved.cashBalance);
    // The address is kept for comparison and must not be followed after the wait, since the worked
    // piece has been replaced by then.
    const Anvil::GameObject* first = bench->Piece();
    // Slightly longer than the restart delay of 1 s set in SetUp.
    RunFor(1.2);
    EXPECT_EQ(bench->Rounds(), 1);
    EXPECT_NE(bench->Piece(), first) << "a fresh piece replaced the worked one";
    EXPECT_FALSE(bench->IsFinished());
    EXPECT_TRUE(bench->Grades().empty());
}

TEST_F(PracticeBenchTest, LeavingInTheMiddleOfAPiecePutsTheRecordBack)
{
    Step(true);
    EXPECT_EQ(SaveBoxLoader::Load().stepStars, 1);
    // One perfect step has raised the saved step stars from 0 to 1; destroying the bench in
    // mid-piece has to bring back the 0, and the frame that follows lets the destruction take
    // effect.
    Anvil::Object::Destroy(&bench->GetGameObject());
    RunFrames(1);
    EXPECT_EQ(SaveBoxLoader::Load().stepStars, saved.stepStars);
}
} // namespace
