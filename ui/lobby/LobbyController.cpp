/*
 * Runs the lobby from its showing to the first touch. Show reads the save record, fills in the
 * money and arms the touch stick; the touch calls StartGameHandler, which brings up the in-game
 * overlay, sets the game state and hides the lobby. The record read in Show is the one that later
 * picks the state.
 */
#include "ui/lobby/LobbyController.h"

#include "core/inject/LoomInject.h"
#include "core/log/L.h"
#include "gameplay/states/GameManager.h"
#include "shell/game/Game.h"
#include "shell/menu/Menu.h"
#include "ui/common/ScreenView.h"
#include "ui/ingame/InGameController.h"
#include "ui/lobby/LobbyView.h"
#include "ui/touchstick/TouchStickController.h"

namespace Kiln
{
void LobbyController::DeclareInjections(Loom::LoomInjectBuilder<LobbyController>& aType)
{
    aType.Field(&LobbyController::Game);
}

void LobbyController::AddedToEngine()
{
    Loom::LoomInject::Inject(this);
    _view = ScreenView::Create<LobbyView>(Game ? Game->UiRoot() : nullptr, "LobbyView");
    _saveBox = SaveBox();
}

void LobbyController::RemovedFromEngine()
{
    ScreenView::Destroy(_view);
    _saveBox = SaveBox();
}

void LobbyController::Show()
{
    // Loaded before the view is filled, so the money shown is the saved amount.
    SaveBoxLoader::Load(_saveBox);
    LobbyView* view = _view.Get();
    if (view) view->SetCurrentMoney(_saveBox.cashBalance);
    if (auto* stick = MenuController<TouchStickController>())
        stick->SetEnable(true).OnTouch([this] { StartGameHandler(); });
    if (view) view->Show();
}

void LobbyController::Hide()
{
    if (LobbyView* view = _view.Get()) view->Hide();
}

void LobbyController::StartGameHandler()
{
    if (auto* stick = MenuController<TouchStickController>()) stick->SetVisible(false);
    if (auto* ingame = MenuController<InGameController>())
    {
        ingame->Show();
        ingame->ShowProgressBar(true).ShowRestartButton(true);
    }
    GameManager* game = GameManager::Instance();
    // An orderIndex of -1 starts in Order; 0 or 3, say, goes to Stage. Without a GameManager the
    // lobby still hides.
    if (!Loom::L::Assert(game == nullptr, "Lobby: the level has no GameManager to start"))
        game->SetGameState(_saveBox.orderIndex == -1 ? GameManager::GameStates::Order
                                                     : GameManager::GameStates::Stage);
    Hide();
}
} // namespace Kiln
