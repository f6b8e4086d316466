#pragma once
// How the autoplay bots play: Perfect goes straight for the goal; Sloppy
// first runs into a game-over volume until the level is lost, restarts, and
// then plays the level as Perfect does.
#include <optional>
#include <string_view>

namespace Kiln
{
enum class AutoplayMode
{
    Perfect,
    Sloppy,
};

// "" and "perfect" are Perfect, "sloppy" is Sloppy; anything else is none.
[[nodiscard]] std::optional<AutoplayMode> ParseAutoplayMode(std::string_view aText);
} // namespace Kiln
