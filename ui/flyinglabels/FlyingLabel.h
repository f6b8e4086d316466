#pragma once
// FlyingLabel: one pooled text over a point of the 3D world: it pops in,
// drifts upwards for its life time, then fades out (still drifting) and
// hides. A label is free to be handed out while hidden and from the moment
// it starts fading; a spawn near a visible label of its kind revives it.
// The controller moves it and counts its life down every frame while it is
// an entity of the engine.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "shell/menu/UIElement.h"

#include <string>

namespace Anvil
{
class UILabel;
}

namespace Kiln
{
class FlyingLabel : public UIElement
{
  public:
    std::string kind = "Default"; // overwritten from the view's item when the label is created
    float initialLifeTime = 1.f;  // seconds before it starts fading
    float flyingSpeed = 10.f;     // upward drift, UI units per second
    std::string prefix;
    std::string postfix;

    // Pops in from nothing (alpha 0 -> 1, scale 0 -> 1) with its life time restored.
    void Show();
    // Fades out over 1 s; free at once, hidden (deactivated) when the fade is over.
    void Hide();

    [[nodiscard]] float LifeTime() const { return _lifeTime; }
    void SetLifeTime(float aSeconds) { _lifeTime = aSeconds; }
    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] bool IsFree() const { return _isFree; }
    [[nodiscard]] const Anvil::Vector3& WorldPosition() const { return _worldPosition; }
    void SetWorldPosition(const Anvil::Vector3& aPosition) { _worldPosition = aPosition; }
    [[nodiscard]] int Value() const { return _value; }
    // Stores the number and shows prefix, number and postfix.
    void SetValue(int aValue);
    [[nodiscard]] std::string Caption();
    void SetCaption(std::string aText);

    void Awake() override;
    static void Reflect(Anvil::TypeBuilder<FlyingLabel>& aType);

  private:
    Anvil::UILabel* Label();

    Anvil::Ref<Anvil::UILabel> _label;
    int _value = 0;
    float _lifeTime = 0.f;
    bool _isVisible = false;
    bool _isFree = true; // a label that has not woken yet is free too
    Anvil::Vector3 _worldPosition{0, 0, 0};
    Anvil::Tween _tweenAlpha;
    Anvil::Tween _tweenScale;
};
} // namespace Kiln
