#pragma once
#include <cstdint>

namespace Kiln
{
// Who a health bar belongs to; only Player bars blink when low.
enum class HealthBarKind : std::int32_t
{
    Player = 0,
    Enemy = 1,
};
} // namespace Kiln
