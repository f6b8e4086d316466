/*
 * Checks that Curve blends linearly between keys, holds the end values outside them and gives 1
 * without keys.
 */
#include "platform/render/Curve.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
TEST(Curve, KeysInterpolateLinearlyAndHoldBeyondTheEnds)
{
    const Curve curve{{{0.2f, 1.f}, {0.6f, 3.f}, {1.f, 2.f}}};
    struct Case
    {
        float time, value;
    };
    // Time 0.4 is halfway from 0.2 to 0.6, so the value is halfway from 1 to 3.
    for (const Case c : {Case{-1.f, 1.f}, Case{0.2f, 1.f}, Case{0.4f, 2.f}, Case{0.8f, 2.5f}, Case{1.f, 2.f},
                         Case{7.f, 2.f}})
        EXPECT_FLOAT_EQ(curve.Evaluate(c.time), c.value) << c.time;
    EXPECT_FLOAT_EQ(Curve{}.Evaluate(0.3f), 1.f);
    // Out-of-order keys mean the same curve.
    const Curve shuffled{{{1.f, 2.f}, {0.2f, 1.f}, {0.6f, 3.f}}};
    EXPECT_FLOAT_EQ(shuffled.Evaluate(0.4f), 2.f);
}
} // namespace
} // namespace Anvil
