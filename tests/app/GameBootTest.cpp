// The shipped boot scene and sample levels in-process, headless, on a fixed frame: what the bootstrap
// does at start, in order, and how the level flow holds up against bad saved data and broken files.
#include "app/GameModules.h"
#include "core/engine/LoomEngine.h"
#include "gameplay/states/GameManager.h"
#include "gameplay/ui/Setting.h"
#include "gameplay/ui/UIManager.h"
#include "platform/audio/Audio.h"
#include "platform/base/AssetsRoot.h"
#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/tween/TweenStage.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UIWidget.h"
#include "platform/vcam/VcamSystem.h"
#include "shell/game/Game.h"
#include "shell/levels/LevelManager.h"
#include "shell/menu/Menu.h"
#include "shell/save/SaveBox.h"
#include "shell/transition/TransitionController.h"
#include "shell/transition/TransitionView.h"
#include "tests/shell/TempPrefs.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SceneFixture.h"
#include "ui/buttons/UIButtonTrigger.h"
#include "ui/lobby/LobbyController.h"
#include "ui/lobby/LobbyView.h"
#include "ui/touchstick/TouchStickController.h"
#include "ui/touchstick/TouchStickView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace Kiln;
using Anvil::Severity;

namespace
{
// Fixture that boots the real scenes on top of SceneFixture. SetUp installs what the boot scene
// needs, Boot starts the game, and Until steps frames towards a condition, which lets the tests
// wait for loads and fades without fixed sleeps.
class GameBootTest : public Anvil::Test::SceneFixture
{
  protected:
    void SetUp() override
    {
        SceneFixture::SetUp();
        Anvil::Resources::SetRoot(Anvil::FindAssetsRoot());
        // Scene files name their components by type, as the broken Level01 further down shows, so
        // the types are registered before a test loads a scene.
        Workbench::RegisterAllTypes();
        Anvil::InstallTweenStage();
        Anvil::Physics::Install();
        Anvil::VcamSystem::Install();
        prefs = std::make_unique<Kiln::Test::TempPrefs>();
    }
    void TearDown() override
    {
        SceneFixture::TearDown();
        // Released after the base teardown, so the preferences object outlives whatever the base
        // takes down.
        prefs.reset();
        Anvil::Resources::SetRoot(std::string());
    }
    // Gives null both when the boot scene fails to load and when it holds no Game, so tests assert
    // the result before they use it.
    Game* Boot()
    {
        if (!Anvil::SceneLoader::LoadScene("Boot")) return nullptr;
        return Anvil::SceneManager::FindObjectOfType<Game>();
    }
    template <typename T> T* Screen() { return MenuController<T>(); }
    // The controller and its view can exist while the lobby is still hidden, so only an active
    // view counts as up.
    bool LobbyUp()
    {
        auto* lobby = Screen<LobbyController>();
        return lobby && lobby->View() && lobby->View()->GetGameObject().ActiveSelf();
    }
    // Frames until aCondition holds (at most aLimit); the frames it took, or -1.
    int Until(const std::function<bool()>& aCondition, int aLimit = 600)
    {
        // The condition is tested before each frame: 0 means it held already, and with a limit of
        // 600 the last test comes after 599 frames. Callers check for a result of at least 0 to
        // turn a timeout into a failure.
        for (int i = 0; i < aLimit; ++i)
        {
            if (aCondition()) return i;
            RunFrames(1);
        }
        return -1;
    }

