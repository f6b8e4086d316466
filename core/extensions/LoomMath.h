#pragma once
// LoomMath: the few float helpers the screens use; nothing is clamped.
#include "platform/base/Math.h"

#include <cmath>

namespace Loom
{
class LoomMath
{
  public:
    [[nodiscard]] static bool Equal(float aA, float aB, float aDiff = 1e-05f)
    {
        return std::fabs(aA - aB) <= aDiff;
    }

    // Maps aValue from [aLower1, aUpper1] onto [aLower2, aUpper2]. An empty source
    // range maps everything onto aLower2 instead of dividing by zero.
    [[nodiscard]] static float Remap(float aValue, float aLower1, float aUpper1, float aLower2, float aUpper2)
    {
        if (aUpper1 == aLower1) return aLower2;
        const float t = (aValue - aLower1) / (aUpper1 - aLower1);
        return (1.f - t) * aLower2 + t * aUpper2;
    }

    [[nodiscard]] static float Lerp(float aLower, float aUpper, float aValue)
    {
        return (1.f - aValue) * aLower + aUpper * aValue;
    }
    [[nodiscard]] static Anvil::Vector2 Lerp(const Anvil::Vector2& aLower, const Anvil::Vector2& aUpper,
                                             float aCoef)
    {
        return {Lerp(aLower.x, aUpper.x, aCoef), Lerp(aLower.y, aUpper.y, aCoef)};
    }

    [[nodiscard]] static float Distance(const Anvil::Vector2& aA)
    {
        return std::sqrt(aA.x * aA.x + aA.y * aA.y);
    }
    [[nodiscard]] static float Distance(const Anvil::Vector2& aA, const Anvil::Vector2& aB)
    {
        return Distance(aB - aA);
    }
};
} // namespace Loom
