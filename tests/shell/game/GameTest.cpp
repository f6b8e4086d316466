/*
 * Boots the whole shell from designer files written to a scratch directory and checks what the
 * bootstrap object brings up: injected shared objects, the menu, the engine loop, the first level
 * and the cover over it. Loading the boot scene only wakes the components; the start work, which
 * creates the menu and picks the level, needs frames to run. Tests therefore set the save record
 * before booting and a start level before the first frame.
 */
#include "shell/game/Game.h"

#include "core/engine/LoomEngine.h"
#include "core/inject/LoomInject.h"
#include "core/inject/LoomInjectContainer.h"
#include "core/log/L.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "shell/levels/LevelManager.h"
#include "shell/menu/Menu.h"
#include "shell/save/SaveBox.h"
#include "shell/transition/TransitionController.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using Loom::LoomEngine;

namespace
{
// Counts the engine's frame and physics-step calls.
struct Beat : Loom::ISystem, Loom::IExecuteSystem, Loom::IExecuteFixedSystem
{
    int frames = 0;
    int steps = 0;
    void Execute() override { ++frames; }
    void ExecuteFixed() override { ++steps; }
};

class GameTest : public Test::ShellFixture
{
  protected:
    void SetUp() override
    {
        // The base set-up prepares the assets root, so it comes before the templates, levels and
        // preset are written into it.
        ShellFixture::SetUp();
        WriteTransitionView();
        for (const char* name : {"LevelA", "LevelB", "LevelC"})
            WriteLevel(name);
        WritePreset({"LevelA", "LevelB", "LevelC"}, {true, true, true});
    }
    Game* Boot()
    {
        LoadBoot(
            R"({"type": "Game"}, {"type": "ResizeScreenHandler"}, {"type": "LevelManager", "levelsPreset": {"asset": "Levels/LevelsPreset"}},
                    {"type": "LevelLoader"})");
        return Anvil::SceneManager::FindObjectOfType<Game>();
    }
    // Returns the scene that the level manager loaded last. A start level of -1 leaves the choice
    // to the save record, and other values are zero-based indices into the preset.
    std::string FirstScene(int aStartLevel = -1)
    {
        Game* game = Boot();
        // Gives the caller a readable mismatch instead of a null dereference.
        if (!game) return "no game";
        // Has to happen before frames run, because the first level is chosen during them.
        game->SetStartLevel(aStartLevel);
        RunFor(1.0);
        return game->LevelManager()->LastScene();
    }
};

// No frame is run here, so the registration must already be done when the boot scene has loaded.
TEST_F(GameTest, WakingRegistersTheSharedObjectsForInjection)
{
    Game* game = Boot();
    ASSERT_TRUE(game);
    auto* locator = dynamic_cast<Loom::IServiceLocator*>(Loom::LoomInject::Injector());
    ASSERT_TRUE(locator);
    EXPECT_EQ(locator->Resolve<Game>().get(), game);
    EXPECT_EQ(locator->Resolve<Anvil::UIRoot>().get(), game->UiRoot());
    EXPECT_EQ(locator->Resolve<Anvil::UICamera>().get(), game->UiCamera());
    EXPECT_EQ(locator->Resolve<LevelManager>().get(), game->LevelManager());
    EXPECT_TRUE(game->UiRoot() && game->UiCamera() && game->LevelManager());
}

TEST_F(GameTest, StartingLogsTheBannerOnceAndSetsUpTheLoop)
{
    // Capturing begins before the boot so that the banner cannot be missed.
    Anvil::Test::LogCapture log;
    Game* game = Boot();
    ASSERT_TRUE(game);
    RunFrames(1);
    EXPECT_EQ(log.Count(Anvil::Severity::Verbose, "Game Template Ver.1.2.1"), 1) << log.Dump();
    EXPECT_FALSE(log.Contains("<")) << "markup is stripped";
    EXPECT_EQ(Loom::L::verbosity, Loom::Verbosity::Verbose);
    EXPECT_EQ(Anvil::Time::TargetFrameRate(), 60);
    Menu* menu = LoomEngine::Get<Menu>();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->GetController<TransitionController>());

