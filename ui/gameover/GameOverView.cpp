/*
 * Shows and hides the lost-level popup, and passes restart clicks on as EventRestart between Show
 * and Hide.
 */
#include "ui/gameover/GameOverView.h"

#include "platform/ui/UISprite.h"
#include "ui/buttons/UIButtonTrigger.h"

namespace Kiln
{
GameOverView& GameOverView::Show()
{
    _restart.Attach(btnRestart.Get(), &UIButtonTrigger::EventClick, [this] { EventRestart.Raise(); });
    SetActive(true);
    // An earlier restart may have faded the button out through HideRestartButton, so each Show
    // brings it back.
    RestoreButton(btnRestart.Get(), _tweenRestart);
    _tweens.Show(*this, top.Get(), popup.Get(), background.Get());
    return *this;
}

GameOverView& GameOverView::Hide()
{
    _restart.Detach();
    _tweens.Hide(*this, top.Get(), popup.Get(), background.Get());
    return *this;
}

void GameOverView::HideRestartButton()
{
    FadeOutButton(btnRestart.Get(), _tweenRestart);
}

void GameOverView::Reflect(Anvil::TypeBuilder<GameOverView>& aType)
{
    aType.Base<PopupScreenView>().Field("btnRestart", &GameOverView::btnRestart);
}
} // namespace Kiln
