/*
 * Passes health-bar calls from game code on to the view, turning world positions into UI
 * coordinates on the way. The World variants convert and then call their plain counterparts. Each
 * call fetches the view anew and skips the work when there is none, so clients need no check of
 * their own.
 */
#include "ui/healthbars/HealthBarController.h"

#include "core/inject/LoomInject.h"
#include "platform/render/Camera.h"
#include "shell/game/Game.h"
#include "ui/common/ScreenView.h"
#include "ui/healthbars/HealthBarView.h"
#include "ui/resize/VirtualScreen.h"

namespace Kiln
{
using namespace Anvil;

void HealthBarController::DeclareInjections(Loom::LoomInjectBuilder<HealthBarController>& aType)
{
    aType.Field(&HealthBarController::Game);
}

void HealthBarController::AddedToEngine()
{
    // Conversions keep using the camera that is the main one at this moment, since the reference
    // is set only here.
    _worldCamera = Ref<Camera>(Camera::Main());
    // Must precede the view's creation, which takes the UI root from Game.
    Loom::LoomInject::Inject(this);
    _view = ScreenView::Create<HealthBarView>(Game ? Game->UiRoot() : nullptr, "HealthBarView");
}

void HealthBarController::RemovedFromEngine()
{
    ScreenView::Destroy(_view);
}

int HealthBarController::RequestBar(HealthBarKind aKind)
{
    HealthBarView* view = _view.Get();
    // A client may pass the -1 back in later calls, as the view ignores indices outside its list.
    return view ? view->RequestBar(aKind) : -1;
}

void HealthBarController::ReleaseBar(int aIndex)
{
    if (HealthBarView* view = _view.Get()) view->ReleaseBar(aIndex);
}

void HealthBarController::UpdateBarWorld(int aBarIndex, float aValue, const Vector3& aWorldPosition)
{
    UpdateBar(aBarIndex, aValue, ConvertToUICoordinates(aWorldPosition));
}

void HealthBarController::UpdateBar(int aBarIndex, float aValue, const Vector3& aPosition)
{
    if (HealthBarView* view = _view.Get()) view->UpdateBar(aBarIndex, aValue, aPosition);
}

void HealthBarController::SetPositionWorld(int aBarIndex, const Vector3& aWorldPosition)
{
    SetPosition(aBarIndex, ConvertToUICoordinates(aWorldPosition));
}

void HealthBarController::SetPosition(int aBarIndex, const Vector3& aPosition)
{
    if (HealthBarView* view = _view.Get()) view->SetPosition(aBarIndex, aPosition);
}

Vector3 HealthBarController::ConvertToUICoordinates(const Vector3& aWorldPosition) const
{
    return VirtualScreen::WorldToUI(_worldCamera.Get(), Game ? Game->UiRoot() : nullptr, aWorldPosition);
}

void HealthBarController::Show()
{
    if (HealthBarView* view = _view.Get()) view->Show();
}

void HealthBarController::Hide()
{
    if (HealthBarView* view = _view.Get()) view->Hide();
}
} // namespace Kiln
