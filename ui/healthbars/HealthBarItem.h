#pragma once
// HealthBarItem: one health bar. The front fill shows the value at once; the
// back fill slides from the previous value to the new one along a designer
// curve; a Player bar below a fraction of its maximum blinks its background
// through a list of colours. A bar keeps its value state across reuse.
#include "platform/base/Math.h"
#include "platform/scene/RefField.h"
#include "platform/tween/AnimationCurve.h"
#include "shell/menu/UIElement.h"
#include "ui/healthbars/HealthBarKind.h"

#include <string>
#include <vector>

namespace Anvil
{
class UISprite;
}

namespace Kiln
{
class HealthBarItem : public UIElement
{
  public:
    struct VisualItem
    {
        HealthBarKind kind = HealthBarKind::Player;
        std::string spriteName; // front fill sprite for this kind
        static void Reflect(Anvil::TypeBuilder<VisualItem>& aType);
    };

    int offset = 16;     // width of a fill at value 0, UI units
    float width = 168.f; // extra width of a fill at the maximum value
    Anvil::Ref<Anvil::UISprite> background;
    Anvil::Ref<Anvil::UISprite> fill;
    Anvil::Ref<Anvil::UISprite> previousFill;
    float fillDuration = 0.25f;
    Anvil::AnimationCurve fillCurve; // slide progress -> interpolation factor
    float activateBlinkPercent = 0.2f;
    float blinkInterval = 0.25f;
    Anvil::Color defaultColor = Anvil::Color::White();
    std::vector<Anvil::Color> blinkColors;
    std::vector<VisualItem> visuals;

    void SetKind(HealthBarKind aKind);
    // Animated change: the back fill slides from the current value.
    void SetValue(float aValue);
    void UpdateVisual();

    [[nodiscard]] HealthBarKind Kind() const { return _kind; }
    [[nodiscard]] Anvil::Vector3 Position();
    void SetPosition(const Anvil::Vector3& aPosition);
    [[nodiscard]] float MaxValue() const { return _maxValue; }
    void SetMaxValue(float aValue);
    [[nodiscard]] float Value() const { return _value; }
    // Immediate change: both fills take the value.
    void SetValueImmediate(float aValue);
    [[nodiscard]] float VisualValue() const { return _visualValue; }
    [[nodiscard]] bool IsBlinking() const { return _isBlink; }
    [[nodiscard]] bool IsAnimating() const { return _isAnimate; }

    void Update() override;
    [[nodiscard]] bool Ticks() const override { return true; }
    static void Reflect(Anvil::TypeBuilder<HealthBarItem>& aType);

  private:
    [[nodiscard]] bool ShouldBlink(float aValue) const;
    [[nodiscard]] float FillWidth(float aValue) const;

    HealthBarKind _kind = HealthBarKind::Player;
    float _value = 1.f;
    float _visualValue = 1.f;
    float _prevValue = 1.f;
    float _maxValue = 1.f;
    float _time = 0.f;
    bool _isAnimate = false;
    float _blinkInterval = 0.f;
    int _blinkIndex = 0;
    bool _isBlink = false;
};
} // namespace Kiln
