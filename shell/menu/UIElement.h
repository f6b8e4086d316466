#pragma once
// UIElement: the base of every view and of the small UI parts inside views.
// It wraps the UI widget on its own object; the widget and transform are
// cached on first use (so Alpha works before the element has woken).
//
// Active is the element's own record of its last setting: reading it does
// not consult the scene object, so a view deactivated by other means still
// reads as it was last set.
#include "platform/base/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Anvil
{
class UIWidget;
class GameObject;
class Transform;
} // namespace Anvil

namespace Kiln
{
class UIElement : public Anvil::Component
{
  public:
    // The widget on this object, or null when it has none.
    [[nodiscard]] Anvil::UIWidget* Widget();
    [[nodiscard]] float Alpha();
    void SetAlpha(float aAlpha);

    [[nodiscard]] virtual bool Active() const { return _active; }
    virtual void SetActive(bool aActive);

    // Stretches the widget with aObject: each edge to aObject's matching edge plus a pixel offset.
    void SetAnchor(Anvil::GameObject* aObject, float aLeft, float aTop, float aRight, float aBottom);
    // Relative anchor points on aObject (0 left/bottom, 1 right/top); the widget keeps its size,
    // centred on aPosition from those points.
    void SetAnchor(Anvil::GameObject* aObject, Anvil::Vector2 aPosition, float aLeft, float aTop,
                   float aRight, float aBottom);

    [[nodiscard]] bool Ticks() const override { return false; }

  protected:
    void Awake() override { Initialize(); }
    [[nodiscard]] Anvil::Transform& T();

  private:
    void Initialize();

    Anvil::Ref<Anvil::UIWidget> _widget;
    Anvil::Ref<Anvil::Transform> _t;
    bool _active = true;
    bool _isInitialized = false;
};
} // namespace Kiln
