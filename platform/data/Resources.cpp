#include "platform/data/Resources.h"

#include "platform/base/AssetsRoot.h"
#include "platform/base/Context.h"
#include "platform/data/FieldCompiler.h"
#include "platform/data/JsonReader.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLoader.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace Anvil
{
namespace
{
struct AssetEntry
{
    std::shared_ptr<void> object; // of the file's own type
    const TypeInfo* type = nullptr;
};

struct ResourcesState
{
    std::string root;
    bool rootSet = false;
    std::unordered_map<std::string, std::shared_ptr<const Template>> templates;
    std::unordered_map<std::string, AssetEntry> assets;
    std::unordered_map<std::type_index, Resources::Loader> loaders;
    std::vector<std::string> loading;
};
ResourcesState& ResourcesGlobals()
{
    return Context::Current().Get<ResourcesState>();
}

// Marks a path as being loaded for the lifetime of the guard.
struct LoadingGuard
{
    explicit LoadingGuard(std::string_view aPath) { ResourcesGlobals().loading.emplace_back(aPath); }
    ~LoadingGuard() { ResourcesGlobals().loading.pop_back(); }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;
};

bool IsFile(const std::string& aPath)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(aPath, ec);
}

bool CheckPath(std::string_view aPath, DataReport& aReport)
{
    std::string why;
    if (Resources::IsValidPath(aPath, &why)) return true;
    aReport.Error(DataError{{}, 0, 0, {}, "refused resource path \"" + std::string(aPath) + "\": " + why});
    return false;
}

std::shared_ptr<void> Upcast(const std::shared_ptr<void>& aObject, const TypeInfo* aFrom, const TypeInfo& aTo)
{
    void* p = aObject.get();
    for (const TypeInfo* t = aFrom; t && t != &aTo; t = t->Base())
    {
        if (!t->upcast) return nullptr;
        p = t->upcast(p);
    }
    return std::shared_ptr<void>(aObject, p);
}
} // namespace

void Resources::SetRoot(std::string aRoot)
{
    ResourcesState& s = ResourcesGlobals();
    const std::string next = aRoot.empty() ? DefaultRoot() : aRoot;
    if (s.rootSet && next == s.root) return;
    UnloadAll();
    s.root = next;
    s.rootSet = true;
}

const std::string& Resources::Root()
{
    ResourcesState& s = ResourcesGlobals();
    if (!s.rootSet)
    {
        s.root = DefaultRoot();
        s.rootSet = true;
    }
    return s.root;
}

std::string Resources::DefaultRoot()
{
    return FindAssetsRoot();
}

bool Resources::IsValidPath(std::string_view aPath, std::string* aWhy)
{
    auto refuse = [aWhy](const char* aReason)
    {
        if (aWhy) *aWhy = aReason;
        return false;
    };
    if (aPath.empty()) return refuse("the path is empty");
    if (aPath.find('\\') != std::string_view::npos) return refuse("backslashes are not allowed; use '/'");
    if (aPath.find('\0') != std::string_view::npos) return refuse("the path holds a NUL character");
    if (aPath.front() == '/')
        return refuse("absolute paths are not allowed; paths start inside the assets root");
    if (aPath.find(':') != std::string_view::npos) return refuse("drive letters and ':' are not allowed");
    std::size_t pos = 0;
    for (;;)
    {
        const std::size_t slash = aPath.find('/', pos);
        const std::string_view seg =
            aPath.substr(pos, slash == std::string_view::npos ? std::string_view::npos : slash - pos);
        if (seg.empty()) return refuse("empty path segment");
        if (seg == "..") return refuse("\"..\" would leave the assets root");
        if (seg == ".") return refuse("\".\" segments are not allowed");
        if (slash == std::string_view::npos) break;
        pos = slash + 1;
    }
    return true;
}

std::string Resources::ResourceFile(std::string_view aPath)
{
    return Root() + "/Resources/" + std::string(aPath) + ".json";
}

