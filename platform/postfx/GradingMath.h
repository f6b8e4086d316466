#pragma once
// The numbers the grading pass gets from a profile's settings, worked out on
// the CPU once a frame (Shaders/PostFX/Uber.glsl applies them per pixel).
#include "platform/base/Math.h"
#include "platform/postfx/PostProcessModels.h"

namespace Anvil::GradingMath
{
// LMS scale that moves white along the daylight locus by aTemperature (-100..100, blue to
// amber) and off it by aTint (-100..100, green to magenta); (1, 1, 1) at 0, 0.
Vector3 WhiteBalance(float aTemperature, float aTint);

// The colour wheels as the pass uses them: lift (or offset), inverse gamma (or power) and gain
// (or slope); neutral wheels give (0, 1, 1) in linear mode and (0, 1, 1) in log mode.
struct Wheels
{
    Vector3 lift{0.f};
    Vector3 invGamma{1.f};
    Vector3 gain{1.f};
    bool log = false;
};
Wheels ColorWheels(const ColorWheelsSettings& aSettings);

// The neutral tonemapper's curve parameters (a, b, c, d) and (e, f, white level, white clip).
void NeutralParams(const TonemappingSettings& aSettings, Vector4& aParams1, Vector4& aParams2);

// Bloom's soft-knee curve: (threshold, threshold - knee, knee * 2, 0.25 / knee).
Vector4 BloomCurve(float aThreshold, float aSoftKnee);
// Bloom's levels below half size and the spread of its up-filter for a half-size picture
// aHalfHeight pixels high.
void BloomIterations(int aHalfHeight, float aRadius, int& aIterations, float& aSampleScale);

// Vignette settings as the pass takes them: (intensity * 3, smoothness * 5, roundness curve,
// rounded 0/1).
Vector4 VignetteParams(const VignetteSettings& aSettings);
} // namespace Anvil::GradingMath
