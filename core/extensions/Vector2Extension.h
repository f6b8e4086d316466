/*
 * Stateless helpers that return an adjusted copy of a two-component vector. The caller's vector
 * stays as it was, so the result has to be used.
 */
#pragma once
#include "platform/base/Math.h"

#include <cmath>

namespace Loom
{
class Vector2Extension
{
  public:
    // Taken by value, so the write lands on a copy: (1, 2) with 5 gives (5, 2).
    [[nodiscard]] static Anvil::Vector2 SetX(Anvil::Vector2 aVector, float aValue)
    {
        aVector.x = aValue;
        return aVector;
    }
    [[nodiscard]] static Anvil::Vector2 SetY(Anvil::Vector2 aVector, float aValue)
    {
        aVector.y = aValue;
        return aVector;
    }
    // Nearest whole numbers, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    [[nodiscard]] static Anvil::Vector2 Round(const Anvil::Vector2& aVector)
    {
        // Halves go to even only under the default floating-point rounding mode, which
        // std::nearbyint obeys.
        return {std::nearbyint(aVector.x), std::nearbyint(aVector.y)};
    }
    // Drops the fractions toward zero (-1.5 -> -1).
    [[nodiscard]] static Anvil::Vector2 Floor(const Anvil::Vector2& aVector)
    {
        return {std::trunc(aVector.x), std::trunc(aVector.y)};
    }
};
} // namespace Loom
