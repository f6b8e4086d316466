#pragma once
#include <cstdint>

namespace Loom
{
// A system seen as one of its interfaces, with the priority it was added at.
template <typename T> struct LoomPriorityPair
{
    T* System = nullptr;
    std::int32_t Priority = 0;
};
} // namespace Loom
