/*
 * Drives the cover for the rest of the game and passes its fade completions on. The view is
 * created when the controller joins the engine and destroyed when it leaves; without a view the
 * calls that need one do nothing. Show and Hide each put a lambda into the view's one-shot slot,
 * so a finished fade raises the view's event, then the controller's event, then the controller's
 * own one-shot callback.
 */
#include "shell/transition/TransitionController.h"

#include "core/inject/LoomInject.h"
#include "core/log/L.h"
#include "platform/base/OneShot.h"
#include "platform/ui/UIRoot.h"
#include "shell/game/Game.h"
#include "shell/transition/PreloaderView.h"
#include "shell/transition/TransitionView.h"
#include "ui/common/ScreenView.h"

namespace Kiln
{
using namespace Anvil;
using Loom::L;

void TransitionController::DeclareInjections(Loom::LoomInjectBuilder<TransitionController>& aType)
{
    aType.Field(&TransitionController::Game);
}

void TransitionController::AddedToEngine()
{
    // Injection has to come first, because the next line reads Game to find the UI root.
    Loom::LoomInject::Inject(this);
    _view = ScreenView::Create<TransitionView>(Game ? Game->UiRoot() : nullptr, "TransitionView");
}

void TransitionController::RemovedFromEngine()
{
    ScreenView::Destroy(_view);
}

TransitionController& TransitionController::Show(float aDelay)
{
    TransitionView* view = _view.Get();
    if (!view) return *this;
    // The lambda reads _finishShowingCallback only when the fade ends, so a callback set after
    // Show() but before that moment still runs.
    view->OnShowComplete(
        [this]
        {
            EventShowComplete.Raise();
            CallOnce(_finishShowingCallback);
        });
    view->Show(aDelay);
    return *this;
}

void TransitionController::Hide()
{
    TransitionView* view = _view.Get();
    if (!view) return;
    view->OnHideComplete(
        [this]
        {
            EventHideComplete.Raise();
            CallOnce(_finishHidingCallback);
        });
    view->Hide();
}

TransitionController& TransitionController::ShowImmediately()
{
    if (TransitionView* view = _view.Get())
    {
        view->SetActive(true);
        view->SetAlpha(1.f);
    }
    return *this;
}

TransitionController& TransitionController::OnShowComplete(TransitionControllerDelegate aCallback)
{
    _finishShowingCallback = std::move(aCallback);
    return *this;
}

TransitionController& TransitionController::OnHideComplete(TransitionControllerDelegate aCallback)
{
    _finishHidingCallback = std::move(aCallback);
    return *this;
}

TransitionController& TransitionController::ShowPreloader(bool aVisible)
{
    return SetPreloader(aVisible, true);
}

TransitionController& TransitionController::ShowPreloaderImmediately(bool aVisible)
{
    return SetPreloader(aVisible, false);
}

TransitionController& TransitionController::SetPreloader(bool aVisible, bool aAnimate)
{
    TransitionView* view = _view.Get();
    PreloaderView* preloader = view ? view->preloader.Get() : nullptr;
    // The asserted condition is the failure itself: a true result means there is no preloader, or
    // no view to hold one, and the call ends here.
    if (L::Assert(preloader == nullptr, "No preloader in the Transition screen.", "TransitionController"))
        return *this;
    aVisible ? preloader->Show(aAnimate) : preloader->Hide(aAnimate);
    return *this;
}
} // namespace Kiln
