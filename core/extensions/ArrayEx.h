#pragma once
// ArrayEx: array operations of the game template. Arrays are std::vector;
// operations that change the length replace the caller's array. Unlike
// ListExtension, random indices here are uniform over the whole array.
#include "core/extensions/ListExtension.h"
#include "platform/base/Random.h"

#include <utility>
#include <vector>

namespace Kiln
{
class ArrayEx
{
  public:
    // First, Last, Clone, Swap and the pops by index are the list operations.
    template <typename T> [[nodiscard]] static T First(const std::vector<T>& aSource)
    {
        return Loom::ListExtension::First(aSource);
    }
    template <typename T> [[nodiscard]] static T Last(const std::vector<T>& aSource)
    {
        return Loom::ListExtension::Last(aSource);
    }
    template <typename T> [[nodiscard]] static std::vector<T> Clone(const std::vector<T>& aSource)
    {
        return Loom::ListExtension::Clone(aSource);
    }
    template <typename T> static void Swap(std::vector<T>& aSource, int aIndexA, int aIndexB)
    {
        Loom::ListExtension::Swap(aSource, aIndexA, aIndexB);
    }
    template <typename T> [[nodiscard]] static T GetRandom(const std::vector<T>& aSource)
    {
        if (aSource.empty()) return T{};
        return aSource[static_cast<std::size_t>(UniformIndex(aSource.size()))];
    }
    template <typename T> static T PopRandom(std::vector<T>& aSource)
    {
        if (aSource.empty()) return T{};
        return Pop(aSource, UniformIndex(aSource.size()));
    }
    // None, and no change, when aIndex is outside the array.
    template <typename T> static T Pop(std::vector<T>& aSource, int aIndex)
    {
        return Loom::ListExtension::Pop(aSource, aIndex);
    }
    template <typename T> static T PopFirst(std::vector<T>& aSource)
    {
        return Loom::ListExtension::PopFirst(aSource);
    }
    template <typename T> static T PopLast(std::vector<T>& aSource)
    {
        return Loom::ListExtension::PopLast(aSource);
    }
    template <typename T, typename V> static void Add(std::vector<T>& aSource, V&& aValue)
    {
        aSource.push_back(std::forward<V>(aValue));
    }
    // An index outside the array changes nothing.
    template <typename T> static void RemoveAt(std::vector<T>& aSource, int aDelIndex)
    {
        if (aDelIndex < 0 || static_cast<std::size_t>(aDelIndex) >= aSource.size()) return;
        aSource.erase(aSource.begin() + aDelIndex);
    }
    template <typename T> static void Shuffle(std::vector<T>& aList)
    {
        for (int i = static_cast<int>(aList.size()) - 1; i >= 1; --i)
            std::swap(aList[static_cast<std::size_t>(i)],
                      aList[static_cast<std::size_t>(Anvil::Random::RangeInclusive(0, i))]);
    }
    // For pointers: the same object; for values: equal.
    template <typename T> [[nodiscard]] static bool Contains(const std::vector<T>& aSource, const T& aValue)
    {
        for (const T& v : aSource)
            if (v == aValue) return true;
        return false;
    }

  private:
    static int UniformIndex(std::size_t aCount)
    {
        return Anvil::Random::RangeInclusive(0, static_cast<int>(aCount) - 1);
    }
};
} // namespace Kiln
