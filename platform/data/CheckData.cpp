#include "platform/data/CheckData.h"

#include "platform/data/Resources.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/Template.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace Anvil
{
namespace
{
namespace fs = std::filesystem;

// Resource paths ("UI/Lobby") of the .json files below aDir, sorted.
std::vector<std::string> JsonFilesBelow(const fs::path& aDir)
{
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(aDir, ec)) return out;
    for (fs::recursive_directory_iterator it(aDir, ec), end; !ec && it != end; it.increment(ec))
    {
        // Not only regular files: a link to a device or a pipe named *.json is reported, as the game
        // would refuse it. Names stay as listed (no link followed), so the report names the link.
        std::error_code statError;
        if (it->is_directory(statError) || it->path().extension() != ".json") continue;
        fs::path rel = it->path().lexically_relative(aDir);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void CheckResource(const std::string& aPath, DataReport& aReport)
{
    std::string why;
    if (!Resources::IsValidPath(aPath, &why))
    {
        aReport.Error(DataError{
            Resources::DisplayName(aPath), 0, 0, {}, "the file name is not a valid resource path: " + why});
        return;
    }
    (void)Resources::LoadAny(aPath, aReport);
}
} // namespace

std::size_t CheckAllData(const std::string& aAssetsRoot, DataReport& aReport)
{
    const std::string previous = Resources::Root();
    Resources::SetRoot(aAssetsRoot);
    Resources::UnloadAll();

    DataReport raw;
    const auto resources = JsonFilesBelow(fs::path(aAssetsRoot) / "Resources");
    // Each file is read and parsed once, here; loads then take it from memory however often they need
    // it (a base that fails in one chain is tried again in the next).
    Resources::ParsedFiles parsed;
    for (const std::string& name : resources)
    {
        ResourcePath path;
        if (!ResourcePath::Make(name, path)) continue;
        Resources::ParsedFile& file = parsed[name];
        (void)Resources::ReadJson("Resources", path, Resources::DisplayName(path), "file", file.doc,
                                  file.problems);
    }
    Resources::UseParsedFiles(&parsed);
    for (const std::string& path : resources)
        CheckResource(path, raw);
    Resources::UseParsedFiles(nullptr);
    const auto scenes = JsonFilesBelow(fs::path(aAssetsRoot) / "Scenes");
    for (const std::string& name : scenes)
        (void)SceneLoader::CompileScene(name, raw);

    Resources::UnloadAll();
    Resources::SetRoot(previous);

    // A broken base shows up again in every file built on it: report each problem once.
    std::set<std::string> seen;
    for (const DataError& e : raw.Errors())
        if (seen.insert(e.ToString()).second) aReport.Error(e);
    seen.clear();
    for (const DataError& w : raw.Warnings())
        if (seen.insert(w.ToString()).second) aReport.Warning(w);
    return resources.size() + scenes.size();
}

std::vector<DataError> CheckAllData(const std::string& aAssetsRoot)
{
    DataReport report;
    CheckAllData(aAssetsRoot, report);
    return report.Errors();
}
} // namespace Anvil
