#include "ui/buttons/UIButtonTrigger.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIWidget.h"

namespace Kiln
{
using namespace Anvil;

void UIButtonTrigger::Initialize()
{
    if (_isInitialized) return;
    _t = Ref<Transform>(&GetTransform());
    _widget = Ref<UIWidget>(GetGameObject().GetComponent<UIWidget>());
    _isInitialized = true;
}

void UIButtonTrigger::Awake()
{
    // The kit's button would tint the widget on press and hover; the trigger animates the scale
    // instead, so the kit's tints become the widget's own colour (no visible change).
    if (UIButton* button = GetGameObject().GetComponent<UIButton>())
    {
        button->tweenTarget = Ref<UIWidget>();
        if (UIWidget* w = GetGameObject().GetComponent<UIWidget>())
            button->hover = button->pressed = w->GetColor();
    }
}

float UIButtonTrigger::Alpha()
{
    Initialize();
    UIWidget* w = _widget.Get();
    return w ? w->Alpha() : 0.f;
}

void UIButtonTrigger::SetAlpha(float aAlpha)
{
    Initialize();
    if (UIWidget* w = _widget.Get()) w->SetAlpha(aAlpha);
}

float UIButtonTrigger::Scale()
{
    Initialize();
    return GetTransform().GetLocalScale().x;
}

void UIButtonTrigger::SetScale(float aScale)
{
    Initialize();
    GetTransform().SetLocalScale(Vector3(aScale));
}

void UIButtonTrigger::SetActive(bool aActive)
{
    _isActive = aActive;
    GetGameObject().SetActive(aActive);
}

Transform* UIButtonTrigger::TriggerTransform()
{
    Initialize();
    return _t.Get();
}

void UIButtonTrigger::OnPress(bool aIsDown)
{
    if (isAnimate)
    {
        Initialize();
        _tween.Kill();
        // From the scale reached so far, so a quick release continues smoothly.
        _tween = TweenScale(GetTransform(), aIsDown ? Vector3(0.9f) : Vector3(1.f), aIsDown ? 0.1f : 0.25f)
                     .SetEase(Ease::OutCubic);
    }
    (aIsDown ? EventDown : EventUp).Raise();
}

void UIButtonTrigger::OnHover(bool aIsOver)
{
    (aIsOver ? EventOver : EventOut).Raise();
}

void UIButtonTrigger::OnClick()
{
    EventClick.Raise();
}

void UIButtonTrigger::Reflect(TypeBuilder<UIButtonTrigger>& aType)
{
    aType.Field("isAnimate", &UIButtonTrigger::isAnimate);
}
} // namespace Kiln
