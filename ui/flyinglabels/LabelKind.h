#pragma once
// LabelKind: the kinds of flying labels the game spawns. A kind is used by
// its name ("Default", "Coin"), which is the key of the view's label sets.
#include <cstdint>
#include <string_view>

namespace Kiln
{
enum class LabelKind : std::int32_t
{
    Default = 0,
    Coin = 1,
};

[[nodiscard]] std::string_view LabelKindName(LabelKind aKind);
} // namespace Kiln
