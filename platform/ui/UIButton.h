#pragma once
// UIButton: a touchable widget's object reacting to press and hover with a
// colour tint, raising EventClick when clicked while enabled.
//
// The tint colours are the colours the widget shows (they replace its colour,
// they do not multiply it): pressed while pressed, hover while the mouse is
// over it, disabledColor while disabled, and the widget's own colour
// otherwise, blended over `duration` seconds of real time. The widget's own
// colour is what it has when the button starts, and whatever other code sets
// later. Alpha is never touched: screens fade buttons themselves.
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
    // The colour the widget shows when neither pressed, hovered nor disabled.
    [[nodiscard]] Color DefaultColor() const { return _normal; }
    void SetDefaultColor(const Color& aColor);
    // No widget is tinted from now on (a game button that animates the widget itself).
    void ClearTweenTarget();

    void Start() override;
    void Update() override;
    void OnPress(bool aPressed) override;
    void OnHover(bool aOver) override;
    void OnClick() override;

    static void Reflect(TypeBuilder<UIButton>& aType);

  private:
    UIWidget* Target() const;
    // The colour of the button's state now.
    [[nodiscard]] Color StateColor() const;
    void Refresh(bool aAtOnce = false);
    void Write(UIWidget& aWidget, Color aColor);
    Color _normal = Color::White();
    Color _written = Color::White(); // the last colour this button gave the widget
    Color _from = Color::White(), _to = Color::White();
    float _t = 1.f;
    bool _isEnabled = true;
    bool _hovered = false;
    bool _pressed = false;
    bool _started = false;
    bool _noTint = false;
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