    std::unique_ptr<Kiln::Test::TempPrefs> prefs;
};

TEST_F(GameBootTest, AFirstRunCoversTheScreenLoadsLevelZeroAndShowsTheLobbyAQuarterSecondAfterIt)
{
    // The capture starts before Boot so that messages logged during start-up are counted too.
    Anvil::Test::LogCapture log;
    Game* game = Boot();
    ASSERT_TRUE(game);
    RunFrames(1);
    EXPECT_EQ(log.Count(Severity::Verbose, "Game Template Ver.1.2.1"), 1);
    auto* transition = Screen<TransitionController>();
    ASSERT_TRUE(transition && transition->View());
    EXPECT_FLOAT_EQ(transition->View()->Alpha(), 1.f) << "covered at once";
    auto* stick = Screen<TouchStickController>();
    ASSERT_TRUE(stick && stick->View());
    EXPECT_FALSE(stick->IsEnabled());
    EXPECT_FALSE(LobbyUp());

    // Every screen controller, in the order the bootstrap makes them.
    const auto& controllers = Loom::LoomEngine::Get<Menu>()->Controllers();
    // Pins the number of controllers: adding or removing one in the bootstrap means changing this
    // count. The transition comes first because it has to cover the screen while the rest starts.
    EXPECT_EQ(controllers.size(), 11u);
    EXPECT_EQ(dynamic_cast<TransitionController*>(controllers.front()), transition);

    LevelManager* levels = game->LevelManager();
    ASSERT_GE(Until([&] { return levels->IsLevelLoaded(); }), 0);
    EXPECT_EQ(levels->LastScene(), "Level01");
    EXPECT_TRUE(GameManager::Instance()) << "the level's game manager";
    EXPECT_EQ(GameManager::Instance()->GameState(), GameManager::GameStates::Start);
    const int lobbyAfter = Until([&] { return LobbyUp(); });
    // The count starts at the frame where the level was found loaded. A quarter of a second is 15
    // frames at 60 per second, and the window allows one frame less and two more.
    EXPECT_GE(lobbyAfter, 14);
    EXPECT_LE(lobbyAfter, 17) << "0.25 s after the load";
    EXPECT_TRUE(stick->IsEnabled()) << "the lobby waits for the first touch";
    EXPECT_EQ(log.Count(Severity::Error), 0) << log.Dump();
    EXPECT_EQ(log.Count(Severity::Assert), 0) << log.Dump();
}

// Saves a level index, boots, and compares the scene that was loaded with those allowed for that
// index. Indices count from 0, so 1 means Level02; 5 is just past the five levels and may give any
// of them, and -3 falls back to Level01.
TEST_F(GameBootTest, ASavedLevelPastTheListPlaysARandomOneAndOneBelowItPlaysTheFirst)
{
    const struct
    {
        int saved;
        std::vector<std::string> allowed;
    } cases[] = {
        {1, {"Level02"}}, {5, {"Level01", "Level02", "Level03", "Level04", "Level05"}}, {-3, {"Level01"}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.saved);
        SaveBox box;
        box.levelIndex = c.saved;
        // Written before Boot, since the level to play is chosen from the stored record during
        // start-up.
        SaveBoxLoader::Write(box);
        Game* game = Boot();
        ASSERT_TRUE(game);
        ASSERT_GE(Until([&] { return game->LevelManager()->IsLevelLoaded(); }), 0);
        const std::string scene = game->LevelManager()->LastScene();
        EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), scene), c.allowed.end()) << scene;
        EXPECT_GE(Until([&] { return LobbyUp(); }), 0);
        // Read back from the store: picking another level to play must not overwrite the saved
        // index.
        EXPECT_EQ(SaveBoxLoader::Load().levelIndex, c.saved) << "the record is left as it was";
        // Ends this round's scenes, so the next case boots afresh and Boot finds its own Game.
        Anvil::SceneManager::Shutdown();
    }
}

TEST_F(GameBootTest, SoundSwitchedOffStaysOffAfterARestart)
{
    // The key holds 1 for sound off, the same value the settings test expects after its click.
    Anvil::Prefs::SetInt("Sound", 1);
    // Starting from full volume proves that the 0 at the end was set by the boot and was not left
    // over.
    Anvil::Audio::SetMasterVolume(1.f);
    Game* game = Boot();
    ASSERT_TRUE(game);
    ASSERT_GE(Until([&] { return game->LevelManager()->IsLevelLoaded(); }), 0);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Anvil::Audio::MasterVolume(), 0.f);
}

// The settings panel opens on the level's own canvas, under the menu's full-screen touch stick, and
// its switches still take a click of the pointer.
TEST_F(GameBootTest, TheSettingsPanelsSwitchesTakeClicksThroughTheLevelsCanvas)
{
    Anvil::ScriptedInput input;
    Anvil::Input::SetSource(&input);
    // Polls the scripted source in the input stage of each frame; the tap below is delivered
    // through this.
    Anvil::FrameLoop::AddStage(Anvil::FrameStage::Input,
                               [](float) { Anvil::Input::Update(Anvil::Time::FrameCount()); });
    Game* game = Boot();
    ASSERT_TRUE(game);
    // Waits for the lobby because the stick is enabled with it, which gives the later check that
    // the panel disables it something to detect.
    ASSERT_GE(Until([&] { return LobbyUp(); }), 0);
    UIManager* ui = UIManager::Instance();
    ASSERT_TRUE(ui);
    ui->ShowSettings();
    RunFrames(2);
    ASSERT_FALSE(ui->uiStack.empty());
    auto* panel = ui->uiStack.back()->GetComponent<Setting>();
    ASSERT_TRUE(panel && panel->btnSound);
    EXPECT_FALSE(Screen<TouchStickController>()->IsEnabled()) << "the stick is put away while it is open";
    Anvil::Vector3 corners[4];
    auto* face = panel->btnSound->GetGameObject().GetComponent<Anvil::UIWidget>();
    face->WorldCorners(corners);
    auto* root = face->GetGameObject().GetComponentInParent<Anvil::UIRoot>();
    // Half the sum of two opposite corners is the middle of the switch. It goes from world space
    // into the UI root's space and from there to screen pixels, where the pointer works.
    const Anvil::Vector3 local = root->GetTransform().InverseTransformPoint((corners[0] + corners[2]) * 0.5f);
    input.Script().Tap(root->LocalToScreen({local.x, local.y}));
    RunFrames(4);
    // The default of 0 makes a missing key fail here, so the click must really have stored the
    // setting.
    EXPECT_EQ(Anvil::Prefs::GetInt("Sound", 0), 1) << "sound switched off";
    EXPECT_FLOAT_EQ(Anvil::Audio::MasterVolume(), 0.f);
    panel->close();
    RunFor(0.2);
    EXPECT_TRUE(Screen<TouchStickController>()->IsEnabled()) << "closing gives the stick back";
    // The source is a local object, so it is detached before it goes out of scope.
    Anvil::Input::SetSource(nullptr);
}

