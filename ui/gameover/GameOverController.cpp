/*
 * Runs the lost-level screen from creation to restart. The view is made when the controller enters
 * the engine; Show hooks its restart event, and the first click unhooks it, hides the screen and
 * schedules a level reload.
 */
#include "ui/gameover/GameOverController.h"

#include "core/delayed/LoomDelayed.h"
#include "core/inject/LoomInject.h"
#include "shell/game/Game.h"
#include "shell/levels/LevelManager.h"
#include "ui/common/LevelFlow.h"
#include "ui/common/ScreenView.h"
#include "ui/gameover/GameOverView.h"

namespace Kiln
{
void GameOverController::DeclareInjections(Loom::LoomInjectBuilder<GameOverController>& aType)
{
    aType.Field(&GameOverController::Game).Field(&GameOverController::LevelManager);
}

void GameOverController::AddedToEngine()
{
    // Injection has to come first, because creating the view reads Game for its UI root.
    Loom::LoomInject::Inject(this);
    _view = ScreenView::Create<GameOverView>(Game ? Game->UiRoot() : nullptr, "GameOverView");
    _saveBox = SaveBox();
}

void GameOverController::RemovedFromEngine()
{
    _restart.Detach();
    ScreenView::Destroy(_view);
    _saveBox = SaveBox();
}

void GameOverController::Show()
{
    GameOverView* view = _view.Get();
    _restart.Attach(view, &GameOverView::EventRestart, [this] { RestartHandler(); });
    SaveBoxLoader::Load(_saveBox);
    if (!view) return;
    view->SetLevelValue(_saveBox.displayLevelIndex);
    view->Show();
}

void GameOverController::Hide()
{
    _restart.Detach();
    if (GameOverView* view = _view.Get()) view->Hide();
}

void GameOverController::RestartHandler()
{
    // Unhooked before anything else, so another click during the fade cannot schedule a second
    // reload.
    _restart.Detach();
    if (GameOverView* view = _view.Get()) view->HideRestartButton();
    Hide();
    // LevelManager is read through this when the delay ends, so the controller must still exist
    // then.
    Loom::LoomDelayed::Call(0.25f, [this] { LevelFlow::Reload(LevelManager, 0.25f); });
}
} // namespace Kiln
