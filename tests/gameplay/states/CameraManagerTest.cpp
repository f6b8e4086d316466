/*
 * Checks how the level's cameras are collected and switched, and which order a stage offers. The
 * manager makes a camera live through priorities: the chosen one gets 10, the others 0. It gathers
 * cameras when it wakes and takes in those of a new stage later, so the order in which a test
 * makes them matters. The stage tests use a small pool component that records the index it is
 * given.
 */
#include "gameplay/states/CameraManager.h"

#include "gameplay/orders/IOrderPool.h"
#include "gameplay/states/StageController.h"
#include "platform/vcam/VirtualCamera.h"
#include "shell/save/SaveBox.h"
#include "tests/gameplay/GameplayFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;

namespace
{
class CameraManagerTest : public Test::GameplayFixture
{
};

TEST_F(CameraManagerTest, WakingCollectsTheTaggedCamerasAndMakesTheStartCameraLive)
{
    // Starting priorities of 3 and 7 are neither 10 nor 0, so the values read below must have been
    // set by the manager.
    auto& start = Camera("startCam", 3);
    auto& order = Camera("orderCam", 7);
    // Has the start camera's name but not the tag, so the tag alone decides that the list holds
    // two.
    auto& untagged = Make<Anvil::VirtualCamera>("startCam");
    auto& manager = Make<CameraManager>("Cameras");
    EXPECT_EQ(manager.cameras.size(), 2u);
    EXPECT_EQ(start.GetPriority(), 10);
    EXPECT_EQ(order.GetPriority(), 0);
    EXPECT_EQ(untagged.GetPriority(), 10) << "not tagged: not the manager's";
    EXPECT_EQ(manager.LiveCamera(), &start);

    // A name no camera has: every camera at 0, the live camera kept.
    manager.SetLive("nowhere");
    EXPECT_EQ(start.GetPriority(), 0);
    EXPECT_EQ(order.GetPriority(), 0);
    EXPECT_EQ(manager.LiveCamera(), &start);
}

// Adding the same camera twice leaves one entry. After it is destroyed, one frame is enough to
// drop it and to take over the new stage's camera of the same name, which SetLive must then find.
TEST_F(CameraManagerTest, CamerasOfAGoneLevelAreDroppedAndTheNextLevelsAdded)
{
    auto& manager = Make<CameraManager>("Cameras");
    auto& oldCam = Camera("orderCam");
    manager.AddCamera(&oldCam.GetGameObject());
    manager.AddCamera(&oldCam.GetGameObject());
    EXPECT_EQ(manager.cameras.size(), 1u);
    Anvil::Object::Destroy(&oldCam.GetGameObject());

    auto& stage = Make<StageController>("Stage");
    auto& newCam = Camera("orderCam");
    stage.stageCams.emplace_back(&newCam.GetGameObject());
    RunFrames(1);
    ASSERT_EQ(manager.cameras.size(), 1u);
    EXPECT_EQ(manager.cameras[0].Get(), &newCam.GetGameObject());
    manager.SetLive("orderCam");
    EXPECT_EQ(manager.LiveCamera(), &newCam);
}

TEST_F(CameraManagerTest, TheLiveCameraFollowsAFinishTarget)
{
    auto& finish = Camera("finishCam");
    auto& manager = Make<CameraManager>("Cameras");
    // Has to come first, as the target goes to whichever camera is live.
    manager.SetLive("finishCam");
    // The component does not matter here; its transform serves as the target.
    auto& target = Make<CameraManager>("Target").GetTransform();
    manager.SetFinishTargetCam(&target);
    EXPECT_EQ(finish.GetFollow(), &target);
    EXPECT_EQ(finish.GetLookAt(), &target);
}

struct Pool : Anvil::Component, IOrderPool
{
    int size = 3;
    // Neither a valid index nor the -1 used for an empty pool, so an untouched value can be told
    // from an offer.
    int offered = -99;
    int OrderCount() const override { return size; }
    void SetOfferedOrder(int aOrderIndex) override { offered = aOrderIndex; }
    bool Ticks() const override { return false; }
};

// The offer is the shown number less one, wrapped into the pool and kept from going negative: 8
// gives 7 % 3 = 1, 0 gives -1 and so 2, and -4 gives -5 and so 1. An empty pool has nothing to
// offer and gives -1.
TEST_F(CameraManagerTest, TheStageOffersTheOrderOfTheShownLevelNumber)
{
    const struct
    {
        int display, pool, offered;
    } cases[] = {{1, 3, 0}, {7, 3, 0}, {8, 3, 1}, {3, 1, 0}, {0, 3, 2}, {-4, 3, 1}, {5, 0, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(StageController::OfferedOrder(c.display, c.pool), c.offered) << c.display << " " << c.pool;

    SaveBox box;
    box.displayLevelIndex = 8;
    SaveBoxLoader::Write(box);
    auto& pool = Make<Pool>("Orders");
    Make<StageController>("Stage");
    // The stage makes its offer when it starts, which takes a frame; the pool was made before
    // that.
    RunFrames(1);
    EXPECT_EQ(pool.offered, 1);
}

TEST_F(CameraManagerTest, ALevelWithoutOrdersStartsAndOffersNothing)
{
    auto& stage = Make<StageController>("Stage");
    // Without a pool the stage must still get through its start.
    RunFrames(1);
    EXPECT_TRUE(stage.HasStarted());
    EXPECT_EQ(StageController::FindOrderPool(), nullptr);
}
} // namespace
