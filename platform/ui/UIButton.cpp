/*
 * Blends a button's widget between its state colours and turns pointer positions into slider
 * values. The button's events set flags and call Refresh, which picks the start and target
 * colours; Update then advances the blend through Write. _written holds the last colour the button
 * applied, which lets Update notice a colour set by other code. On the slider, pointer input goes
 * through SetValue, which clamps, updates the visuals and raises the event.
 */
#include "platform/ui/UIButton.h"

#include "platform/scene/GameObject.h"
#include "platform/time/Time.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UISprite.h"

namespace Anvil
{
UIWidget* UIButton::Target() const
{
    // Tested first because an empty tweenTarget would otherwise fall back to the object's own
    // widget.
    if (_noTint) return nullptr;
    if (UIWidget* w = tweenTarget.Get()) return w;
    return GetGameObject().GetComponent<UIWidget>();
}

void UIButton::Start()
{
    if (UIWidget* w = Target()) _normal = _written = w->GetColor();
    _started = true;
    Refresh(true);
}

Color UIButton::StateColor() const
{
    return !_isEnabled ? disabledColor : _pressed ? pressed : _hovered ? hover : _normal;
}

void UIButton::Write(UIWidget& aWidget, Color aColor)
{
    aColor.a = aWidget.GetColor().a;
    aWidget.SetColor(aColor);
    _written = aColor;
}

void UIButton::Refresh(bool aAtOnce)
{
    UIWidget* w = Target();
    // Before Start only the flags change; Start then applies the state they describe.
    if (!w || !_started) return;
    _from = w->GetColor();
    _to = StateColor();
    _t = aAtOnce || duration <= 0.f ? 1.f : 0.f;
    if (_t >= 1.f) Write(*w, _to);
}

void UIButton::Update()
{
    UIWidget* w = Target();
    if (!w || !_started) return;
    const Color now = w->GetColor();
    // Alpha is left out, so a fade by other code does not count as a new own colour.
    if (now.r != _written.r || now.g != _written.g || now.b != _written.b)
    {
        // Other code set the widget's colour: that is its own colour from now on.
        _normal = now;
        _written = now;
        // Ends the running blend, which would otherwise overwrite the new colour.
        _t = 1.f;
        if (!_isEnabled || _pressed || _hovered) Refresh();
        return;
    }
    if (_t >= 1.f) return;
    // With a duration of 0.2, a frame of 0.05 seconds advances the blend by a quarter.
    _t = std::min(1.f, _t + Time::UnscaledDeltaTime() / duration);
    Write(*w, Color::Lerp(_from, _to, _t));
}

void UIButton::SetDefaultColor(const Color& aColor)
{
    _normal = aColor;
    Refresh();
}

void UIButton::ClearTweenTarget()
{
    tweenTarget = nullptr;
    _noTint = true;
}

void UIButton::SetIsEnabled(bool aEnabled)
{
    _isEnabled = aEnabled;
    Refresh();
}

void UIButton::OnPress(bool aPressed)
{
    // Recorded even while disabled, so enabling the button shows its current state.
    _pressed = aPressed;
    if (_isEnabled) Refresh();
}

void UIButton::OnHover(bool aOver)
{
    _hovered = aOver;
    if (_isEnabled) Refresh();
}

void UIButton::OnClick()
{
    if (_isEnabled) EventClick.Raise();
}

void UIButton::Reflect(TypeBuilder<UIButton>& aType)
{
    aType.Field("tweenTarget", &UIButton::tweenTarget)
        .Field("hover", &UIButton::hover)
        .Field("pressed", &UIButton::pressed)
        .Field("disabledColor", &UIButton::disabledColor)
        .Field("duration", &UIButton::duration);
}

void UISlider::SetValue(float aValue)
{
    const float v = std::clamp(aValue, 0.f, 1.f);
    // Dragging on past an end clamps to the same value and raises nothing.
    if (v == value) return;
    value = v;
    Refresh();
    EventValueChanged.Raise(value);
}

void UISlider::Refresh()
{
    if (UISprite* fg = foreground.Get())
    {
        if (fg->type == UISprite::Type::Filled) fg->SetFillAmount(value);
    }
    if (UIWidget* th = thumb.Get())
        if (UIWidget* self = GetGameObject().GetComponent<UIWidget>())
        {
            const Rect r = self->LocalRect();
            Vector3 p = th->GetTransform().GetLocalPosition();
            // Assumes the thumb's parent space is the slider's own. For a rect from -100 with
            // width 200, value 0.75 gives x = 50.
            p.x = r.x + r.width * value;
            th->GetTransform().SetLocalPosition(p);
        }
}

void UISlider::SetFromPointer()
{
    UIWidget* self = GetGameObject().GetComponent<UIWidget>();
    UIRoot* root = GetGameObject().GetComponentInParent<UIRoot>();
    if (!self || !root) return;
    // Goes from screen to root, world and slider space, so the slider's own position and scale are
    // accounted for.
    const Vector2 local = root->ScreenToLocal(UICamera::LastEventPosition());
    const Vector3 world = root->GetTransform().TransformPoint({local.x, local.y, 0});
    const Vector3 p = GetTransform().InverseTransformPoint(world);
    const Rect r = self->LocalRect();
    if (r.width > 0) SetValue((p.x - r.x) / r.width);
}

void UISlider::OnPress(bool aPressed)
{
    if (aPressed) SetFromPointer();
}

void UISlider::OnDrag(Vector2)
{
    SetFromPointer();
}

void UISlider::Reflect(TypeBuilder<UISlider>& aType)
{
    aType.Field("value", &UISlider::value)
        .Field("foreground", &UISlider::foreground)
        .Field("thumb", &UISlider::thumb);
}
} // namespace Anvil
