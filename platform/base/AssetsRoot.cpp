/*
 * Picks the assets folder from the environment value, then from a marker file searched for from
 * the executable upwards, then from a relative fallback. The overload without parameters only
 * gathers this process's inputs for the other one.
 */
#include "platform/base/AssetsRoot.h"

#include <cstdlib>
#include <system_error>

namespace Anvil
{
std::string FindAssetsRoot(const char* aEnvironment, const std::filesystem::path& aExecutable)
{
    namespace fs = std::filesystem;
    if (aEnvironment && *aEnvironment) return aEnvironment;
    std::error_code ec;
    if (!aExecutable.empty())
        for (fs::path dir = aExecutable.parent_path(); !dir.empty(); dir = dir.parent_path())
        {
            for (const fs::path& candidate : {dir / "assets", dir / "share" / "workbench" / "assets"})
                if (fs::is_regular_file(candidate / AssetsRootMarker, ec)) return candidate.string();
            // A root folder is its own parent, so without this stop the climb would never end.
            if (dir == dir.root_path()) break;
        }
    return "assets";
}

std::string FindAssetsRoot()
{
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return FindAssetsRoot(std::getenv("WORKBENCH_ASSETS"), ec ? std::filesystem::path() : exe);
}
} // namespace Anvil
