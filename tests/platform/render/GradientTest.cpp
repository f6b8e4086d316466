/*
 * Checks that Gradient blends colour and alpha alike between keys, holds the end colours for times
 * outside 0 to 1, and is white without keys.
 */
#include "platform/render/Gradient.h"

#include <gtest/gtest.h>

namespace Anvil
{
namespace
{
TEST(Gradient, ColoursAndAlphaInterpolateBetweenKeys)
{
    const Gradient g = Gradient::Linear(Color(1, 0, 0, 1), Color(0, 0, 1, 0));
    const Color mid = g.Evaluate(0.5f);
    EXPECT_FLOAT_EQ(mid.r, 0.5f);
    EXPECT_FLOAT_EQ(mid.b, 0.5f);
    EXPECT_FLOAT_EQ(mid.a, 0.5f);
    EXPECT_EQ(g.Evaluate(-2.f), Color(1, 0, 0, 1));
    EXPECT_EQ(g.Evaluate(3.f), Color(0, 0, 1, 0));
    EXPECT_EQ(Gradient{}.Evaluate(0.5f), Color::White());
}
} // namespace
} // namespace Anvil
