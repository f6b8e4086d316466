/*
 * Samples the noise at many points and checks its limits and behaviour instead of exact values,
 * then checks how a NoiseProfile turns it into a shift and angles. Both are plain functions of
 * time and seed, so no scene or frames are needed.
 */
#include "platform/vcam/NoiseProfile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Anvil
{
namespace
{
TEST(Noise, GradientNoiseIsSmoothBoundedAndSeeded)
{
    float lo = 0.f, hi = 0.f, biggestStep = 0.f;
    float previous = GradientNoise(0.0, 7);
    int differs = 0;
    for (int i = 1; i <= 20000; ++i)
    {
        // Steps of 0.001 up to 20, fine enough for a jump between two samples to show in
        // biggestStep.
        const double x = i * 0.001;
        const float n = GradientNoise(x, 7);
        lo = std::min(lo, n);
        hi = std::max(hi, n);
        biggestStep = std::max(biggestStep, std::fabs(n - previous));
        previous = n;
        if (std::fabs(n - GradientNoise(x, 8)) > 1e-3f) ++differs;
    }
    EXPECT_GE(lo, -1.001f);
    EXPECT_LE(hi, 1.001f);
    EXPECT_LT(lo, -0.3f);
    EXPECT_GT(hi, 0.3f);
    EXPECT_LT(biggestStep, 0.01f); // continuous
    // Not all 20000 can differ: both streams pass through zero at whole numbers and come close
    // near them.
    EXPECT_GT(differs, 15000);     // another seed, another stream
    // Gradient noise is zero at whole numbers whatever the seed, so a test for movement must not
    // sample only there.
    EXPECT_EQ(GradientNoise(3.0, 7), 0.f);
    EXPECT_EQ(GradientNoise(12.25, 7), GradientNoise(12.25, 7));
    EXPECT_TRUE(std::isfinite(GradientNoise(1e12, 3)));
}

TEST(Noise, AProfileSumsItsChannelsAndThePresetsMove)
{
    NoiseProfile p;
    // Only x has an amplitude, so y and the angles must stay exactly zero while x keeps within
    // 0.5.
    p.position = {{{1, 1, 1}, {0.5f, 0.f, 0.f}}};
    Vector3 shift, angles;
    float most = 0.f;
    for (int i = 0; i < 1000; ++i)
    {
        p.Evaluate(i * 0.013, 1, shift, angles);
        EXPECT_EQ(shift.y, 0.f);
        EXPECT_EQ(angles, Vector3(0.f));
        EXPECT_LE(std::fabs(shift.x), 0.5f + 1e-4f);
        most = std::max(most, std::fabs(shift.x));
    }
    // Without this a profile that never moves would pass the checks above.
    EXPECT_GT(most, 0.1f);
    for (const NoiseProfile& preset : {NoiseProfile::Handheld(), NoiseProfile::Shake()})
    {
        preset.Evaluate(0.37, 1, shift, angles);
        EXPECT_GT(glm::length(angles), 0.f);
    }
}
} // namespace
} // namespace Anvil
