#pragma once
// Shared checks of the path tests.
#include "platform/base/Math.h"

#include <gtest/gtest.h>

namespace Anvil::Test
{
inline void ExpectNearVector(const Vector3& aActual, const Vector3& aExpected, float aTolerance = 1e-3f)
{
    EXPECT_NEAR(aActual.x, aExpected.x, aTolerance);
    EXPECT_NEAR(aActual.y, aExpected.y, aTolerance);
    EXPECT_NEAR(aActual.z, aExpected.z, aTolerance);
}
} // namespace Anvil::Test
