#include "core/extensions/LoomRandom.h"

#include "platform/base/Random.h"

#include <cmath>

namespace Loom
{
int LoomRandom::Range(int aLower, int aUpper)
{
    // In double: the span of two ints does not fit an int, and r * span must stay exact enough.
    const double span = static_cast<double>(aUpper) - static_cast<double>(aLower);
    const double offset = std::nearbyint(static_cast<double>(Anvil::Random::Value()) * span);
    return static_cast<int>(static_cast<double>(aLower) + offset);
}

float LoomRandom::Range(float aLower, float aUpper)
{
    return aLower + (aUpper - aLower) * Anvil::Random::Value();
}

float LoomRandom::Range(const Anvil::Vector2& aValue)
{
    return aValue.x + (aValue.y - aValue.x) * Anvil::Random::Value();
}
} // namespace Loom
