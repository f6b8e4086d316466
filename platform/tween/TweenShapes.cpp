#include "platform/tween/TweenShapes.h"

#include <algorithm>
#include <cmath>

namespace Anvil::TweenShapes
{
namespace
{
constexpr float ShapesPi = 3.14159265358979323846f;

// A well-mixed 32-bit hash (the finaliser of MurmurHash3), so neighbouring points are unrelated.
std::uint32_t ShapesHash(std::uint32_t aValue)
{
    aValue ^= aValue >> 16;
    aValue *= 0x85ebca6bu;
    aValue ^= aValue >> 13;
    aValue *= 0xc2b2ae35u;
    aValue ^= aValue >> 16;
    return aValue;
}

// A number in [0, 1) that depends only on the seed, the point and which draw it is.
float ShapesUnit(std::uint32_t aSeed, int aPoint, int aDraw)
{
    const std::uint32_t h = ShapesHash(aSeed ^ ShapesHash(static_cast<std::uint32_t>(aPoint) * 4u +
                                                          static_cast<std::uint32_t>(aDraw) + 0x9e3779b9u));
    return static_cast<float>(h >> 8) * (1.f / 16777216.f);
}

// A random unit direction in aLanes dimensions.
void ShapesDirection(std::uint32_t aSeed, int aPoint, int aLanes, float aOut[3])
{
    const float u = ShapesUnit(aSeed, aPoint, 0), v = ShapesUnit(aSeed, aPoint, 1);
    aOut[0] = aOut[1] = aOut[2] = 0.f;
    if (aLanes <= 1)
        aOut[0] = u < 0.5f ? -1.f : 1.f;
    else if (aLanes == 2)
    {
        aOut[0] = std::cos(2.f * ShapesPi * u);
        aOut[1] = std::sin(2.f * ShapesPi * u);
    }
    else
    {
        const float z = 2.f * u - 1.f, r = std::sqrt(std::max(0.f, 1.f - z * z));
        aOut[0] = r * std::cos(2.f * ShapesPi * v);
        aOut[1] = r * std::sin(2.f * ShapesPi * v);
        aOut[2] = z;
    }
}

// Point aPoint of the shake's path (0 and aSegments are the start, at zero).
void ShapesPoint(int aPoint, int aLanes, int aSegments, float aRandomness, bool aFadeOut, std::uint32_t aSeed,
                 float aOut[3])
{
    aOut[0] = aOut[1] = aOut[2] = 0.f;
    if (aPoint <= 0 || aPoint >= aSegments) return;
    // Every point leans away from the one before: the first direction, flipped each time, turned
    // towards a fresh random one by the randomness.
    float axis[3], fresh[3];
    ShapesDirection(aSeed, 0, aLanes, axis);
    ShapesDirection(aSeed, aPoint, aLanes, fresh);
    const float sign = (aPoint % 2 == 0) ? -1.f : 1.f;
    const float mix = std::clamp(aRandomness, 0.f, 180.f) / 180.f;
    float d[3], length = 0.f;
    for (int i = 0; i < 3; ++i)
    {
        d[i] = sign * axis[i] * (1.f - mix) + fresh[i] * mix;
        length += d[i] * d[i];
    }
    length = std::sqrt(length);
    const float amplitude = aFadeOut ? 1.f - static_cast<float>(aPoint) / static_cast<float>(aSegments) : 1.f;
    for (int i = 0; i < 3; ++i)
        aOut[i] = (length > 1e-4f ? d[i] / length : fresh[i]) * amplitude;
}
} // namespace

float Punch(float aT, int aVibrato, float aElasticity)
{
    if (!(aT > 0.f) || aT >= 1.f) return 0.f;
    const float swings = static_cast<float>(std::max(1, aVibrato));
    const float s = std::sin(aT * ShapesPi * swings) * (1.f - aT);
    return s >= 0.f ? s : s * std::clamp(aElasticity, 0.f, 1.f);
}

void Shake(float aT, int aLanes, int aSegments, float aRandomness, bool aFadeOut, std::uint32_t aSeed,
           float aOut[3])
{
    aOut[0] = aOut[1] = aOut[2] = 0.f;
    if (!(aT > 0.f) || aT >= 1.f) return;
    const int segments = std::max(2, aSegments);
    const float at = aT * static_cast<float>(segments);
    const int k = std::min(static_cast<int>(at), segments - 1);
    const float f = at - static_cast<float>(k);
    const float smooth = f * f * (3.f - 2.f * f);
    float a[3], b[3];
    ShapesPoint(k, aLanes, segments, aRandomness, aFadeOut, aSeed, a);
    ShapesPoint(k + 1, aLanes, segments, aRandomness, aFadeOut, aSeed, b);
    for (int i = 0; i < 3; ++i)
        aOut[i] = a[i] + (b[i] - a[i]) * smooth;
}
} // namespace Anvil::TweenShapes