std::string Resources::SceneFile(std::string_view aName)
{
    return Root() + "/Scenes/" + std::string(aName) + ".json";
}

std::string Resources::DisplayName(std::string_view aPath)
{
    return std::string(aPath) + ".json";
}

bool Resources::Exists(std::string_view aPath)
{
    return IsValidPath(aPath) && IsFile(ResourceFile(aPath));
}

std::shared_ptr<const Template> Resources::Load(std::string_view aPath)
{
    DataReport report;
    auto t = Load(aPath, report);
    report.WriteToLog();
    return t;
}

std::shared_ptr<const Template> Resources::Load(std::string_view aPath, DataReport& aReport)
{
    if (!CheckPath(aPath, aReport)) return nullptr;
    ResourcesState& s = ResourcesGlobals();
    const std::string path(aPath);
    if (auto it = s.templates.find(path); it != s.templates.end()) return it->second;
    const std::string display = DisplayName(path);
    JsonDocument doc;
    if (!ReadFile(path, display, "template", doc, aReport)) return nullptr;
    const JsonValue& json = doc.Root();
    std::shared_ptr<Template> t;
    {
        LoadingGuard guard(path);
        t = TemplateLoader::Compile(json, display, path, aReport);
    }
    if (t) s.templates[path] = t;
    return t;
}

bool Resources::IsLoaded(std::string_view aPath)
{
    return ResourcesGlobals().templates.count(std::string(aPath)) > 0;
}

bool Resources::IsAssetLoaded(std::string_view aPath)
{
    return ResourcesGlobals().assets.count(std::string(aPath)) > 0;
}

bool Resources::Unload(std::string_view aPath)
{
    const std::string path(aPath);
    const bool t = ResourcesGlobals().templates.erase(path) > 0;
    const bool a = ResourcesGlobals().assets.erase(path) > 0;
    return t || a;
}

std::size_t Resources::UnloadUnused()
{
    ResourcesState& s = ResourcesGlobals();
    std::size_t total = 0;
    // Dropping one entry can free the last holder of another (a template's asset references).
    for (;;)
    {
        const std::size_t n =
            std::erase_if(s.templates, [](const auto& e) { return e.second.use_count() == 1; }) +
            std::erase_if(s.assets, [](const auto& e) { return e.second.object.use_count() == 1; });
        if (n == 0) break;
        total += n;
    }
    return total;
}

void Resources::UnloadAll()
{
    ResourcesState& s = ResourcesGlobals();
    // Move out first: freeing a template can run destructors that look at the cache.
    auto templates = std::move(s.templates);
    auto assets = std::move(s.assets);
    s.templates.clear();
    s.assets.clear();
}

void Resources::ReportUnregistered(std::string_view aPath, DataReport& aReport)
{
    aReport.Error(DataError{DisplayName(aPath), 0, 0, {}, "the asset type asked for is not registered"});
}

