/*
 * Loads levels through a LevelManager in a test scene and checks the order of engine calls, events
 * and one-shot callbacks. The fixture writes level and preset files, boots a scene that holds the
 * manager, then steps frames by hand and runs the Loom engine after each one. A spy system in the
 * engine writes to the same log as the tests' callbacks, so one list shows how the two interleave.
 * Files have to be written before the boot that reads them, and a test that boots more than once
 * drops cached assets and shuts the scene manager down in between.
 */
#include "shell/levels/LevelManager.h"

#include "core/delayed/LoomDelayed.h"
#include "core/engine/LoomEngine.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "shell/save/SaveBox.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using Anvil::Severity;
using Loom::LoomEngine;

namespace
{
// Counts the engine's Initialize and Cleanup calls and what it saw then.
struct PhaseSpy : Loom::ISystem, Loom::IInitializeSystem, Loom::ICleanupSystem
{
    // Set by the fixture right after the spy joins the engine. Both methods use it unchecked, so
    // no engine phase may run before that.
    std::vector<std::string>* log = nullptr;
    void Initialize() override
    {
        // The count is taken during the call, so the text tells whether the level's entities were
        // already in the engine.
        log->push_back("initialize with " + std::to_string(LoomEngine::Entities().size()) + " entities");
    }
    void Cleanup() override
    {
        log->push_back("cleanup with " + std::to_string(LoomEngine::Entities().size()) + " entities");
    }
};

class LevelManagerTest : public Test::ShellFixture
{
  protected:
    void SetUp() override
    {
        ShellFixture::SetUp();
        spy = LoomEngine::Add<PhaseSpy>(0);
        spy->log = &log;
    }

    // Callers assert the result, since a scene without a manager gives them nothing to test. The
    // pointer has to be fetched again after each scene shutdown.
    LevelManager* Boot()
    {
        LoadBoot();
        manager = Anvil::SceneManager::FindObjectOfType<LevelManager>();
        return manager;
    }
    // Frames run with the Loom engine driven as the bootstrap drives it.
    void Frames(int aCount)
    {
        // The engine gets one pass per scene frame. Running all frames first and the engine once
        // would hide work that takes several passes.
        for (int i = 0; i < aCount; ++i)
        {
            RunFrames(1);
            LoomEngine::Execute();
        }
    }
    // Converts at 60 frames a second and rounds to the nearest: 0.3 s gives 18.5, cut to 18.
    // Without the added half, a product just under a whole number would lose a frame.
    void Seconds(float aSeconds) { Frames(static_cast<int>(aSeconds * 60.f + 0.5f)); }
    // Loads and waits until the one-shot callback ran.
    bool LoadAndWait(const std::function<void()>& aStart, int aMaxFrames = 120)
    {
        bool loaded = false;
        // Registered before the request, so a manager that answers at once still sets the flag and
        // the loop then runs no frame. Otherwise the wait ends after aMaxFrames, 120 being two
        // seconds.
        manager->OnLoaded([&] { loaded = true; });
        aStart();
        for (int i = 0; i < aMaxFrames && !loaded; ++i)
            Frames(1);
        return loaded;
    }

