/*
 * Checks the trigger that camera movements call into, and the episode whose levels it advances.
 * Moving and stopping the camera blocks and frees the tools, and camera positions are counted on
 * the stage. The episode's progress is kept in Prefs: the trigger changes the counters there, and
 * an episode reads them on its first frame to place a level. Tests that set a stored level
 * therefore do so before running that frame.
 */
#include "gameplay/states/CameraTriger.h"

#include "gameplay/states/ManagerEpisode.h"
#include "gameplay/states/StageController.h"
#include "gameplay/states/StartController.h"
#include "gameplay/ui/UIManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Transform.h"
#include "tests/gameplay/GameplayFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using Anvil::Prefs;

namespace
{
class CameraTrigerTest : public Test::GameplayFixture
{
  protected:
    // An episode of aLevels entries (each a small template) with a trigger below it.
    CameraTriger& Episode(int aLevels)
    {
        // The entries share one minimal template, so a placed level is recognised by the name
        // "Part(Clone)".
        Write("Episode/Part", R"({"name": "Part"})");
        auto& episode = Make<ManagerEpisode>("Episode");
        for (int i = 0; i < aLevels; ++i)
            episode.Levels.emplace_back(Anvil::Resources::Load("Episode/Part"), "Episode/Part");
        // Made as a child of the episode, which lets the tests reach the episode again as the
        // trigger's parent.
        return Make<CameraTriger>("Trigger", &episode.GetTransform());
    }
};

TEST_F(CameraTrigerTest, TheCameraBlocksTheToolsWhileItMovesAndHalfASecondAfter)
{
    auto& ui = Make<UIManager>("UI");
    auto& trigger = Make<CameraTriger>("Trigger");
    trigger.MoveCamera();
    EXPECT_TRUE(ui.isBlockMove);
    trigger.StopCamera();
    // Together the runs bracket the half second after the stop: still blocked at 0.45 s, free at
    // 0.55 s.
    RunFor(0.45);
    EXPECT_TRUE(ui.isBlockMove);
    RunFor(0.1);
    EXPECT_FALSE(ui.isBlockMove);
}

TEST_F(CameraTrigerTest, CameraPositionsAreCountedOnTheStage)
{
    auto& stage = Make<StageController>("Stage");
    auto& trigger = Make<CameraTriger>("Trigger");
    // Two calls raise the stage's counter from 0 to 2; the trigger needs a stage in the scene for
    // that.
    trigger.NextPositionCamera();
    trigger.NextPositionCamera();
    EXPECT_EQ(stage.NumStepCamera, 2);
    trigger.Hide();
    EXPECT_FALSE(trigger.GetGameObject().ActiveSelf());
}

// With three entries the last level is 2. Continue from there wraps to 0 and NextEpisode goes to
// 1, and both raise the episode by one. Inside the episode just the level moves on, from 1 to 2.
TEST_F(CameraTrigerTest, TheEpisodeCountersAdvanceAndWrapAtTheLastLevel)
{
    const struct
    {
        const char* name;
        int level;
        bool nextEpisode;
        int levelAfter, episodeAfter;
    } cases[] = {
        {"inside the episode", 1, false, 2, 0},
        {"last entry, continue", 2, false, 0, 1},
        {"last entry, next episode", 2, true, 1, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The counters must start fresh for each case, otherwise the episode and the last counter,
        // expected to be 1 every time, would carry over.
        Prefs::DeleteAll();
        Prefs::SetInt(ManagerEpisode::LevelKey, c.level);
        CameraTriger& trigger = Episode(3);
        c.nextEpisode ? trigger.NextEpisode() : trigger.Continue();
        // The fallback of -1 tells a counter that was not written from one that was set to 0.
        EXPECT_EQ(Prefs::GetInt(ManagerEpisode::LevelKey, -1), c.levelAfter);
        EXPECT_EQ(Prefs::GetInt(ManagerEpisode::EpisodeKey, 0), c.episodeAfter);
        EXPECT_EQ(Prefs::GetInt(ManagerEpisode::MetricaKey, -1), 1);
    }
}

TEST_F(CameraTrigerTest, AnEpisodePlacesTheStoredLevelAndTurnsAFirstRunIntoLevelOne)
{
    CameraTriger& trigger = Episode(3);
    // Set after the episode is made but before its first frame, which is when the stored level is
    // read. The 0 is then replaced by 1 in the store.
    Prefs::SetInt(ManagerEpisode::LevelKey, 0);
    RunFrames(1);
    EXPECT_EQ(Prefs::GetInt(ManagerEpisode::LevelKey), 1);
    Anvil::Transform& episode = *trigger.GetTransform().GetParent();
    // The trigger is child 0, so the placed level is added behind it as child 1.
    ASSERT_EQ(episode.GetChildCount(), 2) << "the trigger and the placed level";
    EXPECT_EQ(episode.GetChild(1)->GetGameObject().GetName(), "Part(Clone)");
}

TEST_F(CameraTrigerTest, AStoredLevelPastTheEpisodeIsReportedAndPlacesNothing)
{
    CameraTriger& trigger = Episode(2);
    Prefs::SetInt(ManagerEpisode::LevelKey, 5);
    // The capture has to exist before the frame in which the episode starts and warns.
    Anvil::Test::LogCapture log;
    RunFrames(1);
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "Episode level 5 is outside the 2 levels of `Episode`"), 1)
        << log.Dump();
    EXPECT_EQ(trigger.GetTransform().GetParent()->GetChildCount(), 1) << "only the trigger";
    EXPECT_EQ(Prefs::GetInt(ManagerEpisode::LevelKey), 5) << "the counter is kept";
}

TEST_F(CameraTrigerTest, AStartControllerTurnsItsObject)
{
    auto& start = Make<StartController>("Start");
    // The rotation is applied on the first frame, not when it is assigned. The angle is compared
    // with a small tolerance, since it is read back from a stored rotation.
    start.StartRotation = Anvil::Math::Euler(0, 90, 0);
    RunFrames(1);
    EXPECT_NEAR(start.GetTransform().GetEulerAngles().y, 90.f, 0.01f);
}
} // namespace
