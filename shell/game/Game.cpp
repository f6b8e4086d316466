/*
 * Wires the scene's shared objects into the injection container, then starts the game behind a
 * transition cover. Configure must come first, since Start reads the references it stores. Start
 * brings up the engine's menu, then the controllers, then the level load, and each stage looks up
 * what the one before it made. From then on the two update methods only pass the frame and physics
 * steps to the Loom engine.
 */
#include "shell/game/Game.h"

#include "core/delayed/LoomDelayed.h"
#include "core/engine/LoomEngine.h"
#include "core/inject/IInjectContainer.h"
#include "core/log/L.h"
#include "gameplay/stars/StarsController.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "shell/game/GameTemplate.h"
#include "shell/levels/LevelManager.h"
#include "shell/menu/Menu.h"
#include "shell/save/SaveBox.h"
#include "shell/transition/TransitionController.h"
#include "ui/debriefing/DebriefingController.h"
#include "ui/flyingcoins/FlyingCoinsController.h"
#include "ui/flyinglabels/FlyingLabelsController.h"
#include "ui/gameover/GameOverController.h"
#include "ui/healthbars/HealthBarController.h"
#include "ui/ingame/InGameController.h"
#include "ui/lobby/LobbyController.h"
#include "ui/popups/PopupNotifyController.h"
#include "ui/resize/ResizeScreenHandler.h"
#include "ui/touchstick/TouchStickController.h"

#include <string>

namespace Kiln
{
using namespace Anvil;
using Loom::L;
using Loom::LoomEngine;

namespace
{
constexpr int GameTargetFrameRate = 60;
constexpr float GameLobbyDelay = 0.25f; // after the first level has loaded
} // namespace

void Game::Reflect(TypeBuilder<Game>&) {}

void Game::Configure(Loom::IInjectContainer& aContainer)
{
    aContainer.RegisterSingleton<Game>(this);
    _uiRoot = Ref<UIRoot>(SceneManager::FindObjectOfType<UIRoot>());
    aContainer.RegisterSingleton<UIRoot>(_uiRoot.Get());
    _uiCamera = Ref<UICamera>(SceneManager::FindObjectOfType<UICamera>());
    aContainer.RegisterSingleton<UICamera>(_uiCamera.Get());
    // The level manager and the resize handler are looked up on this same object, while the UI
    // root and camera are searched for in the scene.
    _levelManager = Ref<Kiln::LevelManager>(GetGameObject().GetComponent<Kiln::LevelManager>());
    aContainer.RegisterSingleton<Kiln::LevelManager>(_levelManager.Get());
    ResizeScreenHandler* resize = GetGameObject().GetComponent<ResizeScreenHandler>();
    aContainer.RegisterSingleton<ResizeScreenHandler>(resize);
    // L::Assert takes the condition that means failure: true reports the message, as the early
    // return in InitializeUI shows. Here nothing stops after a report.
    L::Assert(resize == nullptr, "Game needs a `ResizeScreenHandler` on `" + GetGameObject().GetName() + "`.",
              "Game");
    L::Assert(!_uiRoot, "Can't find UIRoot on the scene!", "Game");
    L::Assert(!_levelManager, "Game needs a `LevelManager` on `" + GetGameObject().GetName() + "`.", "Game");
}

void Game::LoggerSetup()
{
    L::verbosity = Loom::Verbosity::Verbose;
    L::stripHtmlTags = true;
    L::Verbose(std::string(GameTemplate::Name) + " Ver." + GameTemplate::Version);
}

void Game::ActivateAll(Transform& aTransform)
{
    // Walks a copy of the child list, because activating an object can run code that adds or
    // removes children and would upset a loop over the live list.
    for (Transform* child : std::vector<Transform*>(aTransform.Children()))
        if (!child->GetGameObject().ActiveSelf()) child->GetGameObject().SetActive(true);
}

void Game::InitializeSystems()
{
    LoomEngine::Add<Menu>(0);
}

void Game::InitializeUI()
{
    Menu* menu = LoomEngine::Get<Menu>();
    // Every controller is made through the menu, so InitializeSystems has to run before this.
    if (L::Assert(menu == nullptr, "The menu is not in the engine.", "Game")) return;
    // The order the screens are made in is the order their views stack under the UI root.
    menu->Create<TransitionController>();
    menu->Create<FlyingCoinsController>();
    menu->Create<LobbyController>();
    menu->Create<InGameController>();
    menu->Create<DebriefingController>();
    menu->Create<StarsController>();
    menu->Create<GameOverController>();
    menu->Create<TouchStickController>();
    menu->Create<PopupNotifyController>();
    menu->Create<FlyingLabelsController>();
    menu->Create<HealthBarController>();
}

// With 10 levels, a saved index of 9 gives 9, while 10 is past the end and gives -1, which Start
// turns into a random level. A saved -3 gives 0. An empty list gives -1 for any saved index from 0
// up.
int Game::FirstLevel(int aSavedIndex, int aTotal) const
{
    // The unset value is -1, so level 0 can be asked for explicitly.
    if (_startLevel >= 0) return _startLevel;
    if (aSavedIndex < 0)
    {
        // A record from another build of the level list: play from the first level, keep the record.
        L::Warning("Saved levelIndex " + std::to_string(aSavedIndex) + " is below 0; starting at level 0.",
                   "Game");
        return 0;
    }
    return aSavedIndex <= aTotal - 1 ? aSavedIndex : -1;
}

void Game::Start()
{
    LoggerSetup();
    Time::SetTargetFrameRate(GameTargetFrameRate);
    // Runs before the controllers are created, so that they find the UI root's direct children
    // already active.
    if (UIRoot* root = UiRoot()) ActivateAll(root->GetTransform());
    InitializeSystems();
    InitializeUI();

    Menu* menu = LoomEngine::Get<Menu>();
    TransitionController* transition = menu ? menu->GetController<TransitionController>() : nullptr;
    // Shown without a fade before loading begins, so the half-built scene stays hidden.
    if (transition) transition->ShowImmediately();
    // Switched off, reset and hidden so that no touch steers anything behind the cover.
    if (auto* stick = menu ? menu->GetController<TouchStickController>() : nullptr)
        stick->SetEnable(false).Reset().SetVisible(false);

    Kiln::LevelManager* levels = LevelManager();
    if (!levels) return;
    LobbyController* lobby = menu ? menu->GetController<LobbyController>() : nullptr;
    // Registered before the load is requested below, so that the completion cannot be missed. The
    // lambdas hold plain pointers and run later, so both controllers must still exist by then;
    // either may be null, hence the checks inside.
    levels->OnLoaded(
        [transition, lobby]
        {
            if (transition) transition->Hide();
            // The wait is counted from the moment the cover is told to hide, not from the end of
            // its fade.
            Loom::LoomDelayed::Call(GameLobbyDelay,
                                    [lobby]
                                    {
                                        if (lobby) lobby->Show();
                                    });
        });
    const SaveBox saveBox = SaveBoxLoader::Load();
    const int first = FirstLevel(saveBox.levelIndex, levels->TotalLevels());
    if (first >= 0)
        levels->LoadLevel(first);
    else
        levels->LoadRandom();
}

void Game::Update()
{
    LoomEngine::Execute();
}

void Game::FixedUpdate()
{
    LoomEngine::ExecuteFixed();
}

// The check covers a run in which the menu never joined the engine or has already left it.
void Game::OnDestroy()
{
    // The menu's controllers hold views of this scene: let them go while it still exists.
    if (Menu* menu = LoomEngine::Get<Menu>()) LoomEngine::Remove(menu);
}
} // namespace Kiln
