/*
 * Maps key codes to names and back through one table, built on first use and indexed by the
 * enumerator's value, so both directions agree.
 */
#include "platform/input/KeyCode.h"

#include <array>
#include <string>

namespace Anvil
{
namespace
{
const std::array<std::string, KeyCodeCount>& Names()
{
    static const std::array<std::string, KeyCodeCount> names = []
    {
        std::array<std::string, KeyCodeCount> n{};
        // Slots fill in KeyCode's declaration order: these 14 take 0 to 13, the letters 14 to 39
        // and the digits 40 to 49. A key inserted in the enum needs its name at the same place
        // here.
        const char* fixed[] = {"None",    "Space",     "Escape",     "Return",      "Backspace",
                               "Tab",     "LeftShift", "RightShift", "LeftControl", "RightControl",
                               "UpArrow", "DownArrow", "LeftArrow",  "RightArrow"};
        int i = 0;
        for (const char* f : fixed)
            n[i++] = f;
        for (char c = 'A'; c <= 'Z'; ++c)
            n[i++] = std::string(1, c);
        for (char c = '0'; c <= '9'; ++c)
            n[i++] = std::string("Alpha") + c;
        return n;
    }();
    return names;
}
} // namespace

std::string_view KeyCodeName(KeyCode aKey)
{
    const int i = static_cast<int>(aKey);
    if (i < 0 || i >= KeyCodeCount) return Names()[0];
    return Names()[i];
}

bool ParseKeyCode(std::string_view aName, KeyCode& aOut)
{
    const auto& names = Names();
    for (int i = 0; i < KeyCodeCount; ++i)
        if (names[i] == aName)
        {
            aOut = static_cast<KeyCode>(i);
            return true;
        }
    return false;
}
} // namespace Anvil
