/*
 * Turns artist-facing post-processing settings into the constants that the bloom and grading
 * passes consume. The public functions hold no state and do not call one another, so they can run
 * in any order. Inputs are clamped or floored where a division or a logarithm would otherwise
 * break down.
 */
#include "platform/postfx/GradingMath.h"

#include <algorithm>
#include <cmath>

namespace Anvil::GradingMath
{
namespace
{
// Goes from chromaticity to XYZ at luminance 1, then through the CAT02 matrix; aY must not be
// zero.
Vector3 ChromaticityToLms(float aX, float aY)
{
    const float Y = 1.f;
    const float X = Y * aX / aY;
    const float Z = Y * (1.f - aX - aY) / aY;
    return {0.7328f * X + 0.4296f * Y - 0.1624f * Z, -0.7036f * X + 1.6975f * Y + 0.0061f * Z,
            0.0030f * X + 0.0136f * Y + 0.9834f * Z};
}

// The wheel's colour without its brightness (components averaging 1), and its offset.
Vector3 Hue(const Color& aWheel)
{
    const float sum = (aWheel.r + aWheel.g + aWheel.b) / 3.f;
    // A black wheel has no hue to scale, so it counts as neutral instead of dividing by zero.
    if (std::fabs(sum) < 1e-5f) return Vector3(1.f);
    return {aWheel.r / sum, aWheel.g / sum, aWheel.b / sum};
}
} // namespace

Vector3 WhiteBalance(float aTemperature, float aTint)
{
    const float t1 = std::clamp(aTemperature, -100.f, 100.f) / 60.f;
    const float t2 = std::clamp(aTint, -100.f, 100.f) / 60.f;
    // Shift along the daylight locus for temperature, across it for tint (D65 at 0, 0).
    const float x = 0.31271f - t1 * (t1 < 0.f ? 0.1f : 0.05f);
    const float locusY = 2.87f * x - 3.f * x * x - 0.27509507f;
    // With both inputs clamped, y stays above about 0.14, so the division by aY holds.
    const float y = locusY + t2 * 0.05f;
    const Vector3 w1 = ChromaticityToLms(0.31271f, 0.32902f);
    const Vector3 w2 = ChromaticityToLms(x, y);
    return w1 / w2;
}

Wheels ColorWheels(const ColorWheelsSettings& aSettings)
{
    Wheels w;
    w.log = aSettings.mode == ColorWheelMode::Log;
    const Color& liftWheel = w.log ? aSettings.offset : aSettings.lift;
    const Color& gammaWheel = w.log ? aSettings.power : aSettings.gamma;
    const Color& gainWheel = w.log ? aSettings.slope : aSettings.gain;
    const Vector3 liftHue = Hue(liftWheel), gammaHue = Hue(gammaWheel), gainHue = Hue(gainWheel);
    w.lift = glm::clamp((liftHue - Vector3(1.f)) * 0.1f + Vector3(liftWheel.a), Vector3(-1.f), Vector3(1.f));
    // On a neutral hue, alpha -1 leaves a gamma of 0.2, whose inverse is the cap of 5; alpha 0.1
    // gives 1.5 and an inverse of 0.667.
    const float gammaOffset = gammaWheel.a * (gammaWheel.a < 0.f ? 0.8f : 5.f);
    const Vector3 gamma = glm::exp2((gammaHue - Vector3(1.f)) * 0.5f) + Vector3(gammaOffset);
    w.invGamma = glm::clamp(Vector3(1.f) / glm::max(gamma, Vector3(0.01f)), Vector3(0.f), Vector3(5.f));
    // Alpha 1 on a neutral hue gives 1 + 3 = 4, exactly the upper clamp; alpha -1 gives 0.
    const float gainOffset = gainWheel.a * (gainWheel.a > 0.f ? 3.f : 1.f);
    w.gain = glm::clamp(glm::exp2((gainHue - Vector3(1.f)) * 0.5f) + Vector3(gainOffset), Vector3(0.f),
                        Vector3(4.f));
    return w;
}

void NeutralParams(const TonemappingSettings& aSettings, Vector4& aParams1, Vector4& aParams2)
{
    const float scale = 20.f, halfScale = scale * 0.5f;
    const float inBlack = aSettings.neutralBlackIn * scale + 1.f;
    const float outBlack = aSettings.neutralBlackOut * halfScale + 1.f;
    const float inWhite = aSettings.neutralWhiteIn / scale;
    // The floor matters once neutralWhiteOut nears 20, where the difference reaches zero and
    // whiteRatio would divide by it.
    const float outWhite = std::max(1.f - aSettings.neutralWhiteOut / scale, 1e-3f);
    const float blackRatio = inBlack / std::max(outBlack, 1e-3f);
    const float whiteRatio = inWhite / outWhite;
    const float a = 0.2f;
    // With the default settings blackRatio is 1.4 and whiteRatio 1, giving b = 0.29, c = 0.24 and
    // d = 0.272.
    const float b = std::max(0.f, Math::LerpUnclamped(0.57f, 0.37f, blackRatio));
    const float c = Math::LerpUnclamped(0.01f, 0.24f, whiteRatio);
    const float d = std::max(0.f, Math::LerpUnclamped(0.02f, 0.2f, blackRatio));
    aParams1 = {a, b, c, d};
    aParams2 = {0.02f, 0.3f, std::max(aSettings.neutralWhiteLevel / halfScale, 1e-3f),
                std::max(aSettings.neutralWhiteClip / halfScale, 1e-3f)};
}

Vector4 BloomCurve(float aThreshold, float aSoftKnee)
{
    // The floor keeps 0.25 / knee finite at a zero knee. Threshold 1.1 and knee 0.5 give (1.1,
    // 0.55, 1.1, 0.4545).
    const float knee = std::max(aThreshold * Math::Clamp01(aSoftKnee), 1e-4f);
    return {aThreshold, aThreshold - knee, knee * 2.f, 0.25f / knee};
}

void BloomIterations(int aHalfHeight, float aRadius, int& aIterations, float& aSampleScale)
{
    // A half height of 540 at radius 4 gives 9.08 + 4 - 8 = 5.08: five levels and a scale of about
    // 0.58.
    const float levels = std::log2(float(std::max(aHalfHeight, 2))) + std::clamp(aRadius, 1.f, 7.f) - 8.f;
    const int whole = int(std::floor(levels));
    aIterations = std::clamp(whole, 1, 8);
    aSampleScale = 0.5f + std::clamp(levels - float(whole), 0.f, 1.f);
}

Vector4 VignetteParams(const VignetteSettings& aSettings)
{
    const float roundness = Math::Clamp01(aSettings.roundness);
    // Roundness 1 maps to 1 and roundness 0 to 6.
    return {std::max(aSettings.intensity, 0.f) * 3.f, std::max(aSettings.smoothness, 0.f) * 5.f,
            (1.f - roundness) * 6.f + roundness, aSettings.rounded ? 1.f : 0.f};
}
} // namespace Anvil::GradingMath