// A level scene that does not parse: the loader names the file and where, and the game still comes up
// on the lobby instead of hanging behind the cover.
TEST_F(GameBootTest, ABrokenLevelSceneIsReportedAndTheLobbyStillComesUp)
{
    namespace fs = std::filesystem;
    // The process id keeps parallel runs apart, and the removal clears a folder left by an earlier
    // run with the same id.
    const fs::path root = fs::temp_directory_path() / ("wb-boot-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(Anvil::FindAssetsRoot(), root, fs::copy_options::recursive);
    // The text is well-formed JSON; the fault is the fractional gameState. The temporary stream
    // closes at the end of the statement, so the file is complete before the boot reads it.
    std::ofstream(root / "Scenes" / "Level01.json", std::ios::trunc) << R"({"name": "Level01", "objects": [
        {"name": "Stage", "components": [{"type": "GameManager", "gameState": 7.5}]}]})";
    // Replaces the root chosen in SetUp, and must do so before Boot, which loads from it.
    Anvil::Resources::SetRoot(root.string());
    Anvil::Test::LogCapture log;
    Game* game = Boot();
    ASSERT_TRUE(game);
    EXPECT_GE(Until([&] { return LobbyUp(); }), 0) << log.Dump();
    EXPECT_FALSE(game->LevelManager()->IsLevelLoaded());
    EXPECT_GE(log.Count(Severity::Error, "Level01.json"), 1) << log.Dump();
    // The pointer counts from 0: the first object, its first component, then the field.
    EXPECT_GE(log.Count(Severity::Error, "/objects/0/components/0/gameState"), 1) << log.Dump();
    EXPECT_EQ(log.Count(Severity::Assert, "Can't load the level scene `Level01`"), 1) << log.Dump();
    // The scenes go down before the folder they were loaded from is deleted.
    Anvil::SceneManager::Shutdown();
    fs::remove_all(root);
}

// A level list with a value of the wrong kind: the loader names the file and the pointer, the manager
// asserts that it has no list, and the game still comes up on the lobby (over no level).
TEST_F(GameBootTest, ABrokenLevelListIsReportedAndTheLobbyStillComesUp)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("wb-boot-list-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::copy(Anvil::FindAssetsRoot(), root, fs::copy_options::recursive);
    // Only the list is replaced in the copied assets; its sceneName is a number where a scene's
    // name belongs, while the level scenes themselves stay intact.
    std::ofstream(root / "Resources" / "Levels" / "LevelsPreset.json", std::ios::trunc)
        << R"({"type": "LevelsPreset", "levels": [{"sceneName": 12}]})";
    Anvil::Resources::SetRoot(root.string());
    Anvil::Test::LogCapture log;
    Game* game = Boot();
    ASSERT_TRUE(game) << log.Dump();
    EXPECT_GE(Until([&] { return LobbyUp(); }), 0) << log.Dump();
    EXPECT_GE(log.Count(Severity::Error, "Levels/LevelsPreset.json"), 1) << log.Dump();
    EXPECT_GE(log.Count(Severity::Error, "/levels/0/sceneName"), 1) << log.Dump();
    // A list that fails to load counts as no list at all, so this assert follows the loader's
    // error.
    EXPECT_GE(log.Count(Severity::Assert, "LevelsPreset is not setted!"), 1) << log.Dump();
    Anvil::SceneManager::Shutdown();
    fs::remove_all(root);
}
} // namespace
