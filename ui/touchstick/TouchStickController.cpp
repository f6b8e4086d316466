/*
 * Forwards calls to a TouchStickView that it creates in AddedToEngine and destroys in
 * RemovedFromEngine. It keeps no stick state of its own: queries read the view at the moment of
 * the call. When the view reference is empty, queries give zero or false and commands do nothing,
 * yet still chain.
 */
#include "ui/touchstick/TouchStickController.h"

#include "core/inject/LoomInject.h"
#include "ui/common/ScreenView.h"
#include "ui/touchstick/TouchStickView.h"

namespace Kiln
{
using namespace Anvil;

void TouchStickController::DeclareInjections(Loom::LoomInjectBuilder<TouchStickController>& aType)
{
    aType.Field(&TouchStickController::UiRoot);
}

void TouchStickController::AddedToEngine()
{
    // Fills UiRoot, which the creation of the view needs on the next line.
    Loom::LoomInject::Inject(this);
    _view = ScreenView::Create<TouchStickView>(UiRoot, "TouchStickView", ScreenView::Placement::Free);
}

void TouchStickController::RemovedFromEngine()
{
    ScreenView::Destroy(_view);
}

Vector2 TouchStickController::Direction() const
{
    const TouchStickView* view = _view.Get();
    return view ? view->Direction() : Vector2(0, 0);
}

float TouchStickController::Angle() const
{
    const TouchStickView* view = _view.Get();
    return view ? view->Angle() : 0.f;
}

float TouchStickController::Force() const
{
    const TouchStickView* view = _view.Get();
    return view ? view->Force() : 0.f;
}

bool TouchStickController::IsTouched() const
{
    const TouchStickView* view = _view.Get();
    return view && view->IsTouched();
}

// False also means that there is no view, so callers cannot tell a missing stick from a disabled
// one.
bool TouchStickController::IsEnabled() const
{
    const TouchStickView* view = _view.Get();
    return view && view->isEnabled;
}

float TouchStickController::StickOffset() const
{
    const TouchStickView* view = _view.Get();
    return view ? view->StickOffset() : 0.f;
}

void TouchStickController::SetStickOffset(float aOffset)
{
    if (TouchStickView* view = _view.Get()) view->SetStickOffset(aOffset);
}

TouchStickController& TouchStickController::SetEnable(bool aEnable)
{
    if (TouchStickView* view = _view.Get()) view->SetEnable(aEnable);
    return *this;
}

TouchStickController& TouchStickController::SetVisible(bool aVisible)
{
    if (TouchStickView* view = _view.Get()) view->SetVisible(aVisible);
    return *this;
}

TouchStickController& TouchStickController::Reset()
{
    if (TouchStickView* view = _view.Get()) view->Reset();
    return *this;
}

// Without a view the callback is dropped, not kept for a view created later.
TouchStickController& TouchStickController::OnTouch(std::function<void()> aCallback)
{
    if (TouchStickView* view = _view.Get()) view->OnTouch(std::move(aCallback));
    return *this;
}

TouchStickController& TouchStickController::OnRelease(std::function<void()> aCallback)
{
    if (TouchStickView* view = _view.Get()) view->OnRelease(std::move(aCallback));
    return *this;
}

TouchStickController& TouchStickController::PutAway()
{
    // SetEnable(false) already resets the view, which ends a held touch without EventRelease or
    // the release callback. Callbacks still waiting from OnTouch or OnRelease survive all four
    // calls.
    return SetEnable(false).Reset().SetVisible(false).Reset();
}

// Show and Hide fade the view's whole widget, whereas SetVisible fades just the knob and base
// sprites.
void TouchStickController::Show()
{
    if (TouchStickView* view = _view.Get()) view->Show();
}

void TouchStickController::Hide()
{
    if (TouchStickView* view = _view.Get()) view->Hide();
}
} // namespace Kiln
