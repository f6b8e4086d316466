#pragma once
// TestVibration: a debug panel of three counters (TimeVibration, Speed,
// Intensivity) and the texts that show them. It plays no vibration.
// Buttons call PlusZnachenie / MinusZnachenie with the counter's id (1 to 3).
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"

#include <array>
#include <string>

namespace Fathom
{
class TestVibration : public Anvil::Component
{
  public:
    static void Reflect(Anvil::TypeBuilder<TestVibration>& aType);

    // Raises counter aId by its step (2 for TimeVibration, 1 for the others); other ids do nothing.
    void PlusZnachenie(int aId);
    // Lowers counter aId by its step while it is above 0.
    void MinusZnachenie(int aId);

    [[nodiscard]] int Value(int aId) const;
    // The text shown for counter aId.
    [[nodiscard]] const std::string& Text(int aId) const;

    bool Ticks() const override { return false; }

  private:
    static constexpr std::array<int, 3> kSteps = {2, 1, 1};
    std::array<int, 3> _values{};
    std::array<std::string, 3> _texts{"0", "0", "0"};
};
} // namespace Fathom
