/*
 * Loads templates and data assets from JSON files by resource path and caches the results in the
 * current Context. A request goes from path check to cache, then to ReadResource, which refuses
 * cycles and overlong chains before it fetches a document, and last to a compile step that stores
 * the object. Compiling can load further files through the same functions, so a stack of files in
 * progress ties the nested calls together: it detects cycles, supplies the chain for messages and
 * measures how deep each file reaches. Problems are collected in a DataReport rather than thrown.
 */
#include "platform/data/Resources.h"

#include "platform/base/AssetsRoot.h"
#include "platform/base/Context.h"
#include "platform/data/AssetFiles.h"
#include "platform/data/DataAssetLoader.h"
#include "platform/data/DataLimits.h"
#include "platform/data/JsonReader.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateLoader.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <vector>

namespace Anvil
{
namespace
{
// Depth: the longest chain of files the entry loads, itself included (DataLimits::MaxLoadDepth).
struct TemplateEntry
{
    std::shared_ptr<const Template> object;
    int depth = 1;
};

// The object is held without its static type, so the type beside it is what lets a cache hit be
// checked and converted to the type a caller asks for.
struct AssetEntry
{
    std::shared_ptr<void> object; // of the file's own type
    const TypeInfo* type = nullptr;
    int depth = 1;
};

// A file being loaded, and the deepest of the files it has loaded so far.
struct LoadingFrame
{
    std::string path;
    int deepest = 0;
};

struct ResourcesState
{
    // Meaningful only once rootSet is true; until then Root() fills it in on first use.
    std::string root;
    bool rootSet = false;
    std::unordered_map<std::string, TemplateEntry> templates;
    std::unordered_map<std::string, AssetEntry> assets;
    std::unordered_map<std::type_index, Resources::Loader> loaders;
    // Innermost file last. A file is here only while it compiles, and it enters a cache only after
    // it has left.
    std::vector<LoadingFrame> loading;
    // Borrowed, not owned: whoever sets it must keep the files alive until it is replaced or set
    // to null.
    const Resources::ParsedFiles* parsed = nullptr;
};
ResourcesState& ResourcesGlobals()
{
    return Context::Current().Get<ResourcesState>();
}

// Marks a path as being loaded for the lifetime of the guard.
struct LoadingGuard
{
    explicit LoadingGuard(std::string_view aPath)
    {
        ResourcesGlobals().loading.push_back(LoadingFrame{std::string(aPath), 0});
    }
    // Pops whatever is on top, so guards must nest strictly, as block scopes do. A copy would pop
    // a second time, hence the deleted copy operations.
    ~LoadingGuard() { ResourcesGlobals().loading.pop_back(); }
    LoadingGuard(const LoadingGuard&) = delete;
    LoadingGuard& operator=(const LoadingGuard&) = delete;
    // The depth of the file being loaded, from what it has loaded so far.
    [[nodiscard]] int Depth() const { return 1 + ResourcesGlobals().loading.back().deepest; }
};

// A file the one being loaded refers to is aDepth deep.
void NoteLoaded(int aDepth)
{
    auto& loading = ResourcesGlobals().loading;
    // Records into the file that asked, which is the top of the stack at this moment; a load
    // started from outside has no such file and records nothing. If A loads B and B loads C, C is
    // 1 deep, B becomes 1 + 1 = 2 and A 1 + 2 = 3.
    if (!loading.empty()) loading.back().deepest = std::max(loading.back().deepest, aDepth);
}

// The one check of a path handed in as text; a refused one is reported.
bool MakeResourcePath(std::string_view aPath, ResourcePath& aOut, DataReport& aReport)
{
    std::string why;
    if (ResourcePath::Make(aPath, aOut, &why)) return true;
    aReport.Error(DataError{{}, 0, 0, {}, "refused resource path " + QuoteExcerpt(aPath) + ": " + why});
    return false;
}

// Walks from the object's own type up through its bases, adjusting the pointer at each step, since
// a base need not sit at the same address as the derived object. The walk also ends when the bases
// run out, so callers must make sure beforehand that aTo is among them. A step without an upcast
// function gives null.
std::shared_ptr<void> Upcast(const std::shared_ptr<void>& aObject, const TypeInfo* aFrom, const TypeInfo& aTo)
{
    void* p = aObject.get();
    for (const TypeInfo* t = aFrom; t && t != &aTo; t = t->Base())
    {
        if (!t->upcast) return nullptr;
        p = t->upcast(p);
    }
    // The aliasing constructor points at the base but shares ownership with the original, so the
    // result keeps the whole object alive and counts in the use_count that UnloadUnused reads.
    return std::shared_ptr<void>(aObject, p);
}
} // namespace

void Resources::SetRoot(std::string aRoot)
{
    ResourcesState& s = ResourcesGlobals();
    const std::string next = aRoot.empty() ? DefaultRoot() : aRoot;
    // Setting the same root again keeps the caches. A different one must empty them, because
    // entries are keyed by path alone and would otherwise answer with objects from the old root.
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
    return ResourcePath::IsValid(aPath, aWhy);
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
    // Tells whether a file can be resolved without reading or parsing it, so true does not promise
    // that Load will succeed. The reason for a refusal is dropped.
    ResourcePath path;
    std::string file;
    std::string why;
    return ResourcePath::Make(aPath, path) &&
           AssetFiles::Resolve(Root(), "Resources", path, ".json", DataLimits::MaxFileBytes, file, why) ==
               AssetFileProblem::None;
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
    ResourcePath path;
    return MakeResourcePath(aPath, path, aReport) ? Load(path, aReport) : nullptr;
}

std::shared_ptr<const Template> Resources::Load(const ResourcePath& aPath, DataReport& aReport)
{
    ResourcesState& s = ResourcesGlobals();
    if (auto it = s.templates.find(aPath.Str()); it != s.templates.end())
    {
        // A hit still counts towards the depth of the file that asked; otherwise that depth would
        // depend on what happened to be cached already.
        NoteLoaded(it->second.depth);
        return it->second.object;
    }
    JsonDocument local;
    // doc points either at local or at a document parsed earlier, so local has to outlive the
    // compile call.
    const JsonDocument* doc = ReadResource(aPath, DisplayName(aPath), "template", local, aReport);
    return doc ? CompileTemplate(aPath, *doc, aReport) : nullptr;
}

std::shared_ptr<const Template> Resources::CompileTemplate(const ResourcePath& aPath,
                                                           const JsonDocument& aDoc, DataReport& aReport)
{
    std::shared_ptr<Template> t;
    int depth = 1;
    {
        // The block ends the guard before the result is recorded. Depth() has to be read inside,
        // while this file's frame is on top, and NoteLoaded has to run outside, so that it reaches
        // the file that asked and not this one.
        LoadingGuard guard(aPath);
        t = TemplateLoader::Compile(aDoc.Root(), DisplayName(aPath), aPath.Str(), aReport);
        depth = guard.Depth();
    }
    // A failed compile leaves no entry, so the next request reads the file again and reports its
    // problems again.
    if (!t) return nullptr;
    ResourcesGlobals().templates[aPath.Str()] = TemplateEntry{t, depth};
    NoteLoaded(depth);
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
    // The same path can sit in both caches, so both are tried. Only the cache's share is dropped:
    // objects still held elsewhere live on, and a later load makes a new one.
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
        // A count of 1 means that the cache is the only holder. If a template in the cache is the
        // last other holder of an asset, the asset's count falls to 1 when the template goes, and
        // this pass or the next one removes it; the loop ends with a pass that removes nothing.
        const std::size_t n =
            std::erase_if(s.templates, [](const auto& e) { return e.second.object.use_count() == 1; }) +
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
    // A moved-from map is valid but its content is unspecified, so it is emptied explicitly. The
    // old entries are freed when the locals go out of scope, by which time the shared caches are
    // already empty.
    s.templates.clear();
    s.assets.clear();
}

void Resources::ReportUnregistered(std::string_view aPath, DataReport& aReport)
{
    aReport.Error(DataError{DisplayName(aPath), 0, 0, {}, "the asset type asked for is not registered"});
}

std::shared_ptr<void> Resources::LoadAsset(std::string_view aPath, const TypeInfo& aType, DataReport& aReport)
{
    ResourcePath path;
    return MakeResourcePath(aPath, path, aReport) ? LoadAsset(path, aType, aReport) : nullptr;
}

std::shared_ptr<void> Resources::LoadAsset(const ResourcePath& aPath, const TypeInfo& aType,
                                           DataReport& aReport)
{
    ResourcesState& s = ResourcesGlobals();
    if (auto it = s.assets.find(aPath.Str()); it != s.assets.end())
    {
        // One path has one cached object, whatever type was asked for first. Asking for its own
        // type or a base of it succeeds; another type is an error and leaves the entry in place.
        // This check also guarantees that Upcast will find aType on its way up.
        if (!it->second.type->IsA(aType))
        {
            aReport.Error(DataError{DisplayName(aPath),
                                    0,
                                    0,
                                    {},
                                    DataAssetLoader::WrongType(aPath.Str(), *it->second.type, aType)});
            return nullptr;
        }
        NoteLoaded(it->second.depth);
        return Upcast(it->second.object, it->second.type, aType);
    }
    JsonDocument local;
    const JsonDocument* doc = ReadResource(aPath, DisplayName(aPath), "data asset", local, aReport);
    return doc ? CompileAsset(aPath, *doc, &aType, aReport) : nullptr;
}

// A null aWanted accepts whatever type the file declares.
std::shared_ptr<void> Resources::CompileAsset(const ResourcePath& aPath, const JsonDocument& aDoc,
                                              const TypeInfo* aWanted, DataReport& aReport)
{
    DataAsset asset;
    int depth = 1;
    {
        LoadingGuard guard(aPath);
        asset = DataAssetLoader::Compile(aDoc.Root(), DisplayName(aPath), aPath.Str(), aWanted, aReport);
        depth = guard.Depth();
    }
    if (!asset.object) return nullptr;
    // Cached under the file's own type rather than the wanted one, so that later requests can ask
    // for a different base of the same object.
    ResourcesGlobals().assets[aPath.Str()] = AssetEntry{asset.object, asset.type, depth};
    NoteLoaded(depth);
    // Without a wanted type the target is the object's own type, so the walk takes no step and the
    // pointer comes back unchanged.
    return Upcast(asset.object, asset.type, aWanted ? *aWanted : *asset.type);
}

bool Resources::LoadAny(std::string_view aPath, DataReport& aReport)
{
    ResourcePath path;
    if (!MakeResourcePath(aPath, path, aReport)) return false;
    if (IsLoaded(path) || IsAssetLoaded(path)) return true;
    JsonDocument local;
    const JsonDocument* doc = ReadResource(path, DisplayName(path), "file", local, aReport);
    if (!doc) return false;
    const JsonValue& json = doc->Root();
    // The top-level "type" key decides: an object that has it is compiled as a data asset,
    // anything else as a template. The document is read once and handed to the chosen compiler, so
    // the file is not parsed twice.
    if (json.IsObject() && json.Find("type")) return CompileAsset(path, *doc, nullptr, aReport) != nullptr;
    return CompileTemplate(path, *doc, aReport) != nullptr;
}

void Resources::RegisterLoader(std::type_index aType, Loader aLoader)
{
    // Replaces a loader registered earlier for the same type.
    ResourcesGlobals().loaders[aType] = std::move(aLoader);
}

std::shared_ptr<void> Resources::LoadAs(std::type_index aType, std::string_view aPath, DataReport& aReport,
                                        bool* aDeferred)
{
    // Cleared before the path check, so a refused path does not leave an old true behind for the
    // caller.
    if (aDeferred) *aDeferred = false;
    ResourcePath path;
    return MakeResourcePath(aPath, path, aReport) ? LoadAs(aType, path, aReport, aDeferred) : nullptr;
}

std::shared_ptr<void> Resources::LoadAs(std::type_index aType, const ResourcePath& aPath, DataReport& aReport,
                                        bool* aDeferred)
{
    if (aDeferred) *aDeferred = false;
    ResourcesState& s = ResourcesGlobals();
    // Registered loaders come first, ahead of the cycle check and the built-in handling of
    // templates and data assets. Their results are not stored in the caches here, and a successful
    // one counts as a file that loads no others, 1 deep.
    if (auto it = s.loaders.find(aType); it != s.loaders.end())
    {
        auto asset = it->second(aPath.Str(), aReport);
        if (asset) NoteLoaded(1);
        return asset;
    }
    // The file refers back to one still being compiled, so there is no object to return yet. A
    // caller that passes aDeferred gets null with the flag set and no error, and can tell this
    // from a failure; without the flag, the load below runs into the cycle check and reports it.
    if (IsLoading(aPath) && aDeferred)
    {
        *aDeferred = true;
        return nullptr;
    }
    // A shared_ptr<void> cannot take a pointer to const, so const is cast away only to pass
    // through this signature.
    if (aType == typeid(Template)) return std::const_pointer_cast<Template>(Load(aPath, aReport));
    if (const TypeInfo* info = TypeRegistry::Find(aType)) return LoadAsset(aPath, *info, aReport);
    aReport.Error(
        DataError{DisplayName(aPath), 0, 0, {}, "no loader for the asset type this field refers to"});
    return nullptr;
}

const JsonDocument* Resources::ReadResource(const ResourcePath& aPath, const std::string& aDisplay,
                                            std::string_view aKind, JsonDocument& aLocal, DataReport& aReport)
{
    // Comes before the depth check so that a loop is reported as a cycle even when the stack is
    // also full.
    if (IsLoading(aPath))
    {
        aReport.Error(
            DataError{aDisplay, 0, 0, {}, "cycle of " + std::string(aKind) + "s: " + LoadingChain(aPath)});
        return nullptr;
    }
    // Every file on the way down adds stack: a chain past the limit stops here, however long it is.
    if (LoadDepth() >= DataLimits::MaxLoadDepth)
    {
        aReport.Error(DataError{aDisplay,
                                0,
                                0,
                                {},
                                "expected files that load one another at most " +
                                    std::to_string(DataLimits::MaxLoadDepth) + " deep, found " +
                                    LoadingChain(aPath)});
        return nullptr;
    }
    // Files parsed beforehand replace the read from disk. Their problems go into this report, and
    // a file with errors yields null just as a failed read does; a path that is not among them
    // falls through to the disk.
    if (const ParsedFiles* parsed = ResourcesGlobals().parsed)
        if (auto it = parsed->find(aPath.Str()); it != parsed->end())
        {
            aReport.Merge(it->second.problems);
            return it->second.problems.Ok() ? &it->second.doc : nullptr;
        }
    return ReadJson("Resources", aPath, aDisplay, aKind, aLocal, aReport) ? &aLocal : nullptr;
}

bool Resources::ReadJson(std::string_view aFolder, const ResourcePath& aPath, const std::string& aDisplay,
                         std::string_view aKind, JsonDocument& aDoc, DataReport& aReport)
{
    // Emptied first, so that a failed read leaves a null root and not the tree of an earlier file.
    aDoc.Clear();
    std::string text;
    std::string why;
    // Only a missing file is worded with its kind and path; the other read problems use the reason
    // returned in why.
    const AssetFileProblem problem =
        AssetFiles::Read(Root(), aFolder, aPath, ".json", DataLimits::MaxFileBytes, text, why);
    if (problem == AssetFileProblem::NotFound)
    {
        aReport.Error(
            DataError{aDisplay, 0, 0, {}, std::string(aKind) + " \"" + aPath.Str() + "\" not found"});
        return false;
    }
    // Worded without the kind: check-data, which does not know it yet, tells it the same way.
    if (problem != AssetFileProblem::None)
    {
        aReport.Error(DataError{aDisplay, 0, 0, {}, "the file " + why});
        return false;
    }
    DataError error;
    // The text is local and is freed on return, which is fine because the document does not refer
    // to it.
    if (!JsonReader::Parse(text, aDoc, error, aDisplay))
    {
        aReport.Error(std::move(error));
        return false;
    }
    return true;
}

bool Resources::IsLoading(std::string_view aPath)
{
    for (const LoadingFrame& f : ResourcesGlobals().loading)
        if (f.path == aPath) return true;
    return false;
}

std::string Resources::LoadingChain(std::string_view aNext)
{
    // From the first time aNext was entered, so the message shows the cycle itself.
    const auto& loading = ResourcesGlobals().loading;
    std::size_t first = 0;
    // With A, B and C loading and B asked for again, first stops at B and the message reads "B ->
    // C -> B". A path that is not on the stack, as when the depth limit is hit, shows the chain
    // from its outermost file.
    while (first < loading.size() && loading[first].path != aNext)
        ++first;
    if (first == loading.size()) first = 0;
    // A long chain keeps its ends: where it starts and where it broke.
    constexpr std::size_t ends = 3;
    const std::size_t count = loading.size() - first;
    std::string chain;
    for (std::size_t i = first; i < loading.size(); ++i)
    {
        const std::size_t k = i - first;
        // With 10 files in the chain, k from 3 to 6 is skipped and the text "... (4 more)" is
        // written once, at k = 3; the first three and last three remain. Up to 6 files are listed
        // in full.
        if (count > 2 * ends && k >= ends && k < count - ends)
        {
            if (k == ends) chain += "... (" + std::to_string(count - 2 * ends) + " more) -> ";
            continue;
        }
        chain += loading[i].path + " -> ";
    }
    chain += aNext;
    return chain;
}

int Resources::LoadDepth()
{
    return static_cast<int>(ResourcesGlobals().loading.size());
}

// Gives the depth recorded when the file was compiled, or 0 when it is in neither cache; if both
// hold the path, the template's depth is returned.
int Resources::DepthOf(std::string_view aPath)
{
    const ResourcesState& s = ResourcesGlobals();
    const std::string path(aPath);
    if (auto it = s.templates.find(path); it != s.templates.end()) return it->second.depth;
    if (auto it = s.assets.find(path); it != s.assets.end()) return it->second.depth;
    return 0;
}

void Resources::UseParsedFiles(const ParsedFiles* aFiles)
{
    ResourcesGlobals().parsed = aFiles;
}
} // namespace Anvil
