#pragma once
// AssetsRoot: where the game's designer data lives, found the same way by every module.
//
// In order:
// 1. $WORKBENCH_ASSETS when set and not empty, as given (tests and tools point it anywhere);
// 2. from the executable's folder upwards, the first "assets" or "share/workbench/assets" folder that
//    holds the boot scene (Scenes/Boot.json): a build tree (the build folder links the sources'
//    assets/ beside the executable, wherever the build folder is) and an installed game
//    (<prefix>/bin/workbench beside <prefix>/share/workbench/assets) both find theirs, whatever the
//    current folder;
// 3. "assets" in the current folder.
// Nothing is cached: callers that keep a root (Resources) keep their own copy.
#include <filesystem>
#include <string>

namespace Anvil
{
// The file whose presence marks a folder as the game's assets.
inline constexpr const char* AssetsRootMarker = "Scenes/Boot.json";

// The rules above, for this process.
[[nodiscard]] std::string FindAssetsRoot();
// The same rules with the environment value (nullptr: unset) and the executable's path given.
[[nodiscard]] std::string FindAssetsRoot(const char* aEnvironment, const std::filesystem::path& aExecutable);
} // namespace Anvil
