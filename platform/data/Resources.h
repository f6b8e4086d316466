#pragma once
// Resources: designer files by resource path, and the cache of what they hold.
//
// A resource path has no extension and uses '/': "UI/LobbyView/LobbyView" is
// <root>/Resources/UI/LobbyView/LobbyView.json; a scene "Level1" is
// <root>/Scenes/Level1.json. The root comes from SetRoot(), else
// FindAssetsRoot() (platform/base/AssetsRoot.h: $WORKBENCH_ASSETS, else the
// build's or the installed game's assets found from the executable, else
// ./assets). A path is checked once, when it becomes a ResourcePath (no "..",
// leading '/', drive letter or backslash), and its file is read once, through
// AssetFiles (a regular file inside the root, at most DataLimits::MaxFileBytes),
// so nothing outside the root is ever read. Files that load one another
// (bases, asset references) nest at most DataLimits::MaxLoadDepth deep.
//
// The cache holds parsed templates and data assets (load, check, unload):
// Load() parses and compiles once and hands out shared pointers; Unload()
// forgets one path, UnloadUnused() every entry nobody else holds. A failed
// load is reported (file, line, column, JSON pointer, what was expected) and
// returns null; it is not cached, so a fixed file loads on the next try.
// Other modules add asset kinds of their own with RegisterLoader().
// Main thread only.
#include "platform/data/DataError.h"
#include "platform/data/JsonValue.h"
#include "platform/data/ResourcePath.h"
#include "platform/reflect/TypeRegistry.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace Anvil
{
class Template;

class Resources
{
  public:
    // The assets root; an empty string goes back to the default. Clears the cache when it changes.
    static void SetRoot(std::string aRoot);
    [[nodiscard]] static const std::string& Root();
    [[nodiscard]] static std::string DefaultRoot();

    // False with aWhy set when aPath is not a clean relative resource path.
    [[nodiscard]] static bool IsValidPath(std::string_view aPath, std::string* aWhy = nullptr);
    // <root>/Resources/<path>.json and <root>/Scenes/<name>.json.
    [[nodiscard]] static std::string ResourceFile(std::string_view aPath);
    [[nodiscard]] static std::string SceneFile(std::string_view aName);
    // The name messages use for a resource file: "UI/LobbyView/LobbyView.json".
    [[nodiscard]] static std::string DisplayName(std::string_view aPath);
    // Whether the resource file exists (false for a refused path).
    [[nodiscard]] static bool Exists(std::string_view aPath);

    // Templates. The first form logs what went wrong; the others add it to aReport.
    static std::shared_ptr<const Template> Load(std::string_view aPath);
    static std::shared_ptr<const Template> Load(std::string_view aPath, DataReport& aReport);
    static std::shared_ptr<const Template> Load(const ResourcePath& aPath, DataReport& aReport);
    [[nodiscard]] static bool IsLoaded(std::string_view aPath);
    // Forgets a cached template or data asset; holders keep theirs. False when it was not cached.
    static bool Unload(std::string_view aPath);
    // Forgets every cached entry no one else holds; returns how many.
    static std::size_t UnloadUnused();
    static void UnloadAll();

    // Data assets: a JSON file whose "type" names a registered asset type that is T or derives from it.
    template <typename T> static std::shared_ptr<T> LoadAsset(std::string_view aPath)
    {
        DataReport report;
        auto asset = LoadAsset<T>(aPath, report);
        report.WriteToLog();
        return asset;
    }
    template <typename T> static std::shared_ptr<T> LoadAsset(std::string_view aPath, DataReport& aReport)
    {
        const TypeInfo* info = TypeRegistry::Find<T>();
        if (!info)
        {
            ReportUnregistered(aPath, aReport);
            return nullptr;
        }
        return std::static_pointer_cast<T>(LoadAsset(aPath, *info, aReport));
    }
    // The asset as a pointer to aType (adjusted from the file's own type).
    static std::shared_ptr<void> LoadAsset(std::string_view aPath, const TypeInfo& aType,
                                           DataReport& aReport);
    static std::shared_ptr<void> LoadAsset(const ResourcePath& aPath, const TypeInfo& aType,
                                           DataReport& aReport);
    // Loads a resource file as what it holds, reading it once: a data asset of its own type when it
    // has a "type", a template otherwise (check-data). False when it does not load.
    static bool LoadAny(std::string_view aPath, DataReport& aReport);
    [[nodiscard]] static bool IsAssetLoaded(std::string_view aPath);

    // Loaders of other asset kinds (textures, meshes, sounds), by the C++ type an AssetRef holds.
    using Loader = std::function<std::shared_ptr<void>(std::string_view aPath, DataReport& aReport)>;
    static void RegisterLoader(std::type_index aType, Loader aLoader);
    // Any asset by the type a field refers to: a registered loader, a Template, or a data asset.
    // aDeferred (when given) is set instead of failing when aPath is being loaded right now (a
    // cycle of asset references); the holder then loads it on first use.
    static std::shared_ptr<void> LoadAs(std::type_index aType, std::string_view aPath, DataReport& aReport,
                                        bool* aDeferred = nullptr);
    static std::shared_ptr<void> LoadAs(std::type_index aType, const ResourcePath& aPath, DataReport& aReport,
                                        bool* aDeferred = nullptr);

    // Reads and parses <root>/<aFolder>/<aPath>.json (the one guarded read of designer files);
    // problems go to aReport naming aDisplay, with aKind ("template", "scene") saying what it is.
    static bool ReadJson(std::string_view aFolder, const ResourcePath& aPath, const std::string& aDisplay,
                         std::string_view aKind, JsonDocument& aDoc, DataReport& aReport);

    // Whether aPath is being loaded further up the current call chain, and that chain
    // ending in aNext ("A -> B -> A", the middle left out when it is long), for messages.
    [[nodiscard]] static bool IsLoading(std::string_view aPath);
    [[nodiscard]] static std::string LoadingChain(std::string_view aNext);
    // How many files are being loaded up the current call chain.
    [[nodiscard]] static int LoadDepth();
    // The longest chain of files a loaded template or asset loads, itself included; 0 when not loaded.
    [[nodiscard]] static int DepthOf(std::string_view aPath);

    // Resource files parsed ahead (check-data reads each file once): while installed, loads take a
    // file from here instead of the disk, problems included. Null uninstalls; the caller keeps it alive.
    struct ParsedFile
    {
        JsonDocument doc;
        DataReport problems; // why the file cannot be read or parsed
    };
    using ParsedFiles = std::unordered_map<std::string, ParsedFile>;
    static void UseParsedFiles(const ParsedFiles* aFiles);

  private:
    static void ReportUnregistered(std::string_view aPath, DataReport& aReport);
    // Refuses a cycle or a chain past DataLimits::MaxLoadDepth, then reads and parses aPath's file into
    // aLocal (or finds it parsed ahead); null (reported) on failure. aKind names what is loaded in
    // messages ("template", "data asset").
    static const JsonDocument* ReadResource(const ResourcePath& aPath, const std::string& aDisplay,
                                            std::string_view aKind, JsonDocument& aLocal,
                                            DataReport& aReport);
    static std::shared_ptr<const Template> CompileTemplate(const ResourcePath& aPath,
                                                           const JsonDocument& aDoc, DataReport& aReport);
    // aWanted null: the file's own type. Returns the asset as a pointer to aWanted (or its own type).
    static std::shared_ptr<void> CompileAsset(const ResourcePath& aPath, const JsonDocument& aDoc,
                                              const TypeInfo* aWanted, DataReport& aReport);
};
} // namespace Anvil