    // Every frame and every physics step drive the Loom engine.
    auto* beat = LoomEngine::Add<Beat>(5);
    // Half a second at 60 frames per second makes 30 frames; 25 physics steps in the same time
    // mean a fixed step of 0.02 seconds.
    RunFor(0.5);
    EXPECT_EQ(beat->frames, 30);
    EXPECT_EQ(beat->steps, 25);
}

// Both objects start inactive. ActivateAll switches on the child and does not descend, so the
// grandchild keeps its own flag off.
TEST_F(GameTest, ActivatingTheUiRootWakesOnlyItsDirectChildren)
{
    auto& root = Anvil::GameObject::Create("Root", scene);
    auto& child = Anvil::GameObject::Create("Child", root.GetTransform());
    auto& grandchild = Anvil::GameObject::Create("Grandchild", child.GetTransform());
    child.SetActive(false);
    grandchild.SetActive(false);
    Game::ActivateAll(root.GetTransform());
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(grandchild.ActiveSelf());
}

TEST_F(GameTest, TheFirstLevelIsTheSavedOneOrARandomOneOnceTheListIsPlayed)
{
    // The list has indices 0 to 2. A saved 2 gives LevelC, a saved 3 is past the end and allows a
    // random pick, and -2 warns and starts at LevelA. In the last row start level 1 overrides the
    // saved 0 and gives LevelB.
    const struct
    {
        const char* name;
        int saved;
        int start;
        std::vector<std::string> allowed;
        const char* warning;
    } cases[] = {
        {"a first run", 0, -1, {"LevelA"}, nullptr},
        {"a saved level", 2, -1, {"LevelC"}, nullptr},
        {"played through", 3, -1, {"LevelA", "LevelB", "LevelC"}, nullptr},
        {"a record below the list", -2, -1, {"LevelA"}, "Saved levelIndex -2 is below 0"},
        {"--level", 0, 1, {"LevelB"}, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SaveBox box;
        box.levelIndex = c.saved;
        SaveBoxLoader::Write(box);
        Anvil::Test::LogCapture log;
        const std::string first = FirstScene(c.start);
        // A random pick can only be checked for membership, so each case lists the scenes it
        // accepts.
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), first), c.allowed.end()) << first;
        if (c.warning)
        {
            EXPECT_EQ(log.Count(Anvil::Severity::Warning, c.warning), 1) << log.Dump();
        }
        // Picking a level must not write back a corrected index: even -2 stays in the record.
        EXPECT_EQ(SaveBoxLoader::Load().levelIndex, c.saved) << "the record is kept as it was";
        // Ends this boot so that the next case starts without its scene.
        Anvil::SceneManager::Shutdown();
    }
}

TEST_F(GameTest, TheCoverFadesOnceTheFirstLevelHasLoaded)
{
    Game* game = Boot();
    ASSERT_TRUE(game);
    // The menu and its controller exist only after this frame, and the handler must be subscribed
    // before the cover has finished fading.
    RunFrames(1);
    auto* transition = LoomEngine::Get<Menu>()->GetController<TransitionController>();
    int hidden = 0;
    transition->EventHideComplete.Subscribe([&] { ++hidden; });
    RunFor(0.2);
    EXPECT_EQ(hidden, 0);
    // At 0.2 seconds the cover is still hiding; by 0.8 seconds it has reported completion exactly
    // once.
    RunFor(0.6);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(game->LevelManager()->IsLevelLoaded());
}

TEST_F(GameTest, DestroyingTheBootstrapTakesTheMenuOutOfTheEngine)
{
    Game* game = Boot();
    RunFrames(1);
    ASSERT_TRUE(LoomEngine::Get<Menu>());
    // The game pointer belongs to the destroyed object and must not be used after this.
    Anvil::Object::Destroy(&game->GetGameObject());
    RunFrames(1);
    EXPECT_EQ(LoomEngine::Get<Menu>(), nullptr);
}
} // namespace
