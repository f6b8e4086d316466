#pragma once
// ListExtension: first, last, pop, random pick, shuffle and swap on a list.
// "None" is a value-initialised T (nullptr for pointers, 0, empty string).
// Random indices come from LoomRandom::Range, whose ends are half as likely
// as inner indices.
#include "core/extensions/LoomRandom.h"

#include <utility>
#include <vector>

namespace Loom
{
class ListExtension
{
  public:
    template <typename T> [[nodiscard]] static T First(const std::vector<T>& aSource)
    {
        return aSource.empty() ? T{} : aSource.front();
    }
    template <typename T> [[nodiscard]] static T Last(const std::vector<T>& aSource)
    {
        return aSource.empty() ? T{} : aSource.back();
    }
    template <typename T> [[nodiscard]] static T GetRandom(const std::vector<T>& aSource)
    {
        if (aSource.empty()) return T{};
        return aSource[static_cast<std::size_t>(RandomIndex(aSource.size()))];
    }
    // None, and no change, when aIndex is outside the list.
    template <typename T> static T Pop(std::vector<T>& aSource, int aIndex)
    {
        if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= aSource.size()) return T{};
        T value = std::move(aSource[static_cast<std::size_t>(aIndex)]);
        aSource.erase(aSource.begin() + aIndex);
        return value;
    }
    template <typename T> static T PopFirst(std::vector<T>& aSource) { return Pop(aSource, 0); }
    template <typename T> static T PopLast(std::vector<T>& aSource)
    {
        return Pop(aSource, static_cast<int>(aSource.size()) - 1);
    }
    template <typename T> static T PopRandom(std::vector<T>& aSource)
    {
        if (aSource.empty()) return T{};
        return Pop(aSource, RandomIndex(aSource.size()));
    }
    template <typename T> [[nodiscard]] static std::vector<T> Clone(const std::vector<T>& aSource)
    {
        return aSource;
    }
    template <typename T> static void Shuffle(std::vector<T>& aList)
    {
        for (int i = static_cast<int>(aList.size()) - 1; i >= 1; --i)
            std::swap(aList[static_cast<std::size_t>(i)],
                      aList[static_cast<std::size_t>(LoomRandom::Range(0, i))]);
    }
    // Nothing happens when the indices are equal, negative or not below the count.
    template <typename T> static void Swap(std::vector<T>& aList, int aIndexA, int aIndexB)
    {
        const int count = static_cast<int>(aList.size());
        if (aIndexA == aIndexB || aIndexA < 0 || aIndexB < 0 || aIndexA >= count || aIndexB >= count) return;
        std::swap(aList[static_cast<std::size_t>(aIndexA)], aList[static_cast<std::size_t>(aIndexB)]);
    }

  private:
    static int RandomIndex(std::size_t aCount) { return LoomRandom::Range(0, static_cast<int>(aCount) - 1); }
};
} // namespace Loom
