#pragma once
// LoomRandom: random numbers for the screens and the game, drawn from the
// engine's global source (Anvil::Random), so a seeded run repeats exactly.
// The integer Range includes both ends, each half as likely as an inner value.
#include "platform/base/Math.h"

namespace Loom
{
class LoomRandom
{
  public:
    // aLower + round-to-nearest(r * (aUpper - aLower)), r uniform in [0, 1], halves to even.
    [[nodiscard]] static int Range(int aLower, int aUpper);
    // aLower + (aUpper - aLower) * r.
    [[nodiscard]] static float Range(float aLower, float aUpper);
    // Between aValue.x and aValue.y.
    [[nodiscard]] static float Range(const Anvil::Vector2& aValue);
};
} // namespace Loom
