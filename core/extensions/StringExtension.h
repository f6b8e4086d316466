#pragma once
// StringExtension: text functions shared by the framework: emptiness test,
// hexadecimal colours, identifiers turned into labels, strict float parsing,
// path splitting. Paths use "/" or "\\" as separators.
// Main thread only: Nicify reuses one shared builder.
#include "platform/base/Math.h"

#include <string>
#include <string_view>

namespace Loom
{
class StringExtension
{
public:
    // True for no string, or for an empty one (after trimming white space when aTrimSpaces).
    [[nodiscard]] static bool IsNullOrEmpty(const char* aStr, bool aTrimSpaces = true);
    [[nodiscard]] static bool IsNullOrEmpty(std::string_view aStr, bool aTrimSpaces = true);

    // "#RGB", "RGBA", "RRGGBB", "RRGGBBAA" (the "#" is optional, digits in either case).
    // Text that is too short or holds other characters is reported; what cannot be read counts as 0.
    [[nodiscard]] static Anvil::Color HexToColor(std::string_view aHex);
    // 0 to 15 for one hexadecimal digit; -1 for any other character.
    [[nodiscard]] static int HexToInt(char aHexValue);

    // "myFieldName" -> "My Field Name", "level2" -> "Level 2", "max_value" -> "Max value".
    [[nodiscard]] static std::string Nicify(std::string_view aStr);

    // Digits with at most one decimal point, nothing else (no sign, exponent or spaces).
    [[nodiscard]] static float ToFloat(const char* aStr, float aDefaultValue = 0.f);
    [[nodiscard]] static float ToFloat(std::string_view aStr, float aDefaultValue = 0.f);

    // "a/b/c" -> "a/b"; "a/b/c/" -> "a/b/".
    [[nodiscard]] static std::string Parent(std::string_view aDir);
    // "dir/file.txt" -> "file"; "dir/sub/" -> "sub".
    [[nodiscard]] static std::string FileOrDirectoryName(std::string_view aPath);
    // Index of the last "/", else of the last "\\", else -1.
    [[nodiscard]] static int LastIndexOfAnySlash(std::string_view aStr);
};
} // namespace Loom
