/*
 * Checks rotation and angle helpers, with angles in degrees, against known results.
 */
#include "platform/base/Math.h"

#include <gtest/gtest.h>

using namespace Anvil;

TEST(Math, EulerRoundTrip)
{
    const Vector3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 90, 0}, {0, 0, 45}, {10, 20, 30}, {350, 200, 15}};
    for (const Vector3& c : cases)
    {
        const Quaternion q = Math::Euler(c);
        // Compares rotations, not angles, since different triples can mean the same rotation: 350
        // and -10 about one axis, for example.
        const Quaternion back = Math::Euler(Math::ToEuler(q));
        EXPECT_LT(Math::Angle(q, back), 0.05f) << c.x << "," << c.y << "," << c.z;
    }
}

TEST(Math, EulerYawTurnsForwardTowardsX)
{
    const Vector3 f = Math::Euler(0, 90, 0) * Vector3(0, 0, 1);
    EXPECT_NEAR(f.x, 1.f, 1e-5f);
    EXPECT_NEAR(f.z, 0.f, 1e-5f);
}

TEST(Math, DeltaAngleIsShortestWay)
{
    EXPECT_FLOAT_EQ(Math::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(Math::DeltaAngle(10, 350), -20);
    // At exactly half a turn both ways are equally short; the result is +180.
    EXPECT_FLOAT_EQ(Math::DeltaAngle(0, 180), 180);
}
