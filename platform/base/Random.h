#pragma once
// The engine's global random source: seeded once (--seed), shared by the
// framework's random functions so a seeded run plays the same every time.
// The distributions are our own, not <random>'s, so results do not change
// with the standard library.
#include <cstdint>

namespace Anvil::Random
{
void Seed(std::uint64_t aSeed);
std::uint64_t CurrentSeed();
std::uint32_t NextU32();
// Uniform in [0, 1].
float Value();
// Integer in [aMin, aMaxInclusive]; aMin when the range is empty.
int RangeInclusive(int aMin, int aMaxInclusive);
// Integer in [aMin, aMaxExclusive); aMin when the range is empty.
int Range(int aMin, int aMaxExclusive);
// Float in [aMin, aMax].
float Range(float aMin, float aMax);
} // namespace Anvil::Random