    std::vector<std::string> log;
    PhaseSpy* spy = nullptr;
    LevelManager* manager = nullptr;
};

TEST_F(LevelManagerTest, ALoadedLevelHasItsStageEntitiesAddedAndTheEngineInitialisedBeforeTheCallback)
{
    WriteLevel("LevelA", 3);
    WritePreset({"LevelA"});
    ASSERT_TRUE(Boot());
    int events = 0;
    manager->EventFinishLoading.Subscribe(
        [&]
        {
            log.push_back("event");
            ++events;
        });
    manager->OnLoaded([&] { log.push_back("callback"); });
    manager->LoadLevel(0);
    EXPECT_FALSE(manager->IsLevelLoaded());
    Frames(3);
    // Exact equality is meant: progress rests on this value instead of passing through it.
    EXPECT_EQ(manager->Loader()->Progress(), 0.9f) << "activation waits for the designed pause";
    // These 18 frames bring the total since the request to 21.
    Seconds(0.3f);
    ASSERT_TRUE(manager->IsLevelLoaded());
    // No cleanup entry comes first, because the first load has no level to leave.
    EXPECT_EQ(log, (std::vector<std::string>{"initialize with 3 entities", "event", "callback"}));
    EXPECT_EQ(manager->LastScene(), "LevelA");
    EXPECT_EQ(Anvil::SceneManager::GetActiveScene()->GetName(), "LevelA");

    // One-shot: a second load runs the event, not the old callback.
    WriteLevel("LevelB");
    log.clear();
    ASSERT_TRUE(LoadAndWait([&] { manager->UnloadCurrentAndLoad("LevelB"); }));
    EXPECT_EQ(events, 2);
    // LevelB was written without a count and brings two entities. Cleanup sees none, so LevelA's
    // three have left the engine before that phase runs.
    EXPECT_EQ(log,
              (std::vector<std::string>{"cleanup with 0 entities", "initialize with 2 entities", "event"}));
    EXPECT_EQ(Anvil::SceneManager::GetSceneByName("LevelA"), nullptr);
    EXPECT_EQ(manager->ScenesHistory(), (std::vector<std::string>{"LevelA", "LevelB"}));
}

TEST_F(LevelManagerTest, TheEntitiesLeaveTheEngineWhileTheOldLevelStillExists)
{
    WriteLevel("LevelA", 2);
    WritePreset({"LevelA"});
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(LoadAndWait([&] { manager->LoadLevel(0); }));
    // Both start at values that fail the checks below, so a callback that never ran cannot pass.
    bool sceneThere = false;
    std::size_t entities = 99;
    manager->OnUnloaded(
        [&]
        {
            sceneThere = Anvil::SceneManager::Find("Stage") != nullptr;
            entities = LoomEngine::Entities().size();
        });
    // Index 0 is the level already loaded, so this replaces LevelA with a fresh copy of itself.
    // The two entities counted at the end belong to the new copy.
    ASSERT_TRUE(LoadAndWait([&] { manager->UnloadCurrentAndLoad(0); }));
    EXPECT_TRUE(sceneThere);
    EXPECT_EQ(entities, 0u);
    EXPECT_EQ(LoomEngine::Entities().size(), 2u);
}

// Requests that cannot load anything are reported, load nothing, and still hand the loaded
// callback on, so a transition waiting for it uncovers the game instead of hanging.
TEST_F(LevelManagerTest, RequestsThatCannotLoadAreReportedAndTheFlowGoesOn)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> levels;
        std::function<void(LevelManager&)> request;
        const char* message;
    };
    // With one level in the list only index 0 is valid, so -1 and 1 are the nearest misses. A
    // random pick from an empty list yields -1 and ends in the same message as asking for -1
    // directly.
    const std::vector<Case> cases = {
        {"below the list",
         {"LevelA"},
         [](LevelManager& m) { m.LoadLevel(-1); },
         "Index of level out of bounds (-1)."},
        {"past the list",
         {"LevelA"},
         [](LevelManager& m) { m.LoadLevel(1); },
         "Index of level out of bounds (1)."},
        {"switch past the list",
         {"LevelA"},
         [](LevelManager& m) { m.UnloadCurrentAndLoad(5); },
         "Index of level out of bounds (5)."},
        {"random from an empty list",
         {},
         [](LevelManager& m) { m.LoadRandom(); },
         "Index of level out of bounds (-1)."},
        {"a missing scene file",
         {"Nowhere"},
         [](LevelManager& m) { m.LoadLevel(0); },
         "Can't load the level scene `Nowhere`"},
    };
    // LevelA exists in every case, so the range cases fail on their index and not on a file. Only
    // `Nowhere` lacks one.
    WriteLevel("LevelA");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WritePreset(c.levels);
        // Drops the preset cached by the case before, so that the boot reads the list just
        // written.
        Anvil::Resources::UnloadAll();
        ASSERT_TRUE(Boot());
        Anvil::Test::LogCapture capture;
        EXPECT_TRUE(LoadAndWait([&] { c.request(*manager); }));
        EXPECT_FALSE(manager->IsLevelLoaded());
        EXPECT_EQ(capture.Count(Severity::Warning, c.message), 1) << capture.Dump();
        // Clears this case's scenes, so the next boot cannot find the old manager.
        Anvil::SceneManager::Shutdown();
    }
}

TEST_F(LevelManagerTest, WithoutAPresetEveryUseAssertsAndTheFlowGoesOn)
{
    Anvil::Test::LogCapture capture;
    // Here the manager is listed without a preset, which is why the test loads its own scene
    // instead of calling Boot().
    LoadBoot(R"({"type": "LevelManager"}, {"type": "LevelLoader"})");
    manager = Anvil::SceneManager::FindObjectOfType<LevelManager>();
    ASSERT_TRUE(manager);
    EXPECT_EQ(manager->TotalLevels(), 0);
    EXPECT_TRUE(LoadAndWait([&] { manager->LoadLevel(0); }));
    // TotalLevels and LoadLevel must each warn at least once. How often a single load consults the
    // preset is left open.
    EXPECT_GE(capture.Count(Severity::Warning, "LevelsPreset is not setted!"), 2) << capture.Dump();
}

