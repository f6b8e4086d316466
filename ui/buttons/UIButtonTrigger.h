#pragma once
// UIButtonTrigger: makes a widget behave as the game's button. It turns the
// widget kit's pointer notifications into five events (over, out, down, up,
// click), plays a short press-and-release scale animation, and offers alpha,
// scale and visibility as properties. Screens listen to EventClick and fade
// their buttons with UIButtonTriggerExtension.
//
// The trigger sits on the button's object next to its touchable widget; it
// needs no set-up call (the first use of Alpha, Scale or a press looks up the
// transform and widget). A deactivated button gets no notifications.
#include "platform/base/Event.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/UIEvents.h"

namespace Anvil
{
class UIWidget;
class Transform;
} // namespace Anvil

namespace Kiln
{
class UIButtonTrigger : public Anvil::Component, public Anvil::IUIEventHandler
{
  public:
    using TriggerDelegate = Anvil::Event<>;

    TriggerDelegate EventOver;
    TriggerDelegate EventOut;
    TriggerDelegate EventDown;
    TriggerDelegate EventUp;
    TriggerDelegate EventClick;

    bool isAnimate = true; // press and release animate the scale

    // Once: caches the own transform and the widget on the same object.
    virtual void Initialize();

    [[nodiscard]] float Alpha();
    void SetAlpha(float aAlpha);
    // Read: the x of the local scale; write: a uniform local scale.
    [[nodiscard]] float Scale();
    void SetScale(float aScale);
    [[nodiscard]] bool Active() const { return _isActive; }
    void SetActive(bool aActive);

    [[nodiscard]] Anvil::Transform* TriggerTransform();

    void Awake() override;
    void OnHover(bool aIsOver) override;
    void OnPress(bool aIsDown) override;
    void OnClick() override;
    [[nodiscard]] bool Ticks() const override { return false; }

    static void Reflect(Anvil::TypeBuilder<UIButtonTrigger>& aType);

  private:
    Anvil::Tween _tween;
    bool _isActive = true;
    Anvil::Ref<Anvil::Transform> _t;
    Anvil::Ref<Anvil::UIWidget> _widget;
    bool _isInitialized = false;
};
} // namespace Kiln
