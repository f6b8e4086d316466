#pragma once
// OrderProgress: how far the order has come, as a slider and a percentage
// (finished work objects over the graded ones; the finishing work object
// counts as the end). The stars screen asks for it once its panel is up.
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"

#include <string>

namespace Anvil
{
class UILabel;
class UISlider;
} // namespace Anvil

namespace Kiln
{
class OrderProgress : public Anvil::Component
{
  public:
    static constexpr float SlideTime = 0.25f;

    Anvil::Ref<Anvil::UILabel> progressText;
    Anvil::Ref<Anvil::UISlider> progressSlider;

    void UpdateOrderProgress();

    // aWorkObjectIndex over (aWorkObjects - 1), within 0..1; 1 when there is nothing to count.
    [[nodiscard]] static float Fraction(int aWorkObjectIndex, int aWorkObjects);
    // "{0}%" with the fraction in percent, rounded.
    [[nodiscard]] static std::string Percent(float aFraction);

    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<OrderProgress>& aType);

  private:
    Anvil::Tween _slide;
};
} // namespace Kiln