std::shared_ptr<void> Resources::LoadAsset(std::string_view aPath, const TypeInfo& aType, DataReport& aReport)
{
    if (!CheckPath(aPath, aReport)) return nullptr;
    ResourcesState& s = ResourcesGlobals();
    const std::string path(aPath);
    const std::string display = DisplayName(path);
    if (auto it = s.assets.find(path); it != s.assets.end())
    {
        if (!it->second.type->IsA(aType))
        {
            aReport.Error(DataError{display,
                                    0,
                                    0,
                                    {},
                                    "\"" + path + "\" is an asset of type " + it->second.type->name +
                                        ", not " + aType.name});
            return nullptr;
        }
        return Upcast(it->second.object, it->second.type, aType);
    }
    JsonDocument doc;
    if (!ReadFile(path, display, "data asset", doc, aReport)) return nullptr;
    const JsonValue& json = doc.Root();
    FieldCompiler::Context ctx{std::make_shared<const std::string>(display), &aReport, false, 0};
    if (!json.IsObject())
    {
        FieldCompiler::Error(ctx, json, "",
                             std::string("expected a data asset object, found ") + JsonTypeName(json.Type()));
        return nullptr;
    }
    const JsonValue* typeValue = json.Find("type");
    if (!typeValue || !typeValue->IsString())
    {
        FieldCompiler::Error(ctx, typeValue ? *typeValue : json, typeValue ? "/type" : "",
                             "expected \"type\" naming the data asset's type (" + aType.name + ")");
        return nullptr;
    }
    const TypeInfo* info = TypeRegistry::Find(typeValue->AsString());
    if (!info || !info->isAsset || !info->create)
    {
        FieldCompiler::Error(ctx, *typeValue, "/type",
                             "expected a data asset type, found \"" + std::string(typeValue->AsString()) +
                                 "\"" + (info ? " (not a data asset type)" : " (not registered)"));
        return nullptr;
    }
    if (!info->IsA(aType))
    {
        aReport.Error(DataError{
            display, 0, 0, {}, "\"" + path + "\" is an asset of type " + info->name + ", not " + aType.name});
        return nullptr;
    }
    const std::size_t errorsBefore = aReport.ErrorCount();
    std::vector<FieldSetter> fields;
    {
        LoadingGuard guard(path);
        FieldCompiler::CompileFields(*info, json, {"type"}, "", ctx, fields);
    }
    if (aReport.ErrorCount() != errorsBefore) return nullptr;
    std::shared_ptr<void> object = info->create();
    ApplyFields(fields, object.get(), nullptr);
    s.assets[path] = AssetEntry{object, info};
    return Upcast(object, info, aType);
}

void Resources::RegisterLoader(std::type_index aType, Loader aLoader)
{
    ResourcesGlobals().loaders[aType] = std::move(aLoader);
}

std::shared_ptr<void> Resources::LoadAs(std::type_index aType, std::string_view aPath, DataReport& aReport,
                                        bool* aDeferred)
{
    if (aDeferred) *aDeferred = false;
    ResourcesState& s = ResourcesGlobals();
    if (auto it = s.loaders.find(aType); it != s.loaders.end()) return it->second(aPath, aReport);
    if (IsLoading(aPath) && aDeferred)
    {
        *aDeferred = true;
        return nullptr;
    }
    if (aType == typeid(Template)) return std::const_pointer_cast<Template>(Load(aPath, aReport));
    if (const TypeInfo* info = TypeRegistry::Find(aType)) return LoadAsset(aPath, *info, aReport);
    aReport.Error(
        DataError{DisplayName(aPath), 0, 0, {}, "no loader for the asset type this field refers to"});
    return nullptr;
}

bool Resources::ReadFile(const std::string& aPath, const std::string& aDisplay, std::string_view aKind,
                         JsonDocument& aDoc, DataReport& aReport)
{
    if (IsLoading(aPath))
    {
        aReport.Error(
            DataError{aDisplay, 0, 0, {}, "cycle of " + std::string(aKind) + "s: " + LoadingChain(aPath)});
        return false;
    }
    const std::string file = ResourceFile(aPath);
    if (!IsFile(file))
    {
        aReport.Error(DataError{aDisplay, 0, 0, {}, std::string(aKind) + " \"" + aPath + "\" not found"});
        return false;
    }
    DataError error;
    if (!JsonReader::ParseFile(file, aDoc, error, aDisplay))
    {
        aReport.Error(std::move(error));
        return false;
    }
    return true;
}

bool Resources::IsLoading(std::string_view aPath)
{
    for (const std::string& p : ResourcesGlobals().loading)
        if (p == aPath) return true;
    return false;
}

std::string Resources::LoadingChain(std::string_view aNext)
{
    // From the first time aNext was entered, so the message shows the cycle itself.
    const auto& loading = ResourcesGlobals().loading;
    std::size_t first = 0;
    while (first < loading.size() && loading[first] != aNext)
        ++first;
    if (first == loading.size()) first = 0;
    std::string chain;
    for (std::size_t i = first; i < loading.size(); ++i)
        chain += loading[i] + " -> ";
    chain += aNext;
    return chain;
}
} // namespace Anvil
