/*
 * Checks two sets of helpers for vectors, one for lists and one for arrays, that read, pop,
 * shuffle and pick elements at random. In both, asking for an element that isn't there yields the
 * type's empty value instead of failing, and changes nothing. They differ in their random picks:
 * the list version favours inner indices and the array version is even.
 */
#include "core/extensions/ArrayEx.h"
#include "core/extensions/ListExtension.h"

#include "platform/base/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace Loom;
using Kiln::ArrayEx;

TEST(ListExtension, FirstLastAndEmptyIsNone)
{
    const std::vector<std::string> list = {"a", "b", "c"};
    EXPECT_EQ(ListExtension::First(list), "a");
    EXPECT_EQ(ListExtension::Last(list), "c");
    const std::vector<int*> empty;
    EXPECT_EQ(ListExtension::First(empty), nullptr);
    EXPECT_EQ(ListExtension::Last(empty), nullptr);
    EXPECT_EQ(ListExtension::GetRandom(empty), nullptr);
}

TEST(ListExtension, PopOutsideTheListChangesNothing)
{
    std::vector<int> list = {1, 2, 3};
    for (int index : {-1, 3, 100})
    {
        // The 0 is what an int gets by default. A caller can't tell it from a stored 0, so it has
        // to check the index or size itself where that matters.
        EXPECT_EQ(ListExtension::Pop(list, index), 0) << index;
        EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));
    }
    EXPECT_EQ(ListExtension::Pop(list, 1), 2);
    EXPECT_EQ(ListExtension::PopFirst(list), 1);
    EXPECT_EQ(ListExtension::PopLast(list), 3);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(ListExtension::PopLast(list), 0);
    EXPECT_EQ(ListExtension::PopRandom(list), 0);
}

TEST(ListExtension, RandomPickFavoursInnerIndices)
{
    // Integer LoomRandom::Range rounds, so the two end indices are half as likely.
    Anvil::Random::Seed(3);
    const std::vector<int> list = {0, 1, 2};
    std::map<int, int> seen;
    for (int i = 0; i < 20000; ++i)
        ++seen[ListExtension::GetRandom(list)];
    // Rounding a value between 0 and 2 gives 1 for the middle half of the range, and 0 or 2 for a
    // quarter each: about 10000, 5000 and 5000 of the 20000 draws.
    EXPECT_NEAR(seen[1] / 20000.0, 0.5, 0.02);
    EXPECT_NEAR(seen[0] / 20000.0, 0.25, 0.02);
    EXPECT_NEAR(seen[2] / 20000.0, 0.25, 0.02);
}

TEST(ListExtension, ShuffleKeepsElementsAndSwapGuardsIndices)
{
    Anvil::Random::Seed(9);
    std::vector<int> list = {1, 2, 3, 4, 5, 6};
    // Copied before the shuffle and already in ascending order, so sorting the shuffled list must
    // give the same values back. The test does not require the order to have changed.
    std::vector<int> copy = ListExtension::Clone(list);
    ListExtension::Shuffle(list);
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, copy);

    std::vector<int> s = {1, 2, 3};
    ListExtension::Swap(s, 0, 2);
    EXPECT_EQ(s, (std::vector<int>{3, 2, 1}));
    // The same index twice, one below the start, and one just past the end of three elements: each
    // pair must leave the list alone.
    for (auto [a, b] : std::vector<std::pair<int, int>>{{1, 1}, {-1, 0}, {0, 3}})
    {
        ListExtension::Swap(s, a, b);
        EXPECT_EQ(s, (std::vector<int>{3, 2, 1}));
    }
}

TEST(ArrayEx, LengthChangingOperationsReplaceTheArray)
{
    std::vector<std::string> a = {"x", "y", "z"};
    EXPECT_EQ(ArrayEx::PopFirst(a), "x");
    EXPECT_EQ(a, (std::vector<std::string>{"y", "z"}));
    ArrayEx::Add(a, "w");
    EXPECT_EQ(a, (std::vector<std::string>{"y", "z", "w"}));
    ArrayEx::RemoveAt(a, 1);
    EXPECT_EQ(a, (std::vector<std::string>{"y", "w"}));
    ArrayEx::RemoveAt(a, 5);
    EXPECT_EQ(a.size(), 2u);
    EXPECT_EQ(ArrayEx::PopLast(a), "w");
    // One element is left, so index 3 is outside. The result is an empty string and "y" stays,
    // which makes it both first and last below.
    EXPECT_EQ(ArrayEx::Pop(a, 3), "");
    EXPECT_EQ(ArrayEx::First(a), "y");
    EXPECT_EQ(ArrayEx::Last(a), "y");
}

TEST(ArrayEx, RandomIsUniformAndContainsComparesIdentity)
{
    Anvil::Random::Seed(5);
    const std::vector<int> a = {0, 1, 2};
    std::map<int, int> seen;
    for (int i = 0; i < 30000; ++i)
        ++seen[ArrayEx::GetRandom(a)];
    // The three indices are equally likely here, about 10000 draws each, unlike the list version,
    // which gives the middle one half of them.
    for (int v : a)
        EXPECT_NEAR(seen[v] / 30000.0, 1.0 / 3.0, 0.02) << v;

    int x = 1, y = 1;
    const std::vector<int*> ptrs = {&x};
    EXPECT_TRUE(ArrayEx::Contains(ptrs, &x));
    EXPECT_FALSE(ArrayEx::Contains(ptrs, &y)); // equal value, other object

    std::vector<int> b = {4, 5, 6, 7};
    const int popped = ArrayEx::PopRandom(b);
    EXPECT_EQ(b.size(), 3u);
    // The four values differ, so finding the popped one again would mean that it was returned
    // without being taken out.
    EXPECT_FALSE(ArrayEx::Contains(b, popped));
    std::vector<int> empty;
    EXPECT_EQ(ArrayEx::PopRandom(empty), 0);
}
