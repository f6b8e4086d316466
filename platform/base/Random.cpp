/*
 * Every draw goes through NextU32, which advances one four-word state that G() fetches from the
 * current Context. The other functions scale its 32-bit result, so the number and order of calls
 * decide what later callers get. Seed restarts the sequence; without it, first use seeds with
 * 0x5eed.
 */
#include "platform/base/Random.h"

#include "platform/base/Context.h"

namespace Anvil::Random
{
namespace
{
// xoshiro128** seeded through splitmix64.
struct Gen
{
    std::uint32_t s[4];
    std::uint64_t seed = 0;
    bool seeded = false;
};
Gen& G()
{
    Gen& g = Context::Current().Get<Gen>();
    if (!g.seeded)
    {
        // Set before seeding, because Seed calls G() itself and would otherwise recurse without
        // end.
        g.seeded = true;
        Seed(0x5eed);
    }
    return g;
}
std::uint64_t SplitMix(std::uint64_t& aX)
{
    std::uint64_t z = (aX += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}
std::uint32_t Rotl(std::uint32_t aX, int aK)
{
    return (aX << aK) | (aX >> (32 - aK));
}
} // namespace

void Seed(std::uint64_t aSeed)
{
    Gen& g = G();
    g.seed = aSeed;
    std::uint64_t x = aSeed;
    const std::uint64_t a = SplitMix(x), b = SplitMix(x);
    g.s[0] = static_cast<std::uint32_t>(a);
    g.s[1] = static_cast<std::uint32_t>(a >> 32);
    g.s[2] = static_cast<std::uint32_t>(b);
    g.s[3] = static_cast<std::uint32_t>(b >> 32);
    // From an all-zero state the generator would produce nothing but zeros.
    if ((g.s[0] | g.s[1] | g.s[2] | g.s[3]) == 0) g.s[0] = 1;
}

std::uint64_t CurrentSeed()
{
    return G().seed;
}

std::uint32_t NextU32()
{
    auto& s = G().s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    // Taken before s[1] changes; the steps below build on each other's results, so their order
    // matters.
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Value()
{
    // The divisor is the largest 24-bit value, so 1 can be reached.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

int RangeInclusive(int aMin, int aMaxInclusive)
{
    if (aMaxInclusive <= aMin) return aMin;
    // Worked out in 64 bits, since the full int range spans 2^32. For 1 to 6 the span is 6, and a
    // draw of 0x80000000 gives r = 3, so 4.
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(aMaxInclusive) - aMin) + 1;
    // Lemire's multiply-shift, unbiased enough for gameplay and deterministic.
    const std::uint64_t r = (static_cast<std::uint64_t>(NextU32()) * span) >> 32;
    return static_cast<int>(aMin + static_cast<std::int64_t>(r));
}

int Range(int aMin, int aMaxExclusive)
{
    if (aMaxExclusive <= aMin) return aMin;
    return RangeInclusive(aMin, aMaxExclusive - 1);
}

float Range(float aMin, float aMax)
{
    return aMin + (aMax - aMin) * Value();
}
} // namespace Anvil::Random
