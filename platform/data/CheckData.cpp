#include "platform/data/CheckData.h"

#include "platform/data/JsonReader.h"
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
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        fs::path rel = fs::relative(it->path(), aDir, ec);
        if (ec) continue;
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

void CheckResource(const std::string& aPath, DataReport& aReport)
{
    std::string why;
    const std::string display = Resources::DisplayName(aPath);
    if (!Resources::IsValidPath(aPath, &why))
    {
        aReport.Error(DataError{display, 0, 0, {}, "the file name is not a valid resource path: " + why});
        return;
    }
    JsonDocument doc;
    DataError error;
    if (!JsonReader::ParseFile(Resources::ResourceFile(aPath), doc, error, display))
    {
        aReport.Error(std::move(error));
        return;
    }
    const JsonValue& json = doc.Root();
    const JsonValue* type = json.Find("type");
    if (!type)
    {
        (void)Resources::Load(aPath, aReport);
        return;
    }
    // Ask for the file's own type, so the only question is whether the file itself is sound.
    const TypeInfo* info = type->IsString() ? TypeRegistry::Find(type->AsString()) : nullptr;
    if (info && info->isAsset)
    {
        (void)Resources::LoadAsset(aPath, *info, aReport);
        return;
    }
    aReport.Error(
        DataError{display, type->Line(), type->Column(), "/type",
                  type->IsString()
                      ? "expected a data asset type, found \"" + std::string(type->AsString()) + "\"" +
                            (info ? " (not a data asset type)" : " (not registered)")
                      : std::string("expected a data asset type name, found ") + JsonTypeName(type->Type())});
}
} // namespace

std::size_t CheckAllData(const std::string& aAssetsRoot, DataReport& aReport)
{
    const std::string previous = Resources::Root();
    Resources::SetRoot(aAssetsRoot);
    Resources::UnloadAll();

    DataReport raw;
    const auto resources = JsonFilesBelow(fs::path(aAssetsRoot) / "Resources");
    for (const std::string& path : resources)
        CheckResource(path, raw);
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
