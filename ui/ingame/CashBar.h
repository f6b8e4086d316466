#pragma once
// CashBar: the money counter of the in-game screen. It is hidden during play
// and slides in while the debriefing counts coins into it. Setting Value
// starts a count towards it (frame-rate independent, at animateSpeed per
// second); SetValue jumps there at once.
#include "platform/scene/RefField.h"
#include "platform/tween/Tween.h"
#include "shell/menu/UIElement.h"

namespace Anvil
{
class UILabel;
}

namespace Kiln
{
class CashBar : public UIElement
{
  public:
    Anvil::Ref<Anvil::UIWidget> container; // what slides and fades
    Anvil::Ref<Anvil::UILabel> label;
    float animateSpeed = 0.f; // designer-set; 0 never moves the count

    // The target amount.
    [[nodiscard]] float Value() const { return _currentValue; }
    // A new target (ignored within 0.00001 of the current one) starts the count.
    void SetValueAnimated(float aValue);
    // Both the target and the shown amount, at once.
    void SetValue(int aValue);
    void Show(bool aVisible);

    [[nodiscard]] float DisplayValue() const { return _displayValue; }
    [[nodiscard]] bool IsAnimating() const { return _isAnimate; }

    void Update() override;
    [[nodiscard]] bool Ticks() const override { return true; }
    static void Reflect(Anvil::TypeBuilder<CashBar>& aType);

  private:
    void WriteLabel(float aValue);

    float _currentValue = 0.f;
    float _displayValue = 0.f;
    bool _isAnimate = false;
    Anvil::Tween _tweenPosition;
    Anvil::Tween _tweenAlpha;
};
} // namespace Kiln
