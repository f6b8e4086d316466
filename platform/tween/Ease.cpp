/*
 * Converts eases to their names and back through one table, so both directions agree. Matching is
 * exact and case-sensitive.
 */
#include "platform/tween/Ease.h"

#include <array>

namespace Anvil
{
namespace
{
// Indexed by the enumerator's value: a name has to stand at the position of its ease, or both
// conversions return the wrong one.
constexpr std::array<const char*, static_cast<std::size_t>(Ease::Count)> Names = {
    "Linear",    "InSine",     "OutSine",     "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",   "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",   "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InBack",     "OutBack",     "InOutBack", "InElastic", "OutElastic", "InOutElastic",
    "InBounce",  "OutBounce",  "InOutBounce",
};
} // namespace

const char* EaseName(Ease aEase)
{
    const auto index = static_cast<std::size_t>(aEase);
    // "Unknown" is not in the table, so ParseEase does not accept it back.
    return index < Names.size() ? Names[index] : "Unknown";
}

bool ParseEase(std::string_view aName, Ease& aOut)
{
    for (std::size_t i = 0; i < Names.size(); ++i)
        if (aName == Names[i])
        {
            aOut = static_cast<Ease>(i);
            return true;
        }
    return false;
}
} // namespace Anvil
