#pragma once
// UIButton: a touchable widget's object reacting to press and hover with a
// colour tint, raising EventClick when clicked while enabled.
#include "platform/base/Event.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIWidget.h"

namespace Anvil
{
class UIButton : public Component, public IUIEventHandler
{
  public:
    Ref<UIWidget> tweenTarget; // the widget tinted; the object's own widget when empty
    Color hover{0.88f, 0.88f, 0.88f, 1.f};
    Color pressed{0.72f, 0.72f, 0.72f, 1.f};
    Color disabledColor{0.5f, 0.5f, 0.5f, 1.f};
    float duration = 0.2f;

    Event<> EventClick;

    [[nodiscard]] bool IsEnabled() const { return _isEnabled; }
    void SetIsEnabled(bool aEnabled);

    void Start() override;
    void Update() override;
    void OnPress(bool aPressed) override;
    void OnHover(bool aOver) override;
    void OnClick() override;

    static void Reflect(TypeBuilder<UIButton>& aType);

  private:
    UIWidget* Target() const;
    Color _default = Color::White();
    Color _from = Color::White(), _to = Color::White();
    float _t = 1.f;
    bool _isEnabled = true;
    bool _started = false;
    void TintTo(const Color& aColor);
};

// UISlider: a value from 0 to 1 set by pressing or dragging along the widget;
// its foreground sprite's fill amount (or width) follows the value.
class UISprite;
class UISlider : public Component, public IUIEventHandler
{
  public:
    float value = 1.f;
    Ref<UISprite> foreground;
    Ref<UIWidget> thumb;

    Event<float> EventValueChanged;

    void SetValue(float aValue);
    void Start() override { Refresh(); }
    void OnPress(bool aPressed) override;
    void OnDrag(Vector2 aDelta) override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(TypeBuilder<UISlider>& aType);

  private:
    void SetFromPointer();
    void Refresh();
};

// UIEventTrigger: the widget kit's events as multicast events, for objects
// whose reactions are wired by other code.
class UIEventTrigger : public Component, public IUIEventHandler
{
  public:
    Event<bool> EventPress;
    Event<> EventClick;
    Event<Vector2> EventDrag;
    Event<bool> EventHover;

    void OnPress(bool aPressed) override { EventPress.Raise(aPressed); }
    void OnClick() override { EventClick.Raise(); }
    void OnDrag(Vector2 aDelta) override { EventDrag.Raise(aDelta); }
    void OnHover(bool aOver) override { EventHover.Raise(aOver); }
    [[nodiscard]] bool Ticks() const override { return false; }
};
} // namespace Anvil
