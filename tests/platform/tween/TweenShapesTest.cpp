/*
 * Samples two pure curve functions over a normalized time from 0 to 1: one returns a single
 * swinging offset, the other writes up to three lanes of offsets into an array. The tests pin down
 * the exact rest values at the ends, then scan many times in between for the bounds, the fading
 * and the repeatability a seed gives.
 */
#include "platform/tween/TweenShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace Anvil
{
namespace
{
TEST(TweenShapes, PunchStartsAndEndsAtRestAndSwingsBackByItsElasticity)
{
    EXPECT_EQ(TweenShapes::Punch(0.f, 10, 1.f), 0.f);
    EXPECT_EQ(TweenShapes::Punch(1.f, 10, 1.f), 0.f);
    // NaN compares unequal to everything, so this passes only if a NaN time yields a real 0
    // instead of spreading into the animated value.
    EXPECT_EQ(TweenShapes::Punch(std::nanf(""), 10, 1.f), 0.f);
    // The first swing peaks near the whole punch, then each swing is smaller.
    EXPECT_NEAR(TweenShapes::Punch(0.05f, 10, 1.f), 0.95f, 1e-4f);
    EXPECT_LT(std::fabs(TweenShapes::Punch(0.25f, 10, 1.f)), 0.95f);
    float forward = 0.f, back = 0.f, backStiff = 0.f;
    for (int i = 1; i < 1000; ++i)
    {
        const float t = static_cast<float>(i) / 1000.f;
        forward = std::max(forward, TweenShapes::Punch(t, 10, 0.5f));
        back = std::min(back, TweenShapes::Punch(t, 10, 0.5f));
        backStiff = std::min(backStiff, TweenShapes::Punch(t, 10, 0.f));
        EXPECT_LE(std::fabs(TweenShapes::Punch(t, 10, 1.f)), 1.f - t + 1e-5f) << "dies away linearly";
    }
    // With 10 swings the peaks lie at 0.05, 0.15 and so on. The second has 1 - 0.15 = 0.85 of the
    // strength left, and elasticity 0.5 halves it to about -0.425.
    EXPECT_NEAR(back, -0.5f * 0.85f, 0.02f) << "half as far back as the second swing would go";
    EXPECT_EQ(backStiff, 0.f);
    EXPECT_GT(forward, 0.9f);
}

TEST(TweenShapes, ShakeStaysWithinItsStrengthFadesOutAndIsTheSameForTheSameSeed)
{
    float first[3], again[3], other[3];
    float early = 0.f, late = 0.f;
    bool differs = false;
    for (int i = 0; i <= 200; ++i)
    {
        const float t = static_cast<float>(i) / 200.f;
        TweenShapes::Shake(t, 3, 20, 90.f, true, 7u, first);
        TweenShapes::Shake(t, 3, 20, 90.f, true, 7u, again);
        TweenShapes::Shake(t, 3, 20, 90.f, true, 8u, other);
        const float length = std::sqrt(first[0] * first[0] + first[1] * first[1] + first[2] * first[2]);
        EXPECT_LE(length, 1.f + 1e-5f);
        for (int k = 0; k < 3; ++k)
        {
            EXPECT_EQ(first[k], again[k]);
            differs = differs || first[k] != other[k];
        }
        // The middle stretch is left out, so the two maxima come from clearly separate parts of
        // the fade.
        if (t < 0.3f)
            early = std::max(early, length);
        else if (t > 0.7f)
            late = std::max(late, length);
    }
    EXPECT_TRUE(differs) << "another seed, another path";
    EXPECT_GT(early, late) << "it fades out";
    TweenShapes::Shake(1.f, 3, 20, 90.f, true, 7u, first);
    EXPECT_EQ(first[0], 0.f);
    EXPECT_EQ(first[1], 0.f);
    EXPECT_EQ(first[2], 0.f);
}

TEST(TweenShapes, ShakeWithoutRandomnessGoesBackAndForthAlongOneLine)
{
    float a[3], b[3];
    // Ten points over the duration put one at every tenth, so these times hit two neighbouring
    // points exactly. With no fade both keep the full length of 1.
    TweenShapes::Shake(1.f / 10.f, 2, 10, 0.f, false, 3u, a); // point 1
    TweenShapes::Shake(2.f / 10.f, 2, 10, 0.f, false, 3u, b); // point 2
    EXPECT_NEAR(a[0], -b[0], 1e-5f);
    EXPECT_NEAR(a[1], -b[1], 1e-5f);
    EXPECT_NEAR(a[0] * a[0] + a[1] * a[1], 1.f, 1e-4f);
    EXPECT_EQ(a[2], 0.f) << "two lanes leave the third alone";
}
} // namespace
} // namespace Anvil
