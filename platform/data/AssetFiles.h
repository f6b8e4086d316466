#pragma once
// AssetFiles: the one place a resource path becomes a file, and the one
// guarded read of designer files.
//
// <root>/<folder>/<path><extension> is accepted only when it is a regular
// file (no folder, device or pipe: "/dev/zero" can never be read as a
// texture), stays inside the root once links are followed, and is no larger
// than the cap the caller gives. Read() checks the opened file again and never
// reads past the cap, so what it returns is what was checked. The root is a
// parameter: whoever finds the assets root passes it in.
#include "platform/data/ResourcePath.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Anvil
{
enum class AssetFileProblem
{
    None,
    NotFound,
    NotRegular,  // a folder, device, pipe or socket
    OutsideRoot, // a link that leads out of the assets root
    TooLarge,
    Unreadable,
};

class AssetFiles
{
  public:
    // The checked file's full path in aOut; otherwise the problem, with aWhy saying it in words
    // ("is 5000000 bytes; at most 4194304 are allowed"). aFolder may be empty.
    [[nodiscard]] static AssetFileProblem Resolve(const std::string& aRoot, std::string_view aFolder,
                                                  const ResourcePath& aPath, std::string_view aExtension,
                                                  std::uint64_t aMaxBytes, std::string& aOut,
                                                  std::string& aWhy);
    // The whole file in aText.
    [[nodiscard]] static AssetFileProblem Read(const std::string& aRoot, std::string_view aFolder,
                                               const ResourcePath& aPath, std::string_view aExtension,
                                               std::uint64_t aMaxBytes, std::string& aText,
                                               std::string& aWhy);
};
} // namespace Anvil
