/*
 * Checks that pool presets are loaded in steps, by a scene component driven by frames and by a
 * system driven by the engine. The fixture writes presets with four, seven and no items; a test
 * gives them to a loader, records its events as strings and compares their order after a number of
 * frames or Execute calls. Both loaders pass through start, progress and complete, but they differ
 * in when start is raised. The pools they fill are then read through the static LoomPool.
 */
#include "core/pools/LoomPoolLoader.h"
#include "core/engine/LoomEngine.h"
#include "core/pools/LoomPoolLoaderSystem.h"

#include "platform/data/Instantiate.h"
#include "tests/core/pools/PoolTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Loom;
using Anvil::GameObject;
using Anvil::Severity;

namespace
{
class PoolLoaderTest : public Loom::Test::PoolFixture
{
  protected:
    void SetUp() override
    {
        // Runs first because it prepares the assets root and writes the Pool/ templates that the
        // presets below refer to.
        PoolFixture::SetUp();
        // Four pools in the first preset, seven in the second.
        Write("Presets/First", Preset({"A", "B", "C", "D"}));
        Write("Presets/Second", Preset({"E", "F", "G", "H", "I", "J", "K"}));
        Write("Presets/Empty", R"({"type": "LoomPoolPreset", "items": []})");
    }
    // Gives each name an item of initial size 1, with a comma before all but the first. One preset
    // item therefore means one pool with one copy.
    static std::string Preset(std::vector<std::string> aNames)
    {
        std::string items;
        for (const auto& n : aNames)
            items += (items.empty() ? "" : ", ") + std::string(R"({"template": {"asset": "Pool/)") + n +
                     R"("}, "initialSize": 1})";
        return R"({"type": "LoomPoolPreset", "items": [)" + items + "]}";
    }
    // A template because the component and the system share the member names but not a type.
    // Events and callbacks write into the same list, so its order also shows that an event is
    // raised before the matching callback.
    template <typename Loader> void Record(Loader& aLoader)
    {
        aLoader.EventStart.Subscribe([this](Loader*) { events.push_back("start"); });
        aLoader.EventProcess.Subscribe(
            [this](Loader*, float aProgress) {
                // Turns the fraction back into a count of 11 items. Adding 0.5 before the cut to
                // int absorbs float error, so 5/11 gives 5 and not 4. The figure is meaningful
                // only for tests that load both full presets.
                events.push_back("process " + std::to_string(static_cast<int>(aProgress * 11 + 0.5f)) +
                                 "/11");
            });
        aLoader.EventComplete.Subscribe([this](Loader*) { events.push_back("complete"); });
        aLoader.OnStart([this](Loader*) { events.push_back("onStart"); });
        aLoader.OnComplete([this](Loader*) { events.push_back("onComplete"); });
    }
    std::vector<std::string> events;
};
} // namespace

TEST_F(PoolLoaderTest, ComponentLoadsOverSeveralFrames)
{
    // Steps of 5 over 4 + 0 + 7 items reach 5, 10 and 11. The empty preset sits in the middle to
    // show that it neither uses up a step nor ends the loading.
    Write("Loader", R"({"name": "Loader", "components": [{"type": "LoomPoolLoader", "countPerStep": 5,
                        "pools": [{"asset": "Presets/First"}, {"asset": "Presets/Empty"}, {"asset": "Presets/Second"}]}]})");
    auto* loader = Anvil::InstantiateAs<LoomPoolLoader>("Loader");
    ASSERT_NE(loader, nullptr);
    Record(*loader);
    loader->StartLoading();
    EXPECT_TRUE(loader->IsStarted());
    EXPECT_TRUE(events.empty()); // nothing before the next frame
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "onStart", "process 5/11"}));
    EXPECT_EQ(LoomPool::GetPoolNames(),
              (std::vector<std::string>{"A", "B", "C", "D", "E"})); // E opens the second preset
    // The second frame reaches 10 and the third loads the last item, completing in that same
    // frame.
    RunFrames(1);
    RunFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "onStart", "process 5/11", "process 10/11",
                                                "process 11/11", "complete", "onComplete"}));
    EXPECT_FALSE(loader->IsStarted());
    EXPECT_EQ(LoomPool::Count(), 11u);

    GameObject* pools = Anvil::SceneManager::Find("Pools");
    ASSERT_NE(pools, nullptr);
    // Each pool has its own holder object below "Pools".
    EXPECT_EQ(pools->GetTransform().GetChildCount(), 11);

    Anvil::Test::LogCapture log;
    LoomPool::DebugInfo();
    // With an initial size of 1, each of the 11 pools reports one copy made.
    EXPECT_EQ(log.Count(Severity::Info, "grew by 1"), 11);
}

