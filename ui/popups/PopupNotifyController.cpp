/*
 * Owns one PopupNotifyView for as long as the controller is in the engine and shows it on request.
 * AddedToEngine injects Game, creates the view under its UI root and subscribes to EventComplete.
 * Show activates the view and starts its animation, and CompleteHandler deactivates it once the
 * event arrives. Calls made while the view reference is empty do nothing.
 */
#include "ui/popups/PopupNotifyController.h"

#include "core/inject/LoomInject.h"
#include "shell/game/Game.h"
#include "ui/common/ScreenView.h"
#include "ui/popups/PopupNotifyView.h"

namespace Kiln
{
void PopupNotifyController::DeclareInjections(Loom::LoomInjectBuilder<PopupNotifyController>& aType)
{
    aType.Field(&PopupNotifyController::Game);
}

void PopupNotifyController::AddedToEngine()
{
    // Injection has to run first, because the next statement reads Game to find the parent for the
    // view.
    Loom::LoomInject::Inject(this);
    _view = ScreenView::Create<PopupNotifyView>(Game ? Game->UiRoot() : nullptr, "PopupNotifyView");
    if (PopupNotifyView* view = _view.Get())
        _completeToken = view->EventComplete.Subscribe([this] { CompleteHandler(); });
}

void PopupNotifyController::RemovedFromEngine()
{
    // Unsubscribed before the view is destroyed, since the handler captures this controller.
    if (PopupNotifyView* view = _view.Get()) view->EventComplete.Unsubscribe(_completeToken);
    ScreenView::Destroy(_view);
}

PopupNotifyController& PopupNotifyController::SetDescription(const std::string& aValue, int aMultiplier)
{
    if (PopupNotifyView* view = _view.Get()) view->SetDescription(aValue, aMultiplier);
    return *this;
}

void PopupNotifyController::Show()
{
    PopupNotifyView* view = _view.Get();
    if (!view) return;
    // Activation must come before Show: a view without a container raises EventComplete inside
    // Show, and CompleteHandler's SetActive(false) has to be the last word.
    view->SetActive(true);
    view->Show();
}

void PopupNotifyController::CompleteHandler()
{
    if (PopupNotifyView* view = _view.Get()) view->SetActive(false);
}
} // namespace Kiln
