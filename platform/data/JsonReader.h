#pragma once
// JsonReader: strict RFC 8259 parsing into a JsonValue tree with positions.
//
// Refused, each with "file:line:col: what was expected": anything but JSON
// (comments, trailing commas, single quotes, NaN), invalid UTF-8 (overlong
// forms, encoded surrogates, code points past U+10FFFF), lone surrogates in
// \u escapes, control characters in strings, duplicate keys, numbers beyond
// the range of a double, and nesting deeper than MaxDepth arrays or objects.
// A UTF-8 byte-order mark at the start is skipped. Never throws. Files are
// read through AssetFiles (the guarded read), then parsed here.
#include "platform/data/DataError.h"
#include "platform/data/DataLimits.h"
#include "platform/data/JsonValue.h"

#include <string>
#include <string_view>

namespace Anvil
{
class JsonReader
{
  public:
    static constexpr int MaxDepth = DataLimits::MaxJsonDepth;

    // Parses the whole of aText into aOut (which need not outlive aText). On failure aOut's root
    // is null and aError names aFile and the position.
    [[nodiscard]] static bool Parse(std::string_view aText, JsonDocument& aOut, DataError& aError,
                                    std::string_view aFile = {});
};
} // namespace Anvil