TEST_F(PoolLoaderTest, ComponentWithoutPresetsIsAsserted)
{
    Anvil::Test::LogCapture log;
    LoomPoolLoader& loader = GameObject::Create("Empty").AddComponent<LoomPoolLoader>();
    loader.StartLoading();
    EXPECT_FALSE(loader.IsStarted());
    EXPECT_EQ(log.Count(Severity::Assert, "Nothing for pooling!"), 1);
}

TEST_F(PoolLoaderTest, LoadOnStartBeginsByItself)
{
    Write("Loader", R"({"name": "Loader", "components": [{"type": "LoomPoolLoader", "loadOnStart": true,
                        "pools": [{"asset": "Presets/First"}]}]})");
    // StartLoading is not called here. The loadOnStart flag triggers it within these frames, and
    // three are enough for four items at the default step size.
    auto* loader = Anvil::InstantiateAs<LoomPoolLoader>("Loader");
    RunFrames(3);
    EXPECT_FALSE(loader->IsStarted());
    EXPECT_EQ(LoomPool::Count(), 4u);
}

TEST_F(PoolLoaderTest, SystemStartsAtOnceAndStepsWithTheEngine)
{
    // The engine is reached through static calls, so the scenario is set to null before the system
    // is added and again at the end.
    LoomEngine::SetScenario(nullptr);
    auto* system = LoomEngine::Add<LoomPoolLoaderSystem>(0);
    system->AddPreset("Presets/First").AddPreset("Presets/Second");
    Record(*system);
    system->StartLoading();
    // The system raises start inside StartLoading, where the component waits for the next frame.
    // Progress still comes only with Execute.
    EXPECT_EQ(events, (std::vector<std::string>{"start", "onStart"}));
    EXPECT_TRUE(system->IsStarted());

    Anvil::Test::LogCapture log;
    // A second start during loading only warns. The full event list below shows that it neither
    // repeats "start" nor resets the progress.
    system->StartLoading();
    EXPECT_EQ(log.Count(Severity::Warning, "Already started!"), 1);

    // Begins as true, so the check also fails if the handler never runs. By the time complete is
    // raised, the system already counts as stopped.
    bool startedDuringComplete = true;
    system->EventComplete.Subscribe([&](LoomPoolLoaderSystem* aS)
                                    { startedDuringComplete = aS->IsStarted(); });
    // Three calls do the loading. The fourth finds nothing left and must add no event.
    for (int i = 0; i < 4; ++i)
        LoomEngine::Execute();
    EXPECT_EQ(events, (std::vector<std::string>{"start", "onStart", "process 5/11", "process 10/11",
                                                "process 11/11", "complete", "onComplete"}));
    EXPECT_FALSE(startedDuringComplete);
    EXPECT_EQ(LoomPool::Count(), 11u);
    LoomEngine::SetScenario(nullptr);
}

TEST_F(PoolLoaderTest, SystemReportsMissingPresetsAndNothingToLoad)
{
    Anvil::Test::LogCapture log;
    LoomPoolLoaderSystem system;
    // A preset that can't be loaded is reported and not added, which leaves StartLoading with an
    // empty list to refuse.
    system.AddPreset("Presets/Missing");
    EXPECT_TRUE(system.pools.empty());
    EXPECT_EQ(log.Count(Severity::Assert, "Can't load `Presets/Missing` pool asset!"), 1);
    system.StartLoading();
    EXPECT_FALSE(system.IsStarted());
    EXPECT_EQ(log.Count(Severity::Assert, "Nothig for loading!"), 1);
}

TEST_F(PoolLoaderTest, PresetsWithoutItemsFinishAtFullProgress)
{
    LoomPoolLoaderSystem system;
    system.AddPreset("Presets/Empty");
    // Lies outside the 0 to 1 range of progress, so an event that is never raised can't pass. With
    // no items the share done would be 0/0, and the system reports 1 instead.
    float progress = -1.f;
    system.EventProcess.Subscribe([&](LoomPoolLoaderSystem*, float aProgress) { progress = aProgress; });
    system.StartLoading();
    system.Execute();
    EXPECT_FLOAT_EQ(progress, 1.f);
    EXPECT_FALSE(system.IsStarted());
}
