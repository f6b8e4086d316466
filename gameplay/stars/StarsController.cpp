/*
 * Runs the pause between two work objects, from opening the stars screen to handing play back.
 * Show pauses the game, reloads the saved record and passes the view its level number and order. A
 * claim travels from the view's event through ClaimHandler to StarsClaimed, which hides the screen
 * and schedules the return to play. The claim hook is attached in Show and released on every way
 * out.
 */
#include "gameplay/stars/StarsController.h"

#include "core/delayed/LoomDelayed.h"
#include "core/inject/LoomInject.h"
#include "core/log/L.h"
#include "gameplay/orders/OrdersManager.h"
#include "gameplay/orders/ScriptableOrder.h"
#include "gameplay/stars/StarsView.h"
#include "gameplay/states/GameManager.h"
#include "shell/game/Game.h"
#include "shell/levels/LevelManager.h"
#include "shell/menu/Menu.h"
#include "ui/common/ScreenView.h"
#include "ui/ingame/InGameController.h"
#include "ui/touchstick/TouchStickController.h"

namespace Kiln
{
void StarsController::DeclareInjections(Loom::LoomInjectBuilder<StarsController>& aType)
{
    aType.Field(&StarsController::Game).Field(&StarsController::LevelManager);
}

void StarsController::AddedToEngine()
{
    // Injection has to come first: the next line takes the UI root from the injected Game.
    Loom::LoomInject::Inject(this);
    _view = ScreenView::Create<StarsView>(Game ? Game->UiRoot() : nullptr, "StarsView");
    _ingame = MenuController<InGameController>();
    Loom::L::Assert(_ingame == nullptr, "StarsController needs the in-game screen, created before it");
    _saveBox = SaveBox();
}

void StarsController::RemovedFromEngine()
{
    // The hook lets go of the view's event before the view is destroyed.
    _claim.Detach();
    ScreenView::Destroy(_view);
    _ingame = nullptr;
}

void StarsController::Show()
{
    StarsView* view = _view.Get();
    _claim.Attach(view, &StarsView::StarsClaimed, [this] { ClaimHandler(); });
    if (GameManager* game = GameManager::Instance()) game->SetGameState(GameManager::GameStates::Paused);
    // Reloaded on every Show, because the scoring code writes its own copies of the record and
    // this one would be stale.
    SaveBoxLoader::Load(_saveBox);
    if (!view) return;
    view->SetLevelValue(_saveBox.displayLevelIndex);
    const OrdersManager* orders = OrdersManager::Instance();
    // A null order is allowed: the view then opens without spawning a preview.
    view->Show(orders ? orders->SavedOrder(_saveBox.orderIndex) : nullptr);
}

void StarsController::Hide()
{
    _claim.Detach();
    if (StarsView* view = _view.Get()) view->Hide();
}

void StarsController::ClaimHandler()
{
    // Detached before anything else, so a second click during the fade cannot schedule another
    // return to play.
    _claim.Detach();
    if (StarsView* view = _view.Get()) view->HideClaimButton();
    StarsClaimed();
}

void StarsController::StarsClaimed()
{
    Hide();
    // The callback captures nothing, so it stays valid even if this controller is removed during
    // the delay.
    Loom::LoomDelayed::Call(ContinueDelay,
                            []
                            {
                                // Looked up when the call comes: the run may be ending by then.
                                if (auto* ingame = MenuController<InGameController>())
                                {
                                    ingame->Show();
                                    ingame->ShowProgressBar(true).ShowRestartButton(true);
                                }
                                if (auto* stick = MenuController<TouchStickController>())
                                    stick->SetEnable(true).SetVisible(false).Reset();
                                // The state changes last, once the bars and the stick have been
                                // restored.
                                if (GameManager* game = GameManager::Instance())
                                    game->SetGameState(GameManager::GameStates::GamePlay);
                            });
}
} // namespace Kiln
