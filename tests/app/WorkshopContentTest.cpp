// The shipped workshop content, headless through the real game modules: every level scene of a setting
// and every product preview loads and runs a few seconds without a warning, with what the game relies on.
#include "app/GameModules.h"
#include "gameplay/orders/OrdersManager.h"

#include "platform/app/Application.h"
#include "platform/data/Instantiate.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatch.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/vcam/PreviewCamera.h"
#include "platform/vcam/VirtualCamera.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <unistd.h>

namespace
{
using namespace Anvil;

// Runs aScene headless for aFrames frames; aCheck is called in LateUpdate on aCheckFrame.
void RunScene(const std::string& aScene, int aFrames, long long aCheckFrame,
              const std::function<void()>& aCheck)
{
    // Scene name and process id together keep parameterised runs and parallel test processes from
    // sharing a data directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("wb-content-" + aScene + "-" + std::to_string(::getpid()));
    AppOptions o;
    o.mode = AppMode::Headless;
    o.frames = aFrames;
    o.scene = aScene;
    o.dataDir = dir.string();
    o.logLevel = Severity::Info;
    Application app(o);
    Workbench::InstallGameModules(app);
    app.OnInit(
        [&](Application&)
        {
            FrameLoop::AddStage(FrameStage::LateUpdate,
                                [&](float)
                                {
                                    // The check runs on one exact frame, so aCheckFrame has to be
                                    // a frame the run reaches within aFrames. Otherwise aCheck is
                                    // silently skipped, and callers have to notice that
                                    // themselves.
                                    if (Time::FrameCount() == aCheckFrame) aCheck();
                                });
            return true;
        });
    // Run returns after the last frame, so locals that aCheck captured by reference in the caller
    // are still alive whenever it is called. The expectation is non-fatal, so the data directory
    // is removed even after a failed run.
    EXPECT_EQ(app.Run(), 0);
    std::filesystem::remove_all(dir);
}

// The parameter is the name of the level scene to load.
class WorkshopLevel : public ::testing::TestWithParam<const char*>
{
};

TEST_P(WorkshopLevel, LoadsAndRunsWithTheCamerasStageAndABatchedSet)
{
    // Capturing starts before the application exists, so warnings from loading the scene count as
    // well as those from running it.
    Anvil::Test::LogCapture log;
    // Proves that the check ran at all. It is set first inside the lambda because a failing ASSERT
    // there leaves just the lambda, and the test then carries on here.
    bool checked = false;
    // The check comes on frame 10 of 360. The remaining frames still matter, since a warning
    // logged in any of them fails the count at the end.
    RunScene(
        GetParam(), 360, 10,
        [&]
        {
            checked = true;
            // A set makes the comparison independent of the order in which the cameras are found.
            // A missing name fails, and so does an extra tagged virtual camera with another name.
            std::set<std::string> names;
            for (GameObject* cam : SceneManager::FindGameObjectsWithTag("VCam"))
                if (cam->GetComponent<VirtualCamera>()) names.insert(cam->GetName());
            EXPECT_EQ(names, (std::set<std::string>{"stageCam", "startCam", "gameplayCam", "orderCam",
                                                    "finishCam"}));
            GameObject* stage = SceneManager::Find("Stage");
            // The child loop below dereferences the stage, so a missing one has to end the check
            // here.
            ASSERT_NE(stage, nullptr);
            // The Stage holds only the level's orders manager, with its pool of three, once it is filled in.
            for (int i = 0; i < stage->GetTransform().GetChildCount(); ++i)
            {
                const auto* orders =
                    stage->GetTransform().GetChild(i)->GetGameObject().GetComponent<Kiln::OrdersManager>();
                ASSERT_NE(orders, nullptr) << stage->GetTransform().GetChild(i)->GetGameObject().GetName();
                EXPECT_EQ(orders->OrderCount(), 3);
            }
            // Alone, the scene shows itself through its preview camera.
            auto* preview = SceneManager::FindObjectOfType<PreviewCamera>();
            ASSERT_NE(preview, nullptr);
            EXPECT_TRUE(preview->IsPreviewing());
            // The set's props are merged: a handful of draws for a hundred or more pieces.
            auto* batch = SceneManager::FindObjectOfType<StaticBatch>();
            ASSERT_NE(batch, nullptr);
            // The two limits work together: more than 60 source pieces show that the set was
            // really gathered, and fewer than 12 batches show that they were merged rather than
            // passed through one by one.
            EXPECT_GT(batch->SourceCount(), 60);
            EXPECT_LT(batch->BatchCount(), 12);
            // Counts the renderers still enabled at or below the batch object. Source pieces left
            // enabled there after merging would add to the total and push it past the limit.
            int drawn = 0;
            for (MeshRenderer* r : batch->GetGameObject().GetComponentsInChildren<MeshRenderer>())
                drawn += r->IsEnabled() ? 1 : 0;
            EXPECT_LT(drawn, 24);
        });
    EXPECT_TRUE(checked);
    EXPECT_EQ(log.Count(Severity::Warning), 0) << log.Dump();
}

// The last argument names each instance after its scene, so a failure reads as ending in Level02
// instead of a bare index. Test names must be unique and free of characters such as spaces or
// slashes, which a new scene name has to respect.
INSTANTIATE_TEST_SUITE_P(Settings, WorkshopLevel,
                         ::testing::Values("Level02", "Level03", "Level04", "Level05"),
                         [](const auto& aInfo) { return std::string(aInfo.param); });

TEST(WorkshopProducts, EveryPreviewModelBuildsAndRunsWithoutAWarning)
{
    Anvil::Test::LogCapture log;
    const char* products[] = {"WoodenStool",  "Birdhouse", "CoatRack",
                              "ShelfBracket", "Toolbox",   "GardenBench"};
    // Lives outside the check so that the models can be counted after the run.
    std::vector<Ref<GameObject>> made;
    // The models are built on frame 5 of 120, so they run through the later frames with the log
    // still being captured.
    RunScene("Level02", 120, 5,
             [&]
             {
                 for (const char* product : products)
                     for (const char* grade : {"Good", "Poor"})
                     {
                         // Product and grade are joined without a separator, for example
                         // Products/WoodenStoolGood.
                         const std::string path = std::string("Products/") + product + grade;
                         GameObject* go = Instantiate(path);
                         ASSERT_NE(go, nullptr) << path;
                         made.emplace_back(go);
                         const auto parts = go->GetComponentsInChildren<MeshRenderer>();
                         EXPECT_GE(parts.size(), 5u) << path;
                         // Having enough renderers is not sufficient, as a part can exist without
                         // a mesh; each one is checked and named on failure.
                         for (MeshRenderer* r : parts)
                             EXPECT_NE(r->GetRenderMesh(), nullptr)
                                 << path << " " << r->GetGameObject().GetName();
                     }
             });
    // Six products in two grades make 12. A failed ASSERT in the loop returns from the lambda and
    // skips the remaining models, which shows up here as a smaller number.
    EXPECT_EQ(made.size(), 12u);
    EXPECT_EQ(log.Count(Severity::Warning), 0) << log.Dump();
}

// The wood shop has no level scene of its own yet: a level adopts it as a template.
TEST(WorkshopSets, TheWoodShopSetBuildsAndMergesItsProps)
{
    Anvil::Test::LogCapture log;
    // Stays 0 if the check is skipped or stops at an ASSERT, so the lower limit after the run
    // fails in those cases too.
    int sources = 0;
    RunScene("Level02", 30, 3,
             [&]
             {
                 GameObject* set = Instantiate("Sets/WoodShop");
                 ASSERT_NE(set, nullptr);
                 ASSERT_NE(set->GetComponent<StaticBatch>(), nullptr);
                 // Build has to come before SourceCount, so that the number read belongs to this
                 // merge and is available in the same frame.
                 set->GetComponent<StaticBatch>()->Build();
                 sources = set->GetComponent<StaticBatch>()->SourceCount();
             });
    EXPECT_GT(sources, 60);
    EXPECT_EQ(log.Count(Severity::Warning), 0) << log.Dump();
}
} // namespace
