/*
 * Pins down the shared random generator: the same seed replays the same sequence, and draws stay
 * within their bounds.
 */
#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Anvil;

TEST(Random, SameSeedSameSequence)
{
    Random::Seed(42);
    std::vector<int> a;
    for (int i = 0; i < 50; ++i)
        a.push_back(Random::RangeInclusive(0, 9));
    Random::Seed(42);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Random::RangeInclusive(0, 9), a[i]);
}

TEST(Random, RangesStayInsideAndReachBothEnds)
{
    Random::Seed(7);
    // Bounds checks alone would pass a generator that never returned 3, so these flags record over
    // 2000 draws that both ends really come up.
    bool sawMin = false, sawMax = false;
    for (int i = 0; i < 2000; ++i)
    {
        const int v = Random::RangeInclusive(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 3);
        sawMin |= v == -2;
        sawMax |= v == 3;
        const int x = Random::Range(0, 4);
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 4);
        const float f = Random::Value();
        ASSERT_GE(f, 0.f);
        ASSERT_LE(f, 1.f);
    }
    EXPECT_TRUE(sawMin);
    EXPECT_TRUE(sawMax);
    EXPECT_EQ(Random::RangeInclusive(5, 5), 5);
    // Range otherwise leaves out its upper bound, yet equal bounds return that bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
}
