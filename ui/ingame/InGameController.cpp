/*
 * Gives the rest of the game one place to drive the in-game overlay. The view is created when the
 * system joins the engine and destroyed when it leaves; in between, calls are forwarded to the
 * cash bar, progress bar or buttons bar found through it. A missing view or widget turns a setter
 * into a no-op and a getter into 0. A restart click travels from the buttons bar's EventRestart to
 * RestartHandler, which clears the play widgets and asks LevelFlow to reload.
 */
#include "ui/ingame/InGameController.h"

#include "core/inject/LoomInject.h"
#include "platform/scene/Transform.h"
#include "shell/game/Game.h"
#include "shell/levels/LevelManager.h"
#include "shell/menu/Menu.h"
#include "ui/common/LevelFlow.h"
#include "ui/common/ScreenView.h"
#include "ui/healthbars/HealthBarController.h"
#include "ui/ingame/ButtonsBar.h"
#include "ui/ingame/CashBar.h"
#include "ui/ingame/InGameView.h"
#include "ui/ingame/LevelProgress.h"
#include "ui/touchstick/TouchStickController.h"

namespace Kiln
{
using namespace Anvil;

void InGameController::DeclareInjections(Loom::LoomInjectBuilder<InGameController>& aType)
{
    aType.Field(&InGameController::Game).Field(&InGameController::LevelManager);
}

void InGameController::AddedToEngine()
{
    // Injection comes first because Game, filled in here, supplies the UI root the view is created
    // under.
    Loom::LoomInject::Inject(this);
    _view = ScreenView::Create<InGameView>(Game ? Game->UiRoot() : nullptr, "InGameView");
}

void InGameController::RemovedFromEngine()
{
    // The hook points at a bar inside the view, so it is let go before the view is destroyed.
    _restart.Detach();
    ScreenView::Destroy(_view);
}

namespace
{
// Reads one widget reference off the view by member pointer, giving null when either the view or
// the widget is gone, so callers need a single check.
template <typename W> W* InGameWidget(const Ref<InGameView>& aView, Ref<W> InGameView::*aMember)
{
    InGameView* view = aView.Get();
    return view ? (view->*aMember).Get() : nullptr;
}
} // namespace

float InGameController::Cash() const
{
    const CashBar* bar = InGameWidget(_view, &InGameView::cashBar);
    return bar ? bar->Value() : 0.f;
}

void InGameController::SetCash(float aValue)
{
    if (CashBar* bar = InGameWidget(_view, &InGameView::cashBar)) bar->SetValueAnimated(aValue);
}

int InGameController::CurrentLevel() const
{
    // Qualified with Kiln because inside this class plain LevelProgress names the member function.
    const Kiln::LevelProgress* bar = InGameWidget(_view, &InGameView::levelProgress);
    return bar ? bar->CurrentLevel() : 0;
}

void InGameController::SetCurrentLevel(int aLevel)
{
    if (Kiln::LevelProgress* bar = InGameWidget(_view, &InGameView::levelProgress))
        bar->SetCurrentLevel(aLevel);
}

int InGameController::NextLevel() const
{
    const Kiln::LevelProgress* bar = InGameWidget(_view, &InGameView::levelProgress);
    return bar ? bar->NextLevel() : 0;
}

void InGameController::SetNextLevel(int aLevel)
{
    if (Kiln::LevelProgress* bar = InGameWidget(_view, &InGameView::levelProgress)) bar->SetNextLevel(aLevel);
}

float InGameController::LevelProgress() const
{
    const Kiln::LevelProgress* bar = InGameWidget(_view, &InGameView::levelProgress);
    return bar ? bar->Progress() : 0.f;
}

void InGameController::SetLevelProgress(float aValue)
{
    if (Kiln::LevelProgress* bar = InGameWidget(_view, &InGameView::levelProgress))
        bar->SetProgressImmediate(aValue);
}

void InGameController::Show()
{
    if (InGameView* view = _view.Get()) view->Show();
}

void InGameController::Hide()
{
    if (InGameView* view = _view.Get()) view->Hide();
}

// Two hooks are in play: the bar's own, from button to EventRestart, and this one, from
// EventRestart to RestartHandler. Both are set and dropped together.
InGameController& InGameController::ShowRestartButton(bool aVisible)
{
    ButtonsBar* bar = InGameWidget(_view, &InGameView::buttonsBar);
    if (!bar) return *this;
    if (aVisible)
    {
        bar->Show();
        // Once, even when a caller shows the button twice: one click, one restart.
        _restart.Attach(bar, &ButtonsBar::EventRestart, [this] { RestartHandler(); });
    }
    else
    {
        bar->Hide();
        _restart.Detach();
    }
    return *this;
}

InGameController& InGameController::ShowProgressBar(bool aVisible)
{
    if (Kiln::LevelProgress* bar = InGameWidget(_view, &InGameView::levelProgress)) bar->Show(aVisible);
    return *this;
}

InGameController& InGameController::ShowCashBar(bool aVisible)
{
    if (CashBar* bar = InGameWidget(_view, &InGameView::cashBar)) bar->Show(aVisible);
    return *this;
}

InGameController& InGameController::SetCashValue(int aValue)
{
    if (CashBar* bar = InGameWidget(_view, &InGameView::cashBar)) bar->SetValue(aValue);
    return *this;
}

InGameController& InGameController::SetProgress(float aValue)
{
    if (Kiln::LevelProgress* bar = InGameWidget(_view, &InGameView::levelProgress)) bar->SetProgress(aValue);
    return *this;
}

// Gives the zero vector when the view or the cash bar is missing.
Vector3 InGameController::GetCashBarPosition() const
{
    const InGameView* view = _view.Get();
    const CashBar* bar = view ? view->cashBar.Get() : nullptr;
    if (!bar) return {0, 0, 0};
    return ScreenView::StackedPosition(bar->GetTransform(), view->GetTransform()) + Vector3(30, 0, 0);
}

InGameController& InGameController::ShowTutorial(int aTutIndex)
{
    if (InGameView* view = _view.Get()) view->ShowTut(aTutIndex);
    return *this;
}

InGameController& InGameController::HideTutorial()
{
    if (InGameView* view = _view.Get()) view->HideTut();
    return *this;
}

// Runs on a restart click. The widgets are put away and the restart hook dropped before the reload
// is requested, so further clicks cannot ask for a second one.
void InGameController::RestartHandler()
{
    if (auto* stick = MenuController<TouchStickController>()) stick->PutAway();
    if (auto* bars = MenuController<HealthBarController>()) bars->Hide();
    ShowRestartButton(false).ShowProgressBar(false);
    LevelFlow::Reload(LevelManager, 0.25f);
}
} // namespace Kiln
