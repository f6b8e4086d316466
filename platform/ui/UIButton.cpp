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
    if (UIWidget* w = tweenTarget.Get()) return w;
    return GetGameObject().GetComponent<UIWidget>();
}

void UIButton::Start()
{
    if (UIWidget* w = Target()) _default = w->GetColor();
    _from = _to = _default;
    _started = true;
    if (!_isEnabled) TintTo(disabledColor);
}

void UIButton::TintTo(const Color& aColor)
{
    UIWidget* w = Target();
    if (!w) return;
    _from = w->GetColor();
    _to = aColor;
    _to.a = _from.a; // tinting never touches alpha: screens fade buttons themselves
    _t = duration > 0 ? 0.f : 1.f;
    if (_t >= 1.f) w->SetColor(_to);
}

void UIButton::Update()
{
    if (_t >= 1.f) return;
    UIWidget* w = Target();
    if (!w) return;
    _t = std::min(1.f, _t + Time::UnscaledDeltaTime() / duration);
    Color c = Color::Lerp(_from, _to, _t);
    c.a = w->GetColor().a;
    w->SetColor(c);
}

void UIButton::SetIsEnabled(bool aEnabled)
{
    _isEnabled = aEnabled;
    if (_started) TintTo(aEnabled ? _default : disabledColor);
}

void UIButton::OnPress(bool aPressed)
{
    if (!_isEnabled) return;
    TintTo(aPressed ? pressed : _default);
}

void UIButton::OnHover(bool aOver)
{
    if (!_isEnabled) return;
    TintTo(aOver ? hover : _default);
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
            p.x = r.x + r.width * value;
            th->GetTransform().SetLocalPosition(p);
        }
}

void UISlider::SetFromPointer()
{
    UIWidget* self = GetGameObject().GetComponent<UIWidget>();
    UIRoot* root = GetGameObject().GetComponentInParent<UIRoot>();
    if (!self || !root) return;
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
