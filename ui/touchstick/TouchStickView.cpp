/*
 * Turns presses and drags into a stick position and a bounded axis, then eases everything back to
 * rest. The first Update runs Initialize, and until then Reset and ResetJoystickPosition return at
 * once. While _isTouched is set, OnDrag moves the knob; once it is cleared, Update draws the knob
 * back to the centre. Pixels are converted to the virtual units of ResizeScreenHandler.
 */
#include "ui/touchstick/TouchStickView.h"

#include "core/inject/LoomInject.h"
#include "platform/base/OneShot.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"
#include "ui/extensions/UISpriteExtension.h"
#include "ui/resize/ResizeScreenHandler.h"

#include <cmath>

namespace Kiln
{
using namespace Anvil;

void TouchStickView::DeclareInjections(Loom::LoomInjectBuilder<TouchStickView>& aType)
{
    aType.Field(&TouchStickView::ResizeScreenHandler);
}

Vector2 TouchStickView::VirtualSize() const
{
    const Kiln::ResizeScreenHandler* handler = ResizeScreenHandler.Get();
    return handler ? Vector2(handler->Width(), handler->Height()) : Vector2(0, 0);
}

void TouchStickView::Initialize()
{
    // Set first, because Reset and ResetJoystickPosition below do nothing while it is false.
    _isInit = true;
    Loom::LoomInject::Inject(this);
    if (Kiln::ResizeScreenHandler* handler = ResizeScreenHandler.Get())
        handler->OnResizeEvent(Watch(),
                               [this](Vector2, float)
                               {
                                   // A reset during a touch would zero the axis and end the drag
                                   // under the player's finger, so a held stick ignores the
                                   // resize.
                                   if (!_isTouched) ResetJoystickPosition();
                               });
    if (UISprite* knob = sprStick.Get())
    {
        knob->SetAlpha(maxAlpha);
        _stickTransform = Ref<Transform>(&knob->GetTransform());
    }
    if (UISprite* base = sprBackground.Get()) base->SetAlpha(maxAlpha);
    _stickPos = Vector3(0, 0, 0);
    Reset();
    ResetJoystickPosition();
}

Vector3 TouchStickView::RestPosition() const
{
    // The origin is the screen's centre, so the bottom edge lies at -0.5 of the height. A height
    // of 1792 and an offset of 0.2 give y = -537.6, which is 358.4 above the bottom.
    return Vector3(0.f, VirtualSize().y * (_stickOffset - 0.5f), 0.f);
}

// Clears the axis at once but leaves _dist for Update to shrink, so Direction drops to zero
// immediately while Force fades.
void TouchStickView::ResetJoystickPosition()
{
    if (!_isInit) return;
    _axis = Vector2(0, 0);
    _tweenPosition.Kill();
    _tweenPosition = UIWidgetExtension::DoPosition(Widget(), RestPosition(), 0.25f).SetEase(Ease::OutCubic);
    _isTouched = false;
}

// Also ends a touch in progress. Before initialisation only the offset is stored, and Initialize
// then applies it.
void TouchStickView::SetStickOffset(float aOffset)
{
    _stickOffset = aOffset;
    ResetJoystickPosition();
}

float TouchStickView::Angle() const
{
    // A stick at rest gives atan2(0, 0) = 0, the same as one pushed right; Direction or Force
    // tells them apart.
    return std::atan2(_axis.y, _axis.x) * Math::Rad2Deg;
}

void TouchStickView::Over()
{
    // _isVisible follows Show and Hide, not SetVisible.
    if (!_isVisible || !isEnabled) return;
    _tweenTotalAlpha.Kill();
    _tweenTotalAlpha = UIWidgetExtension::DoAlpha(Widget(), 0.75f, 0.25f).SetEase(Ease::OutCubic);
}

void TouchStickView::Out()
{
    if (!_isVisible || !isEnabled) return;
    _tweenTotalAlpha.Kill();
    _tweenTotalAlpha = UIWidgetExtension::DoAlpha(Widget(), 0.1f, 0.5f).SetEase(Ease::InCubic);
}

void TouchStickView::OnPress(bool aPressed)
{
    if (!isEnabled || !ResizeScreenHandler) return;
    if (aPressed)
    {
        if (_isTouched) return; // a second finger
        _tweenTotalAlpha.Kill();
        // A glide to rest still running would go on moving the widget during the touch.
        _tweenPosition.Kill();
        const Vector2 size = VirtualSize();
        const UIRoot* root = UIRoot::First();
        const Vector2 screen = root ? root->ScreenSize() : Vector2(size.x, size.y);
        const Vector2 touch = UICamera::LastEventPosition();
        // Pixels become centred virtual units: x = 750 on a screen 1000 wide with a virtual width
        // of 800 gives 600 - 400 = 200.
        if (Transform* c = container.Get())
            c->SetLocalPosition(Vector3(touch.x / screen.x * size.x - size.x * 0.5f,
                                        touch.y / screen.y * size.y - size.y * 0.5f, 0.f));
        // The touch state is complete before the event and the callback run, so they can already
        // query the stick.
        _isTouched = true;
        _currentTouchID = UICamera::CurrentTouchId();
        _deltaPos = Vector2(0, 0);
        Over();
        EventTouch.Raise();
        CallOnce(_touchCallback);
        return;
    }
    // Lifting another finger leaves the stick with the one that pressed it.
    if (UICamera::CurrentTouchId() != _currentTouchID) return;
    _isTouched = false;
    ResetJoystickPosition();
    Out();
    EventRelease.Raise();
    CallOnce(_releaseCallback);
}

void TouchStickView::OnDrag(Vector2 aDelta)
{
    if (!isEnabled || UICamera::CurrentTouchId() != _currentTouchID) return;
    const UIRoot* root = UIRoot::First();
    const float screenWidth = root ? root->ScreenSize().x : 0.f;
    // _deltaPos keeps the full, unclamped travel, so a finger that went past the rim must come
    // back by the excess before the knob moves inward.
    if (screenWidth > 0.f) _deltaPos += aDelta * (VirtualSize().x / screenWidth);
    const float angle = std::atan2(_deltaPos.y, _deltaPos.x);
    // With radius 25 and a travel of (30, 40), the length 50 is cut to 25, the knob goes to (15,
    // 20) and the axis becomes (0.6, 0.8).
    _dist = std::min(glm::length(_deltaPos), radius);
    _axis = Vector2(_dist * std::cos(angle), _dist * std::sin(angle));
    if (Transform* knob = _stickTransform.Get()) knob->SetLocalPosition(Vector3(_axis.x, _axis.y, 0.f));
    // A radius of 0 (a template without one) gives no direction instead of a division by zero.
    _axis = radius > 0.f ? _axis / radius : Vector2(0, 0);
}

void TouchStickView::Update()
{
    if (!_isInit) Initialize();
    if (_isTouched) return;
    // Takes off a share of 4 * dt each frame: at 60 frames per second 100 units shrink to about
    // 93.3, then 87.1. The knob keeps its angle and slides straight inward.
    _dist = _dist + (0.f - _dist) * (4.f * Time::DeltaTime());
    if (Transform* knob = _stickTransform.Get())
    {
        const Vector3 at = knob->GetLocalPosition();
        const float angle = std::atan2(at.y, at.x);
        _stickPos = Vector3(_dist * std::cos(angle), _dist * std::sin(angle), 0.f);
        knob->SetLocalPosition(_stickPos);
    }
}

TouchStickView& TouchStickView::Reset()
{
    if (!_isInit) return *this;
    _origPosition = Vector3(0, 0, 0);
    if (Transform* knob = _stickTransform.Get()) knob->SetLocalPosition(Vector3(0, 0, 0));
    StickPosition = Vector2(0, 0);
    _isTouched = false;
    ResetJoystickPosition();
    return *this;
}

TouchStickView& TouchStickView::SetEnable(bool aEnable)
{
    isEnabled = aEnable;
    // A stick that is off takes no touches, so what lies under it (the world's signs) can.
    if (UIWidget* area = Widget()) area->SetTouchable(aEnable);
    // Drops a held touch silently: neither EventRelease nor the release callback runs.
    if (!aEnable) Reset();
    return *this;
}

TouchStickView& TouchStickView::SetVisible(bool aVisible)
{
    // Earlier fades are stopped so that two opposite ones never drive the same sprite.
    _tweenBackground.Kill();
    _tweenStick.Kill();
    const float to = aVisible ? maxAlpha : 0.f;
    _tweenBackground = UISpriteExtension::DoAlpha(sprBackground.Get(), to, 0.1f);
    _tweenStick = UISpriteExtension::DoAlpha(sprStick.Get(), to, 0.1f);
    return *this;
}

TouchStickView& TouchStickView::OnTouch(Callback aCallback)
{
    // One slot only: a later call replaces a callback that is still waiting, and Reset does not
    // clear it.
    _touchCallback = std::move(aCallback);
    return *this;
}

TouchStickView& TouchStickView::OnRelease(Callback aCallback)
{
    _releaseCallback = std::move(aCallback);
    return *this;
}

TouchStickView& TouchStickView::Show()
{
    if (_isVisible) return *this;
    _isVisible = true;
    ResetJoystickPosition();
    _tweenTotalAlpha.Kill();
    // The delay makes the widget reach full opacity 0.3 s after the call.
    _tweenTotalAlpha = UIWidgetExtension::DoAlpha(Widget(), 1.f, 0.1f).SetDelay(0.2f).SetEase(Ease::OutCubic);
    return *this;
}

TouchStickView& TouchStickView::Hide()
{
    if (!_isVisible) return *this;
    // Cleared before OnPress(false), so that Out starts no fade to 0.1 there.
    _isVisible = false;
    OnPress(false);
    _tweenTotalAlpha.Kill();
    _tweenTotalAlpha = UIWidgetExtension::DoAlpha(Widget(), 0.f, 0.1f).SetEase(Ease::InCubic);
    return *this;
}

void TouchStickView::Reflect(TypeBuilder<TouchStickView>& aType)
{
    aType.Base<UIElement>()
        .Field("container", &TouchStickView::container)
        .Field("sprStick", &TouchStickView::sprStick)
        .Field("sprBackground", &TouchStickView::sprBackground)
        .Field("maxAlpha", &TouchStickView::maxAlpha)
        .Field("radius", &TouchStickView::radius)
        .Field("isEnabled", &TouchStickView::isEnabled);
}
} // namespace Kiln
