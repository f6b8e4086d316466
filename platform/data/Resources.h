#pragma once
// Resources: designer files by resource path, and the cache of what they hold.
//
// A resource path has no extension and uses '/': "UI/LobbyView/LobbyView" is
// <root>/Resources/UI/LobbyView/LobbyView.json; a scene "Level1" is
// <root>/Scenes/Level1.json. The root comes from SetRoot(), else
// FindAssetsRoot() (platform/base/AssetsRoot.h: $WORKBENCH_ASSETS, else the
// build's or the installed game's assets found from the executable, else
// ./assets). Paths with "..", a leading '/', a drive
// letter or backslashes are refused with a message, so nothing outside the
// root is ever read.
//
// The cache holds parsed templates and data assets (load, check, unload):
// Load() parses and compiles once and hands out shared pointers; Unload()
// forgets one path, UnloadUnused() every entry nobody else holds. A failed
// load is reported (file, line, column, JSON pointer, what was expected) and
// returns null; it is not cached, so a fixed file loads on the next try.
// Other modules add asset kinds of their own with RegisterLoader().
// Main thread only.
#include "platform/data/DataError.h"
#include "platform/reflect/TypeRegistry.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Anvil
{
class JsonDocument;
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

    // Templates. The first form logs what went wrong; the second adds it to aReport.
    static std::shared_ptr<const Template> Load(std::string_view aPath);
    static std::shared_ptr<const Template> Load(std::string_view aPath, DataReport& aReport);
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
    [[nodiscard]] static bool IsAssetLoaded(std::string_view aPath);

    // Loaders of other asset kinds (textures, meshes, sounds), by the C++ type an AssetRef holds.
    using Loader = std::function<std::shared_ptr<void>(std::string_view aPath, DataReport& aReport)>;
    static void RegisterLoader(std::type_index aType, Loader aLoader);
    // Any asset by the type a field refers to: a registered loader, a Template, or a data asset.
    // aDeferred (when given) is set instead of failing when aPath is being loaded right now (a
    // cycle of asset references); the holder then loads it on first use.
    static std::shared_ptr<void> LoadAs(std::type_index aType, std::string_view aPath, DataReport& aReport,
                                        bool* aDeferred = nullptr);

    // Whether aPath is being loaded further up the current call chain, and that chain
    // ending in aNext ("A -> B -> A"), for cycle messages.
    [[nodiscard]] static bool IsLoading(std::string_view aPath);
    [[nodiscard]] static std::string LoadingChain(std::string_view aNext);

  private:
    static void ReportUnregistered(std::string_view aPath, DataReport& aReport);
    // Refuses a load cycle, finds and parses the file of aPath; false (reported) on failure.
    // aKind names what is loaded in messages ("template", "data asset").
    static bool ReadFile(const std::string& aPath, const std::string& aDisplay, std::string_view aKind,
                         JsonDocument& aDoc, DataReport& aReport);
};
} // namespace Anvil
