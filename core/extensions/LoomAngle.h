#pragma once
// LoomAngle: direction angles of 2D points (the touch stick, flying labels).
#include "platform/base/Math.h"

#include <cmath>

namespace Loom
{
class LoomAngle
{
  public:
    // Angle of the direction from aA to aB, in radians.
    [[nodiscard]] static float BetweenRad(const Anvil::Vector2& aA, const Anvil::Vector2& aB)
    {
        return std::atan2(aB.y - aA.y, aB.x - aA.x);
    }
    [[nodiscard]] static float BetweenRad(const Anvil::Vector2& aPoint)
    {
        return std::atan2(aPoint.y, aPoint.x);
    }
    [[nodiscard]] static float BetweenDeg(const Anvil::Vector2& aPoint)
    {
        return BetweenRad(aPoint) * (180.f / 3.14159265358979323846f);
    }
};
} // namespace Loom
