// Feeds arbitrary bytes to the preference-file parser. Besides not crashing,
// whatever it accepts must be writable and read back to the same data.
#include "platform/prefs/PrefsFormat.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* aData, std::size_t aSize)
{
    std::string_view text(reinterpret_cast<const char*>(aData), aSize);
    Anvil::PrefsParseResult parsed = Anvil::ParsePrefsText(text);
    if (!parsed.ok)
    {
        if (parsed.error.empty()) __builtin_trap();
        return 0;
    }
    for (const auto& [key, value] : parsed.data.strings)
        if (!Anvil::IsValidUtf8(key) || !Anvil::IsValidUtf8(value)) __builtin_trap();
    Anvil::PrefsParseResult again = Anvil::ParsePrefsText(Anvil::FormatPrefsText(parsed.data));
    if (!again.ok || !(again.data == parsed.data)) __builtin_trap();
    return 0;
}
