/*
 * Exercises the behaviour ToolBase gives to a tool: the tutorial hint, the started and ended
 * events, scoring by the indicator's colour, input gated by the touch stick, and detection of the
 * step zone. A probe tool records the calls the base makes, while the fixture supplies the
 * screens, a game manager and a score manager. Tools are created first and then given a frame to
 * start, so the game state at that moment decides how the hint appears. Results are read from the
 * in-game view, the save box, the score manager and the probe.
 */
#include "tools/base/ToolBase.h"

#include "gameplay/scoring/ScoreManager.h"
#include "gameplay/states/GameManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Transform.h"
#include "shell/menu/Menu.h"
#include "shell/save/SaveBox.h"
#include "tests/tools/ToolsFixture.h"
#include "tools/base/ArrowIndicator.h"
#include "ui/ingame/InGameView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Kiln;
using Anvil::Vector3;
using States = GameManager::GameStates;

namespace
{
// A tool that records what the base hands it.
struct ProbeTool : ToolBase
{
    std::vector<std::string> arrows; // the zone transforms CheckArrow saw, in order
    int frames = 0;
    void CheckArrow(Anvil::Transform& aOther) override { arrows.push_back(aOther.GetGameObject().GetName()); }
    void OnToolUpdate() override { ++frames; }
};

class ToolBaseTest : public Test::ToolsFixture
{
  protected:
    void SetUp() override
    {
        ToolsFixture::SetUp();
        MakeScreens();
        game = &Make<GameManager>("Stage");
        score = &game->GetGameObject().AddComponent<ScoreManager>();
        RunFrames(1); // the game manager starts in Start
    }
    // The tutorial index is set before a frame has run, because the tool deals with its hint when
    // it starts. Callers run a frame afterwards.
    ProbeTool& Tool(int aTutorial = 1)
    {
        Anvil::GameObject& go = Anvil::GameObject::Create("Tool", scene);
        auto& tool = go.AddComponent<ProbeTool>();
        tool.tutorialIndex = aTutorial;
        return tool;
    }
    // Counts living children only, so a hint that was destroyed but is still attached is left out.
    // Without an in-game view or holder the count is 0.
    [[nodiscard]] int HintsShown() const
    {
        auto* ingame = MenuController<InGameController>();
        const Anvil::Transform* holder = ingame && ingame->View() ? ingame->View()->tutHolder.Get() : nullptr;
        int alive = 0;
        if (holder)
            for (const Anvil::Transform* child : holder->Children())
                alive += child->GetGameObject().IsAlive() ? 1 : 0;
        return alive;
    }

    GameManager* game = nullptr;
    ScoreManager* score = nullptr;
};

TEST_F(ToolBaseTest, AToolMadeDuringPlayShowsItsHintAtOnceAndNeverListens)
{
    game->SetGameState(States::GamePlay);
    // Taken before the tool exists, so an equal count afterwards means the tool left no
    // subscription behind.
    const std::size_t listeners = GameManager::OnGameStateChange().Count();
    Tool();
    RunFrames(1);
    EXPECT_EQ(HintsShown(), 1);
    EXPECT_EQ(GameManager::OnGameStateChange().Count(), listeners);
}

TEST_F(ToolBaseTest, AToolMadeBeforePlayShowsItsHintHalfASecondAfterPlayBeginsOnce)
{
    Tool();
    RunFrames(1);
    EXPECT_EQ(HintsShown(), 0);
    // Taken after the tool's first frame, so it includes the tool's own subscription. The count is
    // expected to drop by one once the hint has been shown.
    const std::size_t listening = GameManager::OnGameStateChange().Count();
    game->SetGameState(States::Order);
    RunFor(1.0);
    EXPECT_EQ(HintsShown(), 0) << "only GamePlay shows the hint";
    game->SetGameState(States::GamePlay);
    // The two waits bracket the half second: at 0.45 s there is no hint yet, at 0.55 s there is
    // one.
    RunFor(0.45);
    EXPECT_EQ(HintsShown(), 0);
    RunFor(0.1);
    EXPECT_EQ(HintsShown(), 1);
    EXPECT_EQ(GameManager::OnGameStateChange().Count(), listening - 1) << "it stopped listening";
}

TEST_F(ToolBaseTest, EngagingTheToolRemovesTheHintAndRaisesStarted)
{
    game->SetGameState(States::GamePlay);
    ProbeTool& tool = Tool();
    int started = 0;
    tool.OnToolActionStarted.Subscribe([&] { ++started; });
    RunFrames(1);
    ASSERT_EQ(HintsShown(), 1);
    tool.ToolActionStart();
    RunFrames(1);
    EXPECT_EQ(HintsShown(), 0);
    EXPECT_EQ(started, 1);
}

TEST_F(ToolBaseTest, NoHintIndexShowsNoneButStillRemovesTheOneShown)
{
    game->SetGameState(States::GamePlay);
    Tool(0);
    RunFrames(1);
    ASSERT_EQ(HintsShown(), 1);
    // Index 0 is a real hint and -1 means none. Starting the second tool clears the hint that the
    // first one put up.
    Tool(-1);
    RunFrames(1);
    EXPECT_EQ(HintsShown(), 0);
}

TEST_F(ToolBaseTest, DefaultScoringReportsTheRunningCountOfPerfectSteps)
{
    ProbeTool& tool = Tool();
    auto& indicator = tool.GetGameObject().AddComponent<ArrowIndicator>();
    tool.arrowIndicator = &indicator;
    int ended = 0;
    tool.OnToolActionEnded.Subscribe([&] { ++ended; });
    RunFrames(1);
    // The reported number counts perfect steps over the tool's whole life and does not fall on a
    // miss: 1, 2, 2, 2, 3. The multiplier counts perfect steps in a row, so a Near or Off sets it
    // to 0 and the next Perfect starts again at 1.
    const struct
    {
        int colour;
        int reported;
        int multiplier;
    } steps[] = {{ArrowIndicator::Perfect, 1, 1},
                 {ArrowIndicator::Perfect, 2, 2},
                 {ArrowIndicator::Near, 2, 0},
                 {ArrowIndicator::Off, 2, 0},
                 {ArrowIndicator::Perfect, 3, 1}};
    for (const auto& s : steps)
    {
        indicator.SetIndicatorColor(s.colour);
        tool.ToolActionFinish();
        // Loaded afresh after every step, with no frame in between, so the count must be stored by
        // the time ToolActionFinish returns.
        EXPECT_EQ(SaveBoxLoader::Load().stepStars, s.reported);
        EXPECT_EQ(score->multiplierValue, s.multiplier);
    }
    EXPECT_EQ(ended, 5);
    EXPECT_EQ(tool.PerfectSteps(), 3);
}

TEST_F(ToolBaseTest, WithoutAnIndicatorAStepEndsUnscored)
{
    ProbeTool& tool = Tool();
    int ended = 0;
    tool.OnToolActionEnded.Subscribe([&] { ++ended; });
    RunFrames(1);
    SaveBox box = SaveBoxLoader::Load();
    // This tool has no perfect steps, so it could not report 7 itself. Finding 7 afterwards shows
    // that the step wrote nothing.
    box.stepStars = 7;
    SaveBoxLoader::Write(box);
    tool.ToolActionFinish();
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(SaveBoxLoader::Load().stepStars, 7);
}

TEST_F(ToolBaseTest, InputIsTakenOnlyWhileTheTouchStickIsEnabled)
{
    ProbeTool& tool = Tool();
    RunFrames(1);
    const struct
    {
        const char* name;
        bool enabled;
        bool active;
    } cases[] = {{"enabled", true, true}, {"disabled", false, false}, {"enabled again", true, true}};
    // The cases share one tool and run in order, so the last one shows that input comes back after
    // the stick was disabled.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        stick->SetEnable(c.enabled);
        EXPECT_EQ(tool.IsInputActive(), c.active);
        input.Script().Down({400, 900}).Up();
        RunFrames(1);
        EXPECT_EQ(tool.Pointer().Down(), c.active);
        // Lets the scripted release play out before the next case switches the stick.
        RunFrames(3);
    }
    EXPECT_GT(tool.frames, 0);
}

