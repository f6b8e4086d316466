#pragma once
// ResourcePath: a path written in designer data (or by code), checked once.
//
// A resource path is relative to a folder of the assets root, uses '/', and
// has no empty, "." or ".." segments, backslashes, ':' or NUL, and at most
// DataLimits::MaxPathBytes bytes: nothing it names can lie outside the root.
// Only Make() builds one, so a function that takes a ResourcePath never checks
// it again; AssetFiles turns it into a file under a root.
#include <string>
#include <string_view>

namespace Anvil
{
class ResourcePath
{
  public:
    ResourcePath() = default;

    // False with aWhy set ("\"..\" would leave the assets root") when aText breaks a rule.
    [[nodiscard]] static bool Make(std::string_view aText, ResourcePath& aOut, std::string* aWhy = nullptr);
    [[nodiscard]] static bool IsValid(std::string_view aText, std::string* aWhy = nullptr);

    [[nodiscard]] const std::string& Str() const { return _path; }
    [[nodiscard]] bool Empty() const { return _path.empty(); }
    operator std::string_view() const { return _path; }

  private:
    explicit ResourcePath(std::string_view aText) : _path(aText) {}
    std::string _path;
};
} // namespace Anvil
