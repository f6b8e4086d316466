#pragma once
// The text form of the preference file, and its parser and writer:
//
//   {"version": 1, "ints": {...}, "floats": {...}, "strings": {...}}
//
// Pure functions with no file access, so the fuzzer and the tests drive them
// directly. The parser checks the whole shape (members, version, the type and
// range of every value, a key in one section only) and never throws.
#include "platform/base/Utf8.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace Anvil
{
inline constexpr int PrefsFormatVersion = 1;

struct PrefsData
{
    std::map<std::string, std::int32_t, std::less<>> ints;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::string, std::less<>> strings;

    bool operator==(const PrefsData&) const = default;
};

struct PrefsParseResult
{
    bool ok = false;
    PrefsData data;
    // What is wrong and where: "line 3, column 7: ..." for syntax errors,
    // a JSON pointer ("/ints/stars: ...") for shape errors.
    std::string error;
};

[[nodiscard]] PrefsParseResult ParsePrefsText(std::string_view aText);

// Every key and string value must be valid UTF-8 and every float finite (the
// store guarantees both, with IsValidUtf8 from platform/base/Utf8.h); the
// output parses back to exactly aData.
[[nodiscard]] std::string FormatPrefsText(const PrefsData& aData);
} // namespace Anvil
