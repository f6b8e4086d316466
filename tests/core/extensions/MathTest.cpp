/*
 * Checks the random ranges, float maths, angles, vector rounding and texture rectangles of the
 * core extensions against fixed numbers. The tests share no fixture. The two random ones seed the
 * platform generator first, so that each run draws the same sequence; the rest call static helpers
 * and compare what they return.
 */
#include "core/extensions/LoomAngle.h"
#include "core/extensions/LoomMath.h"
#include "core/extensions/LoomRandom.h"
#include "core/extensions/TextureExtension.h"
#include "core/extensions/Vector2Extension.h"

#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace Loom;
using Anvil::Vector2;

TEST(LoomRandom, IntegerRangeIncludesBothEndsAtHalfWeight)
{
    Anvil::Random::Seed(11);
    std::map<int, int> zeroOne, zeroTwo;
    const int n = 40000;
    for (int i = 0; i < n; ++i)
    {
        ++zeroOne[LoomRandom::Range(0, 1)];
        ++zeroTwo[LoomRandom::Range(0, 2)];
    }
    // With 40000 draws the standard deviation of a share is 0.0025, so a margin of 0.02 leaves
    // plenty of room.
    EXPECT_NEAR(zeroOne[0] / double(n), 0.5, 0.02);
    EXPECT_NEAR(zeroOne[1] / double(n), 0.5, 0.02);
    // An end has half the weight of an inner value, so 0, 1 and 2 come out near 1/4, 1/2 and 1/4.
    EXPECT_NEAR(zeroTwo[1] / double(n), 0.5, 0.02);
    EXPECT_EQ(zeroTwo.size(), 3u);
    EXPECT_EQ(LoomRandom::Range(5, 5), 5);
}

TEST(LoomRandom, FloatRangesStayInside)
{
    Anvil::Random::Seed(12);
    for (int i = 0; i < 1000; ++i)
    {
        const float f = LoomRandom::Range(-2.f, 3.f);
        ASSERT_GE(f, -2.f);
        ASSERT_LE(f, 3.f);
        const float v = LoomRandom::Range(Vector2(10, 20));
        ASSERT_GE(v, 10.f);
        ASSERT_LE(v, 20.f);
    }
    const int big = LoomRandom::Range(-2147483647, 2147483647); // span overflows an int
    // Only the lower bound is checked, as no 32-bit int can be above 2147483647.
    EXPECT_GE(big, -2147483647);
}

TEST(LoomMath, UnclampedLerpRemapAndDistances)
{
    EXPECT_TRUE(LoomMath::Equal(1.f, 1.000005f));
    EXPECT_FALSE(LoomMath::Equal(1.f, 1.0001f));
    EXPECT_TRUE(LoomMath::Equal(1.f, 1.05f, 0.1f));
    EXPECT_FLOAT_EQ(LoomMath::Remap(5, 0, 10, 100, 200), 150);
    // 20 lies two source ranges above 0, so the result is 100 + 2 * 100.
    EXPECT_FLOAT_EQ(LoomMath::Remap(20, 0, 10, 100, 200), 300); // not clamped
    EXPECT_FLOAT_EQ(LoomMath::Remap(3, 2, 2, 7, 9), 7);         // empty source range
    EXPECT_FLOAT_EQ(LoomMath::Lerp(2, 4, 1.5f), 5);
    EXPECT_EQ(LoomMath::Lerp(Vector2(0, 0), Vector2(2, 4), 0.5f), Vector2(1, 2));
    EXPECT_FLOAT_EQ(LoomMath::Distance(Vector2(3, 4)), 5);
    EXPECT_FLOAT_EQ(LoomMath::Distance(Vector2(1, 1), Vector2(4, 5)), 5);
}

TEST(LoomAngle, Directions)
{
    EXPECT_FLOAT_EQ(LoomAngle::BetweenRad(Vector2(1, 1), Vector2(1, 3)), 3.14159265f / 2);
    EXPECT_FLOAT_EQ(LoomAngle::BetweenRad(Vector2(-1, 0)), 3.14159265f);
    EXPECT_FLOAT_EQ(LoomAngle::BetweenDeg(Vector2(1, 1)), 45.f);
    EXPECT_FLOAT_EQ(LoomAngle::BetweenDeg(Vector2(0, -2)), -90.f);
}

TEST(Vector2Extension, RoundHalvesToEvenAndFloorTowardZero)
{
    EXPECT_EQ(Vector2Extension::Round(Vector2(0.5f, 1.5f)), Vector2(0, 2));
    EXPECT_EQ(Vector2Extension::Round(Vector2(2.5f, 3.5f)), Vector2(2, 4));
    EXPECT_EQ(Vector2Extension::Round(Vector2(-2.5f, 2.6f)), Vector2(-2, 3));
    // The fraction is cut off, so -1.5 gives -1, where std::floor would give -2.
    EXPECT_EQ(Vector2Extension::Floor(Vector2(-1.5f, 2.9f)), Vector2(-1, 2));
    EXPECT_EQ(Vector2Extension::SetX(Vector2(1, 2), 5), Vector2(5, 2));
    EXPECT_EQ(Vector2Extension::SetY(Vector2(1, 2), 5), Vector2(1, 5));
}

TEST(TextureExtension, RectIsScaledSize)
{
    struct FakeTexture
    {
        int Width() const { return 64; }
        int Height() const { return 32; }
    };
    EXPECT_EQ(TextureExtension::GetRect(FakeTexture{}), (Anvil::Rect{0, 0, 64, 32}));
    // The scale applies to the size only: 64 x 32 halves to 32 x 16 while the position stays at 5,
    // 6.
    EXPECT_EQ(TextureExtension::GetRect(FakeTexture{}, 5, 6, 0.5f), (Anvil::Rect{5, 6, 32, 16}));
}
