/*
 * Builds capture paths from a folder, a checked name and an index, with an empty string meaning
 * there is nowhere to save. The folder set by SetFolder lives in the engine context and wins over
 * the one beside the preference store.
 */
#include "tools/capture/CaptureFiles.h"

#include "platform/base/Context.h"
#include "platform/prefs/Prefs.h"

#include <filesystem>

namespace Kiln
{
namespace
{
struct CaptureFilesState
{
    std::string folder; // set by SetFolder; else beside the preference store
};

CaptureFilesState& CaptureFilesGlobals()
{
    return Anvil::Context::Current().Get<CaptureFilesState>();
}
} // namespace

std::string CaptureFiles::Folder()
{
    const CaptureFilesState& s = CaptureFilesGlobals();
    if (!s.folder.empty()) return s.folder;
    // The data directory is where the store keeps prefs.json; a store in memory has none.
    if (!Anvil::Prefs::IsOpen() || Anvil::Prefs::IsMemoryOnly()) return {};
    const std::filesystem::path prefs(Anvil::Prefs::Store().FilePath());
    if (!prefs.has_parent_path()) return {};
    return (prefs.parent_path() / FolderName).string();
}

bool CaptureFiles::IsPlainName(const std::string& aName)
{
    // The length 4 is passed so that the NUL counts as one of the refused characters. A name such
    // as "a..b" is refused too.
    return !aName.empty() && aName.find_first_of(std::string("/\\:\0", 4)) == std::string::npos &&
           aName.find("..") == std::string::npos;
}

std::string CaptureFiles::PathOf(const std::string& aName, int aIndex)
{
    const std::string folder = Folder();
    if (folder.empty() || !IsPlainName(aName)) return {};
    // With folder "captures", name "cup" and index 2 this gives captures/cup_2.png.
    return (std::filesystem::path(folder) / (aName + "_" + std::to_string(aIndex) + ".png")).string();
}

void CaptureFiles::SetFolder(std::string aFolder)
{
    CaptureFilesGlobals().folder = std::move(aFolder);
}
} // namespace Kiln
