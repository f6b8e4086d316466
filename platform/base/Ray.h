#pragma once
// A half-line: cameras make them from screen points, physics casts them.
#include "platform/base/Math.h"

namespace Anvil
{
struct Ray
{
    Vector3 origin{0.f};
    Vector3 direction{0.f, 0.f, 1.f}; // unit length

    Ray() = default;
    Ray(const Vector3& aOrigin, const Vector3& aDirection)
        : origin(aOrigin), direction(glm::length(aDirection) > Math::Epsilon ? glm::normalize(aDirection)
                                                                             : Vector3(0.f, 0.f, 1.f))
    {
    }
    [[nodiscard]] Vector3 GetPoint(float aDistance) const { return origin + direction * aDistance; }
};
} // namespace Anvil
