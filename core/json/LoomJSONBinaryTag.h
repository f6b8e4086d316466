#pragma once
#include <cstdint>

namespace Loom
{
// First byte of every node in the compact binary form.
enum class LoomJSONBinaryTag : std::uint8_t
{
    Array = 1,
    Object = 2,
    Value = 3,
    IntValue = 4,
    DoubleValue = 5,
    BoolValue = 6,
    FloatValue = 7,
};
} // namespace Loom
