#pragma once
// JsonPointer: RFC 6901 pointers ("/components/3/speed") to values of a JsonValue tree.
//
// Loaders build the pointer of the value they are looking at as they descend
// (Append), so every error can name it; Resolve goes the other way.
#include "platform/data/JsonValue.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Anvil
{
class JsonPointer
{
  public:
    // A reference token with '~' written as "~0" and '/' as "~1".
    [[nodiscard]] static std::string Escape(std::string_view aToken);
    // aPointer + "/" + the escaped key (or the index).
    static void Append(std::string& aPointer, std::string_view aKey);
    static void Append(std::string& aPointer, std::size_t aIndex);
    [[nodiscard]] static std::string Join(std::string_view aPointer, std::string_view aKey);
    [[nodiscard]] static std::string Join(std::string_view aPointer, std::size_t aIndex);

    // The value aPointer names inside aRoot ("" is aRoot itself), or null with aError saying why.
    [[nodiscard]] static const JsonValue* Resolve(const JsonValue& aRoot, std::string_view aPointer,
                                                  std::string* aError = nullptr);
    // The pointer of aValue inside aRoot (a search; for messages, not hot paths). False when not inside.
    [[nodiscard]] static bool Of(const JsonValue& aRoot, const JsonValue& aValue, std::string& aOut);
};
} // namespace Anvil
