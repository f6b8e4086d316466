/*
 * Turns a scene file into a Template and then into objects, in one call or across frames. The
 * asynchronous calls queue their work in SceneLoaderState and return its operation; Tick later
 * settles the unloads, then steps each load through Advance under one shared object budget. Each
 * queued request reinstalls the stage hook, and Tick drops it once both lists are empty.
 */
#include "platform/data/SceneLoader.h"

#include "platform/base/Context.h"

#include "platform/base/Log.h"
#include "platform/data/AssetFiles.h"
#include "platform/data/DataLimits.h"
#include "platform/data/JsonReader.h"
#include "platform/data/Resources.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateBuilder.h"
#include "platform/data/TemplateLoader.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace Anvil
{
namespace
{
// A scene being built over frames.
struct PendingLoad
{
    std::shared_ptr<AsyncOperation> op;
    std::shared_ptr<const Template> scene; // null after an early failure
    std::optional<TemplateBuilder> builder;
    bool additive = true;
    bool referencesSet = false;
    std::string error; // an early failure, told on the next frame
};

// An unloaded scene whose operation completes on the next frame.
struct PendingUnload
{
    std::shared_ptr<AsyncOperation> op;
    std::string error;
};

struct SceneLoaderState
{
    std::vector<std::shared_ptr<PendingLoad>> loads;
    std::vector<PendingUnload> unloads;
    int objectsPerFrame = 64;
    StageHookId hook = 0;
};
SceneLoaderState& SceneLoaderGlobals()
{
    return Context::Current().Get<SceneLoaderState>();
}

std::string SceneDisplayName(std::string_view aName)
{
    return "Scenes/" + std::string(aName) + ".json";
}

void UnloadOthers(Scene& aKeep)
{
    std::vector<Scene*> others;
    for (auto& sc : SceneManager::Scenes())
        if (sc.get() != &aKeep && sc->IsLoaded()) others.push_back(sc.get());
    for (Scene* sc : others)
        SceneManager::UnloadScene(*sc);
    SceneManager::SetActiveScene(aKeep);
}

// One pending load; false when it is finished (completed or failed).
bool Advance(PendingLoad& aP, int& aBudget)
{
    AsyncOperation& op = *aP.op;
    if (op.IsDone()) return false;
    if (!aP.error.empty())
    {
        op.Fail(aP.error);
        return false;
    }
    Scene* scene = op.GetScene();
    if (!scene)
    {
        Log::Warning("SceneLoader ► \"" + aP.scene->GetPath() + "\" was unloaded while loading");
        op.Fail("the scene was unloaded while it was loading");
        return false;
    }
    TemplateBuilder& b = *aP.builder;
    if (b.Created() < b.Total())
    {
        const std::size_t before = b.Created();
        // The budget is clamped because a negative int cast to size_t would ask for a huge count.
        // At 64 per frame, a lone 100-object scene builds 64 objects, then 36, which leaves 28 for
        // the loads after it.
        const bool all = b.Build(static_cast<std::size_t>(std::max(aBudget, 0)));
        aBudget -= static_cast<int>(b.Created() - before);
        if (b.Failed())
        {
            op.Fail("the scene's objects were destroyed while it was loading");
            return false;
        }
        if (!all)
        {
            // After 64 of 100 objects this reports 0.576. Total() is above zero here, since
            // Created() was below it, so the division holds.
            op.SetProgress(0.9f * static_cast<float>(b.Created()) / static_cast<float>(b.Total()));
            return true;
        }
    }
    // The flag outlives this call because a load waiting for activation comes back here each
    // frame; references are resolved once, after the objects are built.
    if (!aP.referencesSet)
    {
        b.ResolveReferences();
        aP.referencesSet = true;
    }
    op.SetProgress(0.9f);
    if (!op.AllowSceneActivation()) return true;
    // The other scenes go before the roots wake, and Complete() comes last, so its handlers run
    // after both steps.
    if (!aP.additive) UnloadOthers(*scene);
    b.ActivateRoots();
    op.Complete();
    return false;
}

void Tick(float)
{
    SceneLoaderState& s = SceneLoaderGlobals();
    // Completion handlers may start or cancel loads and unloads: take the lists first.
    auto unloads = std::move(s.unloads);
    // A moved-from vector has no guaranteed content; clearing it leaves an empty list for unloads
    // that handlers queue, which wait for the next Tick.
    s.unloads.clear();
    for (PendingUnload& u : unloads)
    {
        if (u.op->IsDone()) continue;
        if (u.error.empty())
            u.op->Complete();
        else
            u.op->Fail(u.error);
    }
    int budget = s.objectsPerFrame;
    // Copying the pointers keeps each PendingLoad alive and the iteration valid even if a handler
    // changes s.loads; a load started meanwhile is first advanced on the next Tick.
    auto loads = s.loads;
    for (auto& p : loads)
        if (!Advance(*p, budget)) std::erase(s.loads, p);
    // Tests the live lists, not the copies, so work queued by a handler keeps the hook.
    if (s.loads.empty() && s.unloads.empty() && s.hook)
    {
        FrameLoop::RemoveStage(s.hook);
        s.hook = 0;
    }
}

// (Re)installs the Loading hook; a fresh one each time, since the frame loop's stages may have been cleared.
void EnsureHook()
{
    SceneLoaderState& s = SceneLoaderGlobals();
    if (s.hook) FrameLoop::RemoveStage(s.hook);
    s.hook = FrameLoop::AddStage(FrameStage::Loading, &Tick, "SceneLoader");
}
} // namespace

std::shared_ptr<const Template> SceneLoader::CompileScene(std::string_view aName, DataReport& aReport)
{
    ResourcePath name;
    std::string why;
    if (!ResourcePath::Make(aName, name, &why))
    {
        aReport.Error(DataError{{}, 0, 0, {}, "refused scene name " + QuoteExcerpt(aName) + ": " + why});
        return nullptr;
    }
    const std::string display = SceneDisplayName(name);
    JsonDocument doc;
    if (!Resources::ReadJson("Scenes", name, display, "scene", doc, aReport)) return nullptr;
    return TemplateLoader::CompileScene(doc.Root(), display, name.Str(), aReport);
}

// True means the name is valid and the file resolves within the size limit; its contents are not
// parsed.
bool SceneLoader::Exists(std::string_view aName)
{
    ResourcePath name;
    std::string file;
    std::string why;
    return ResourcePath::Make(aName, name) &&
           AssetFiles::Resolve(Resources::Root(), "Scenes", name, ".json", DataLimits::MaxFileBytes, file,
                               why) == AssetFileProblem::None;
}

Scene* SceneLoader::LoadScene(std::string_view aName, bool aAdditive)
{
    DataReport report;
    auto t = CompileScene(aName, report);
    report.WriteToLog();
    if (!t) return nullptr;
    Scene& scene = SceneManager::CreateScene(t->GetName(), "Scenes/" + std::string(aName));
    if (!aAdditive) UnloadOthers(scene);
    TemplateBuilder::Options o;
    o.scene = &scene;
    o.cloneSuffix = false;
    TemplateBuilder b(t, o);
    // The batch stays open through Build() and ResolveReferences() and closes at return, before b
    // goes, since locals are destroyed in reverse order.
    SceneManager::ActivationBatch batch;
    b.Build(t->ObjectCount());
    b.ResolveReferences();
    return &scene;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(std::string_view aName, bool aAdditive)
{
    auto p = std::make_shared<PendingLoad>();
    p->op = std::make_shared<AsyncOperation>();
    p->additive = aAdditive;
    DataReport report;
    p->scene = CompileScene(aName, report);
    report.WriteToLog();
    // The error must not be empty, or Advance would go on to use the null scene and the empty
    // builder. It is only stored here, so the caller holds the operation before it fails.
    if (!p->scene)
        p->error = report.Ok() ? "the scene did not load" : report.FirstError();
    else
    {
        Scene& scene = SceneManager::CreateScene(p->scene->GetName(), "Scenes/" + std::string(aName));
        p->op->SetSceneHandle(scene.GetHandle());
        TemplateBuilder::Options o;
        o.scene = &scene;
        o.cloneSuffix = false;
        o.rootsInactive = true;
        p->builder.emplace(p->scene, o);
    }
    SceneLoaderGlobals().loads.push_back(p);
    EnsureHook();
    return p->op;
}

// The scene is unloaded during this call; only the operation's outcome waits for Tick, including
// the error for a scene that was not loaded.
std::shared_ptr<AsyncOperation> SceneLoader::UnloadSceneAsync(Scene& aScene)
{
    PendingUnload u{std::make_shared<AsyncOperation>(), {}};
    if (!aScene.IsLoaded())
        u.error = "the scene \"" + aScene.GetName() + "\" is not loaded";
    else
        SceneManager::UnloadScene(aScene);
    auto op = u.op;
    SceneLoaderGlobals().unloads.push_back(std::move(u));
    EnsureHook();
    return op;
}

void SceneLoader::SetObjectsPerFrame(int aCount)
{
    // At least one, because a budget of zero would leave unbuilt scenes without progress.
    SceneLoaderGlobals().objectsPerFrame = std::max(aCount, 1);
}
int SceneLoader::ObjectsPerFrame()
{
    return SceneLoaderGlobals().objectsPerFrame;
}
std::size_t SceneLoader::PendingCount()
{
    return SceneLoaderGlobals().loads.size() + SceneLoaderGlobals().unloads.size();
}

// The dropped operations neither complete nor fail here, so a caller must not wait on one.
void SceneLoader::CancelAll()
{
    SceneLoaderState& s = SceneLoaderGlobals();
    s.loads.clear();
    s.unloads.clear();
    if (s.hook) FrameLoop::RemoveStage(s.hook);
    s.hook = 0;
}
} // namespace Anvil
