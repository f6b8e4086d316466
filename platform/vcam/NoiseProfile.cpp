/*
 * Produces repeatable camera shake from hashed one-dimensional gradient noise. Evaluate splits the
 * seed between position and orientation, NoiseChannels gives each axis of each channel its own
 * stream, and GradientNoise blends between lattice points. No state is kept, so equal time and
 * seed give equal results.
 */
#include "platform/vcam/NoiseProfile.h"

#include <cmath>

namespace Anvil
{
namespace
{
std::uint32_t NoiseHash(std::uint64_t aValue)
{
    // SplitMix64 finaliser: every bit of the lattice point and seed reaches the gradient.
    std::uint64_t z = aValue + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

float NoiseGradient(std::int64_t aLattice, std::uint32_t aSeed)
{
    const std::uint32_t h = NoiseHash(static_cast<std::uint64_t>(aLattice) ^ (std::uint64_t(aSeed) << 32));
    // Maps the hash range to -1..1: 0 gives -1 and the largest value gives 1.
    return float(h) / 2147483647.5f - 1.f;
}

Vector3 NoiseChannels(const std::vector<NoiseChannel>& aChannels, double aTime, std::uint32_t aSeed)
{
    Vector3 sum(0.f);
    // Seeds are 16 streams apart and a channel takes three, so five channels fit before the next
    // seed's streams begin.
    std::uint32_t stream = aSeed * 16u;
    for (const NoiseChannel& c : aChannels)
        for (int axis = 0; axis < 3; ++axis)
            sum[axis] += c.amplitude[axis] * GradientNoise(aTime * double(c.frequency[axis]), stream++);
    return sum;
}
} // namespace

float GradientNoise(double aX, std::uint32_t aSeed)
{
    // Floor, not truncation, keeps negative input continuous: -0.25 lies in cell -1 at fraction
    // 0.75.
    const double cell = std::floor(aX);
    const auto i = static_cast<std::int64_t>(cell);
    const float f = static_cast<float>(aX - cell);
    const float fade = f * f * f * (f * (f * 6.f - 15.f) + 10.f);
    // Gradients 1 and -1 at fraction 0.5 give a = b = 0.5, hence 1 after doubling.
    const float a = NoiseGradient(i, aSeed) * f, b = NoiseGradient(i + 1, aSeed) * (f - 1.f);
    // A 1D gradient noise peaks at half a gradient; doubling brings it to about [-1, 1].
    return 2.f * (a + (b - a) * fade);
}

void NoiseProfile::Evaluate(double aTime, std::uint32_t aSeed, Vector3& aPosition, Vector3& aAngles) const
{
    // Seed 3 becomes 6 and 7, keeping the two kinds on different streams.
    aPosition = NoiseChannels(position, aTime, aSeed * 2u);
    aAngles = NoiseChannels(orientation, aTime, aSeed * 2u + 1u);
}

NoiseProfile NoiseProfile::Handheld()
{
    NoiseProfile p;
    p.position = {{{0.25f, 0.31f, 0.19f}, {0.02f, 0.02f, 0.01f}}};
    // Each entry is frequency, then amplitude. Channels add up, so the turn about x stays within
    // about 0.6 + 0.15 = 0.75 degrees.
    p.orientation = {{{0.3f, 0.23f, 0.17f}, {0.6f, 0.8f, 0.3f}}, {{1.1f, 1.3f, 0.9f}, {0.15f, 0.15f, 0.1f}}};
    return p;
}

NoiseProfile NoiseProfile::Shake()
{
    NoiseProfile p;
    p.position = {{{9.f, 11.f, 7.f}, {0.04f, 0.04f, 0.02f}}};
    p.orientation = {{{8.f, 10.f, 6.f}, {1.2f, 1.2f, 0.8f}}, {{19.f, 23.f, 17.f}, {0.4f, 0.4f, 0.3f}}};
    return p;
}

void NoiseChannel::Reflect(TypeBuilder<NoiseChannel>& aType)
{
    aType.Field("frequency", &NoiseChannel::frequency).Field("amplitude", &NoiseChannel::amplitude);
}

void NoiseProfile::Reflect(TypeBuilder<NoiseProfile>& aType)
{
    aType.Field("position", &NoiseProfile::position).Field("orientation", &NoiseProfile::orientation);
}

void NoiseSettings::Reflect(TypeBuilder<NoiseSettings>& aType)
{
    aType.Field("preset", &NoiseSettings::preset)
        .Field("profile", &NoiseSettings::profile)
        .Field("amplitudeGain", &NoiseSettings::amplitudeGain)
        .Field("frequencyGain", &NoiseSettings::frequencyGain);
}
} // namespace Anvil
