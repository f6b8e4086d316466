#pragma once
// The screens inside the real bootstrap: a boot scene with Game, the level
// manager and loader and the ResizeScreenHandler, the shipped view templates
// copied into a scratch assets root, two small levels (each with a Stage that
// holds the GameManager), scripted input through the UI camera on a 828x1792
// screen, and the preference store in a temporary directory.
//
// Boot() starts the game, makes every screen controller the bootstrap has
// not made yet (in the bootstrap's order) and waits until the first level
// has loaded.
#include "gameplay/GameplayTypes.h"
#include "gameplay/states/GameManager.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneManager.h"
#include "shell/game/Game.h"
#include "shell/levels/LevelManager.h"
#include "shell/menu/Menu.h"
#include "shell/transition/TransitionController.h"
#include "tests/shell/ShellFixture.h"
#include "ui/Screens.h"
#include "ui/debriefing/DebriefingController.h"
#include "ui/flyingcoins/FlyingCoinsController.h"
#include "ui/flyinglabels/FlyingLabelsController.h"
#include "ui/gameover/GameOverController.h"
#include "ui/healthbars/HealthBarController.h"
#include "ui/ingame/InGameController.h"
#include "ui/lobby/LobbyController.h"
#include "ui/popups/PopupNotifyController.h"
#include "ui/touchstick/TouchStickController.h"

#include <filesystem>
#include <string>

namespace Kiln::Test
{
class GameFixture : public ShellFixture
{
  protected:
    static constexpr int kScreenWidth = 828;
    static constexpr int kScreenHeight = 1792;

    void SetUp() override
    {
        ShellFixture::SetUp();
        RegisterGameplayTypes();
        RegisterScreensTypes();
        Anvil::RegisterPhysicsTypes();
        Anvil::Physics::Install();
        Anvil::Input::State().SetScreenSize(kScreenWidth, kScreenHeight);
        Anvil::Input::SetSource(&input);
        Anvil::FrameLoop::AddStage(Anvil::FrameStage::Input,
                                   [](float) { Anvil::Input::Update(Anvil::Time::FrameCount()); });
        Anvil::UISystem::Install();
        CopyShippedViews();
        WriteTransitionView();
    }

    // The shipped templates of the screens, so the tests play them as the game does.
    void CopyShippedViews() const
    {
        const std::filesystem::path from =
            std::filesystem::path(WORKBENCH_SOURCE_DIR) / "assets/Resources/UI";
        const std::filesystem::path to = std::filesystem::path(root) / "Resources/UI";
        std::filesystem::create_directories(to);
        for (const char* view :
             {"LobbyView", "InGameView", "DebriefingView", "StarsView", "GameOverView", "TouchStickView",
              "PopupNotifyView", "FlyingCoinsView", "FlyingLabelsView", "HealthBarView"})
            std::filesystem::copy(from / view, to / view, std::filesystem::copy_options::recursive);
    }

    // A level scene: a floor and a Stage holding the GameManager and aStageExtra objects (JSON, comma first).
    void WriteGameLevel(const std::string& aName, const std::string& aStageExtra = {}) const
    {
        WriteScene(aName, R"({"name": ")" + aName + R"(", "objects": [
            {"name": "Floor"},
            {"name": "Stage", "components": [{"type": "GameManager"}], "children": [
                {"name": "Entity", "components": [{"type": "LoomEntity"}]})" +
                              aStageExtra + "]}]}");
    }

    // Starts the game over aLevels (written with WriteGameLevel first) and waits for the first level.
    void Boot(const std::vector<std::string>& aLevels = {"Level0", "Level1"})
    {
        for (const std::string& level : aLevels)
            if (!std::filesystem::exists(std::filesystem::path(root) / "Scenes" / (level + ".json")))
                WriteGameLevel(level);
        WritePreset(aLevels, std::vector<bool>(aLevels.size(), true));
        LoadBoot(
            R"({"type": "Game"}, {"type": "LevelManager", "levelsPreset": {"asset": "Levels/LevelsPreset"}},
                    {"type": "LevelLoader"}, {"type": "ResizeScreenHandler"})");
        RunFrames(1); // the bootstrap starts
        MakeMissingControllers();
        RunFor(1.5);
        ASSERT_TRUE(Levels().IsLevelLoaded());
    }

    void MakeMissingControllers()
    {
        Menu* menu = Loom::LoomEngine::Get<Menu>();
        ASSERT_NE(menu, nullptr);
        Make<TransitionController>(*menu);
        Make<FlyingCoinsController>(*menu);
        Make<LobbyController>(*menu);
        Make<InGameController>(*menu);
        Make<DebriefingController>(*menu);
        Make<GameOverController>(*menu);
        Make<TouchStickController>(*menu);
        Make<PopupNotifyController>(*menu);
        Make<FlyingLabelsController>(*menu);
        Make<HealthBarController>(*menu);
    }
    template <typename T> static void Make(Menu& aMenu)
    {
        if (!aMenu.ContainsController<T>()) aMenu.Create<T>();
    }

    template <typename T> T& Screen()
    {
        T* controller = Loom::LoomEngine::Get<Menu>()->GetController<T>();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }
    LevelManager& Levels() { return *Anvil::SceneManager::FindObjectOfType<LevelManager>(); }
    GameManager* Manager() { return GameManager::Instance(); }
    std::string LastScene() { return Levels().LastScene(); }

    // A tap anywhere (the touch stick catches it) and a tap on a UI-root point.
    void TapScreen() { input.Script().Finger(7).Tap({kScreenWidth / 2.f, kScreenHeight / 2.f}); }
    void TapAt(Anvil::Vector2 aRootPoint)
    {
        input.Script().Finger(8).Tap(aRootPoint + Anvil::Vector2(kScreenWidth / 2.f, kScreenHeight / 2.f));
    }

    Anvil::ScriptedInput input;
};
} // namespace Kiln::Test