TEST_F(ToolBaseTest, WithoutATouchStickTheToolNeverTakesInput)
{
    // Removed before the tool is created, so the tool has no stick to find when it starts.
    Loom::LoomEngine::Get<Menu>()->DestroyController<TouchStickController>();
    ProbeTool& tool = Tool();
    input.Script().Down({400, 900}).Up();
    RunFrames(3);
    EXPECT_FALSE(tool.IsInputActive());
    EXPECT_FALSE(tool.Pointer().Down() || tool.Pointer().Up());
}

TEST_F(ToolBaseTest, TheStepZoneIsSeenWhileTheToolOverlapsIt)
{
    ProbeTool& tool = Tool();
    tool.GetGameObject().AddComponent<Anvil::SphereCollider>().SetRadius(0.2f);
    tool.GetGameObject().GetComponent<Anvil::SphereCollider>()->SetTrigger(true);
    tool.GetGameObject().AddComponent<Anvil::Rigidbody>().SetKinematic(true);
    // The two triggers sit at x = 2 and x = -2, out of reach of the tool's 0.2 sphere at the
    // origin. They differ only in side and tag, so the tag alone decides which one counts as the
    // step zone.
    for (const char* name : {"Zone", "Plain"})
    {
        Anvil::GameObject& zone = Anvil::GameObject::Create(name, scene);
        zone.GetTransform().SetPosition({name[0] == 'Z' ? 2.f : -2.f, 0, 0});
        zone.AddComponent<Anvil::BoxCollider>().SetTrigger(true);
        if (name[0] == 'Z') zone.SetTag(ToolBase::StepTriggerTag);
    }
    RunFor(0.1);
    EXPECT_FALSE(tool.WithinZone());
    tool.GetTransform().SetPosition({-2, 0, 0}); // into the untagged collider: nothing
    RunFor(0.1);
    EXPECT_FALSE(tool.WithinZone());
    EXPECT_TRUE(tool.arrows.empty());
    tool.GetTransform().SetPosition({2, 0, 0});
    RunFor(0.1); // five physics steps
    EXPECT_TRUE(tool.WithinZone());
    // CheckArrow runs on each physics step of the overlap. Asking for four of the five leaves room
    // for a step spent on entering.
    EXPECT_GE(tool.arrows.size(), 4u);
    const std::size_t staying = tool.arrows.size();
    tool.GetTransform().SetPosition({0, 0, 0});
    RunFor(0.1);
    EXPECT_FALSE(tool.WithinZone());
    ASSERT_EQ(tool.arrows.size(), staying + 1) << "one more call when it leaves";
    EXPECT_EQ(tool.arrows.back(), "Zone");
}
} // namespace
