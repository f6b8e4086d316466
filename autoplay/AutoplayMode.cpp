/*
 * Matches names exactly, including case, so "Perfect" yields nullopt and the caller must report
 * it.
 */
#include "autoplay/AutoplayMode.h"

namespace Kiln
{
std::optional<AutoplayMode> ParseAutoplayMode(std::string_view aText)
{
    if (aText.empty() || aText == "perfect") return AutoplayMode::Perfect;
    if (aText == "sloppy") return AutoplayMode::Sloppy;
    return std::nullopt;
}
} // namespace Kiln
