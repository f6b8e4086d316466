#pragma once
// Internal to the tween module: the offsets of punch and shake tweens.
//
// A shaped tween moves a value around the start it reads, by an offset that
// is a function of the tween's progress and ends at zero, so the value comes
// back exactly to where it was. The offsets are pure functions of progress
// and the tween's seed: a tween evaluated twice at one time, rewound or
// replayed gives the same values.
#include <cstdint>

namespace Anvil
{
enum class TweenShape : std::uint8_t
{
    None,
    Punch,
    Shake,
};

namespace TweenShapes
{
// Factor of the punch vector at progress aT in [0, 1]: out along the punch and back aVibrato
// times, dying away to nothing at the end; the swings back past the start are scaled by
// aElasticity (0: never past the start, 1: as far as forwards).
[[nodiscard]] float Punch(float aT, int aVibrato, float aElasticity);

// Offset, in units of the strength, of a shake at progress aT in [0, 1] over aLanes (1 to 3)
// dimensions: aSegments moves between random points, each roughly opposite the one before
// (aRandomness in degrees widens that to any direction at 180), shrinking towards the end
// when aFadeOut. Starts and ends at zero.
void Shake(float aT, int aLanes, int aSegments, float aRandomness, bool aFadeOut, std::uint32_t aSeed,
           float aOut[3]);
} // namespace TweenShapes
} // namespace Anvil
