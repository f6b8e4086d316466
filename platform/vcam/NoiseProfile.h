#pragma once
// Camera noise: the shake or sway a virtual camera's noise stage adds on top
// of where it is placed.
//
// A profile is a few channels per kind, each a frequency (Hz) and an
// amplitude per axis, of smooth gradient noise: `position` channels move the
// camera along its own axes (world units), `orientation` channels turn it
// (degrees about its x, y and z). A data asset of type "NoiseProfile" or one of
// the presets: Handheld (a slow sway) and Shake (a fast tremble). The noise
// stage multiplies the amplitudes by `amplitudeGain` (0 keeps the camera still,
// which is the default) and the time by `frequencyGain`. Evaluation is a pure
// function of time and a seed, so a run replays exactly.
#include "platform/base/Math.h"
#include "platform/data/AssetRef.h"
#include "platform/reflect/TypeRegistry.h"

#include <cstdint>
#include <vector>

namespace Anvil
{
struct NoiseChannel
{
    Vector3 frequency{1.f, 1.f, 1.f};
    Vector3 amplitude{0.f, 0.f, 0.f};
    static void Reflect(TypeBuilder<NoiseChannel>& aType);
};

struct NoiseProfile
{
    std::vector<NoiseChannel> position;
    std::vector<NoiseChannel> orientation;

    // Position offset (camera axes) and Euler angles in degrees at aTime for the stream aSeed.
    void Evaluate(double aTime, std::uint32_t aSeed, Vector3& aPosition, Vector3& aAngles) const;
    [[nodiscard]] static NoiseProfile Handheld();
    [[nodiscard]] static NoiseProfile Shake();
    static void Reflect(TypeBuilder<NoiseProfile>& aType);
};

enum class NoisePreset
{
    None,
    Handheld,
    Shake,
};

// The noise stage of a virtual camera, as designer data writes it:
//   "noise": {"preset": "Shake", "amplitudeGain": 0, "frequencyGain": 1}
// A `profile` asset, when set, is used instead of the preset.
struct NoiseSettings
{
    NoisePreset preset = NoisePreset::Shake;
    AssetRef<NoiseProfile> profile;
    float amplitudeGain = 0.f;
    float frequencyGain = 1.f;
    static void Reflect(TypeBuilder<NoiseSettings>& aType);
};

// Smooth noise in about [-1, 1], zero at whole numbers: gradient noise on a lattice hashed with aSeed.
[[nodiscard]] float GradientNoise(double aX, std::uint32_t aSeed);
} // namespace Anvil
