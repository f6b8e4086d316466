/*
 * Drives game state changes and time effects through the game manager and checks what follows from
 * them: which camera is live, which states the event reported, and what the global time scale
 * does. Level() builds the cameras, then the camera manager, then the game manager, and runs one
 * frame so that they start. The tests then call the manager and read back camera priorities, the
 * heard list or the time scale.
 */
#include "gameplay/states/GameManager.h"

#include "gameplay/states/CameraManager.h"
#include "platform/time/Time.h"
#include "platform/vcam/VirtualCamera.h"
#include "tests/gameplay/GameplayFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using States = GameManager::GameStates;

namespace
{
class GameManagerTest : public Test::GameplayFixture
{
  protected:
    // The five cameras of a level, a camera manager that found them, and a game manager.
    void Level()
    {
        // The order gives the indices: cams[1] is startCam, which the field of view checks rely
        // on.
        for (const char* name : {"stageCam", "startCam", "gameplayCam", "orderCam", "finishCam"})
            cams.push_back(&Camera(name));
        Make<CameraManager>("Cameras");
        manager = &Make<GameManager>("GameManager");
        // Subscribed before the first frame, so the Start state raised while the manager starts is
        // already in heard.
        GameManager::OnGameStateChange().Subscribe(manager->Watch(),
                                                   [this](States aState) { heard.push_back(aState); });
        RunFrames(1);
    }
    [[nodiscard]] std::string Live() const
    {
        // Names of live cameras are joined, so a comparison with a single name also fails when no
        // camera is live or two are, as in "startCamorderCam".
        std::string live;
        for (auto* cam : cams)
            if (cam->GetPriority() == CameraManager::LivePriority) live += cam->GetGameObject().GetName();
        return live;
    }

    std::vector<Anvil::VirtualCamera*> cams;
    GameManager* manager = nullptr;
    std::vector<States> heard;
};

TEST_F(GameManagerTest, StartingEntersStartWithTheStartCameraAtSixtyDegrees)
{
    Level();
    EXPECT_EQ(manager->GameState(), States::Start);
    EXPECT_EQ(heard, (std::vector<States>{States::Start}));
    EXPECT_EQ(Live(), "startCam");
    EXPECT_FLOAT_EQ(cams[1]->Lens().fieldOfView, 60.f);
}

TEST_F(GameManagerTest, EveryStateMakesItsCameraLiveAndPausedKeepsTheLastOne)
{
    Level();
    const struct
    {
        // Order matters: Paused directly follows GamePlay, so gameplayCam is the camera it has to
        // keep.
        States state;
        const char* live;
    } cases[] = {{States::Order, "orderCam"},     {States::GamePlay, "gameplayCam"},
                 {States::Paused, "gameplayCam"}, {States::Stage, "stageCam"},
                 {States::Finish, "finishCam"},   {States::Start, "startCam"}};
    for (const auto& c : cases)
    {
        manager->SetGameState(c.state);
        EXPECT_EQ(Live(), c.live) << static_cast<int>(c.state);
        EXPECT_EQ(manager->GameState(), c.state);
    }
}

TEST_F(GameManagerTest, WritingTheSameStateStillRaisesTheEvent)
{
    Level();
    // A value other than 60, so the last check can pass only if entering Start writes the field of
    // view again.
    cams[1]->Lens().fieldOfView = 40.f;
    manager->SetGameState(States::Start);
    manager->SetGameState(States::Start);
    EXPECT_EQ(heard, (std::vector<States>{States::Start, States::Start, States::Start}));
    EXPECT_FLOAT_EQ(cams[1]->Lens().fieldOfView, 60.f) << "entering Start resets the field of view";
}

TEST_F(GameManagerTest, AListenerDestroyedWithItsSceneHearsNothing)
{
    Level();
    int calls = 0;
    auto& other = Make<CameraManager>("Listener");
    GameManager::OnGameStateChange().Subscribe(other.Watch(), [&](States) { ++calls; });
    // No frame runs between this and the state change, so the subscription has to end with the
    // Destroy call itself.
    Anvil::Object::Destroy(&other.GetGameObject());
    manager->SetGameState(States::Order);
    EXPECT_EQ(calls, 0);
}

TEST_F(GameManagerTest, SlowMotionRampsInRealTimeAndIgnoresARequestWhileRunning)
{
    Level();
    manager->SetTime(0.5f, 1.f);
    EXPECT_TRUE(manager->SlowTimeInAction);
    // Half of the one second ramp from 1 to 0.5, at 60 frames a second: 1 - 0.5 * 0.5 = 0.75.
    RunFrames(30);
    EXPECT_NEAR(Anvil::Time::TimeScale(), 0.75f, 0.02f);
    manager->SetTime(0.2f, 0.f); // ignored: a ramp runs
    RunFrames(1);
    EXPECT_GT(Anvil::Time::TimeScale(), 0.5f);
    // 71 frames have run by now, more than the 60 the ramp needs.
    RunFrames(40);
    EXPECT_FLOAT_EQ(Anvil::Time::TimeScale(), 0.5f);
    EXPECT_FALSE(manager->SlowTimeInAction);

    manager->SetTime(0.3f, 2.f);
    RunFrames(10);
    manager->SetTime(1.f, 5.f); // always at once
    EXPECT_FLOAT_EQ(Anvil::Time::TimeScale(), 1.f);
    EXPECT_FALSE(manager->SlowTimeInAction);
    RunFrames(10);
    EXPECT_FLOAT_EQ(Anvil::Time::TimeScale(), 1.f) << "the ramp was stopped";
}

TEST_F(GameManagerTest, TimeFeedbackFreezesBrieflyInScaledTime)
{
    Level();
    manager->TimeFeedback();
    RunFrames(1);
    EXPECT_FLOAT_EQ(Anvil::Time::TimeScale(), 0.1f);
    RunFrames(90); // 1.5 s of real time, 0.15 s of scaled time
    EXPECT_FLOAT_EQ(Anvil::Time::TimeScale(), 0.1f);
    // 130 frames at scale 0.1 are about 0.22 s of scaled time, so the freeze has to end between
    // 0.15 s and 0.22 s.
    RunFrames(40);
    EXPECT_FLOAT_EQ(Anvil::Time::TimeScale(), 1.f);
}
} // namespace