TEST_F(LevelManagerTest, WithoutALoaderTheManagerAssertsWhenItWakes)
{
    // The capture has to exist before the scene loads, because the warning comes while the manager
    // wakes.
    Anvil::Test::LogCapture capture;
    LoadBoot(R"({"type": "LevelManager"})");
    EXPECT_EQ(capture.Count(Severity::Warning, "LevelManager needs a `LevelLoader` on `Bootstrap`."), 1)
        << capture.Dump();
}

TEST_F(LevelManagerTest, RandomPicksNeverRepeatTheLevelJustPlayed)
{
    WritePreset({"A", "B", "C"}, {true, true, true});
    ASSERT_TRUE(Boot());
    int previous = manager->SelectRandomLevel();
    std::vector<float> weights;
    for (const auto& item : manager->RandomLevels())
        weights.push_back(item.probability);
    // The level just picked drops to weight 0, which keeps it out of the next draw, while the
    // others stand at 1.05. A first pick of 1 gives 1.05, 0, 1.05.
    std::vector<float> expected = {1.05f, 1.05f, 1.05f};
    expected[static_cast<std::size_t>(previous)] = 0.f;
    EXPECT_EQ(weights, expected);
    std::vector<int> seen(3, 0);
    for (int i = 0; i < 300; ++i)
    {
        const int next = manager->SelectRandomLevel();
        ASSERT_NE(next, previous);
        ++seen[static_cast<std::size_t>(next)];
        previous = next;
    }
    // An even spread of 300 picks is about 100 each. The limit of 50 leaves wide room for chance
    // but still catches a level that is hardly drawn.
    for (int n : seen)
        EXPECT_GT(n, 50);
}

TEST_F(LevelManagerTest, RandomPicksSkipLevelsNotFlaggedAndFallBackToTheShownLevelNumber)
{
    WritePreset({"A", "B", "C"}, {false, true, false});
    ASSERT_TRUE(Boot());
    // The rule against repeats gives way when there is no other flagged level. Level 1 has to come
    // back each time.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(manager->SelectRandomLevel(), 1) << "the only flagged level, picked again";

    // No level flagged: the shown level number modulo the list.
    std::vector<std::string> ten;
    for (int i = 0; i < 10; ++i)
        ten.push_back("L" + std::to_string(i));
    WritePreset(ten);
    WriteLevel("L2");
    // The cached preset and the first boot's scenes both have to go, or the second boot could work
    // with the three-level list or the old manager.
    Anvil::Resources::UnloadAll();
    Anvil::SceneManager::Shutdown();
    ASSERT_TRUE(Boot());
    SaveBox box;
    // 12 % 10 = 2, the index of L2, the one level here that has a scene file. The save is written
    // before LoadRandom so that the pick can use it.
    box.displayLevelIndex = 12;
    SaveBoxLoader::Write(box);
    ASSERT_TRUE(LoadAndWait([&] { manager->LoadRandom(); }));
    EXPECT_EQ(manager->LastScene(), "L2");
}

TEST_F(LevelManagerTest, TheHistoryKeepsTheTenNewestScenes)
{
    std::vector<std::string> names;
    for (int i = 0; i < 11; ++i)
    {
        names.push_back("Level" + std::to_string(i));
        WriteLevel(names.back(), 1);
    }
    WritePreset(names);
    ASSERT_TRUE(Boot());
    ASSERT_TRUE(LoadAndWait([&] { manager->LoadLevel(0); }));
    for (int i = 1; i < 11; ++i)
        ASSERT_TRUE(LoadAndWait([&] { manager->UnloadCurrentAndLoad(i); }));
    // Eleven loads against a limit of ten push out Level0. The order stays oldest first, from
    // Level1 to Level10.
    EXPECT_EQ(manager->ScenesHistory(), std::vector<std::string>(names.begin() + 1, names.end()));
    // Each switch must have unloaded the scene before it, so only the last one is still there.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Anvil::SceneManager::GetSceneByName(names[static_cast<std::size_t>(i)]), nullptr) << i;
    EXPECT_NE(Anvil::SceneManager::GetSceneByName("Level10"), nullptr);
}
} // namespace
