/*
 * Looks up the object's widget and transform on first use and passes alpha and anchor calls on to
 * the widget. Without a widget the setters for these do nothing and Alpha reads 0.
 */
#include "shell/menu/UIElement.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/UIWidget.h"

#include <cmath>

namespace Kiln
{
using namespace Anvil;

void UIElement::Initialize()
{
    // The references are tested as well as the flag, so a lost or missing widget is looked up
    // again on the next call.
    if (_isInitialized && _widget && _t) return;
    _widget = Ref<UIWidget>(GetGameObject().GetComponent<UIWidget>());
    _t = Ref<Transform>(&GetTransform());
    _isInitialized = true;
}

UIWidget* UIElement::Widget()
{
    Initialize();
    return _widget.Get();
}

Transform& UIElement::T()
{
    Initialize();
    return GetTransform();
}

float UIElement::Alpha()
{
    UIWidget* w = Widget();
    return w ? w->Alpha() : 0.f;
}

void UIElement::SetAlpha(float aAlpha)
{
    if (UIWidget* w = Widget()) w->SetAlpha(aAlpha);
}

void UIElement::SetActive(bool aActive)
{
    _active = aActive;
    GetGameObject().SetActive(aActive);
}

void UIElement::SetAnchor(GameObject* aObject, float aLeft, float aTop, float aRight, float aBottom)
{
    if (UIWidget* w = Widget()) w->SetAnchor(aObject, aLeft, aTop, aRight, aBottom);
}

void UIElement::SetAnchor(GameObject* aObject, Vector2 aPosition, float aLeft, float aTop, float aRight,
                          float aBottom)
{
    UIWidget* w = Widget();
    if (!w) return;
    const float halfW = w->Width() * 0.5f;
    const float halfH = w->Height() * 0.5f;
    // Each edge takes its anchor point, then its pixel offset. A width of 100 at x = 20 gives
    // offsets of -30 and 70.
    w->SetAnchor(aObject, aLeft, std::round(aPosition.x - halfW), aBottom, std::round(aPosition.y - halfH),
                 aRight, std::round(aPosition.x + halfW), aTop, std::round(aPosition.y + halfH));
}
} // namespace Kiln
