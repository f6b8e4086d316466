#include "platform/data/SceneLoader.h"

#include "platform/base/Context.h"

#include "platform/base/Log.h"
#include "platform/data/JsonReader.h"
#include "platform/data/Resources.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateBuilder.h"
#include "platform/data/TemplateLoader.h"
#include "platform/scene/FrameLoop.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

namespace Anvil
{
namespace
{
struct Pending
{
    std::shared_ptr<AsyncOperation> op;
    std::shared_ptr<const Template> scene; // null for unloads and early failures
    std::optional<TemplateBuilder> builder;
    bool additive = true;
    bool referencesSet = false;
    bool unload = false;
    std::string error; // an early failure, told on the next frame
};

struct SceneLoaderState
{
    std::vector<std::shared_ptr<Pending>> pending;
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
bool Advance(Pending& aP, int& aBudget)
{
    AsyncOperation& op = *aP.op;
    if (op.IsDone()) return false;
    if (!aP.error.empty())
    {
        op.Fail(aP.error);
        return false;
    }
    if (aP.unload)
    {
        op.Complete();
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
        const bool all = b.Build(static_cast<std::size_t>(std::max(aBudget, 0)));
        aBudget -= static_cast<int>(b.Created() - before);
        if (b.Failed())
        {
            op.Fail("the scene's objects were destroyed while it was loading");
            return false;
        }
        if (!all)
        {
            op.SetProgress(0.9f * static_cast<float>(b.Created()) / static_cast<float>(b.Total()));
            return true;
        }
    }
    if (!aP.referencesSet)
    {
        b.ResolveReferences();
        aP.referencesSet = true;
    }
    op.SetProgress(0.9f);
    if (!op.AllowSceneActivation()) return true;
    if (!aP.additive) UnloadOthers(*scene);
    b.ActivateRoots();
    op.Complete();
    return false;
}

void Tick(float)
{
    SceneLoaderState& s = SceneLoaderGlobals();
    int budget = s.objectsPerFrame;
    // Completion handlers may start or cancel loads: walk a copy.
    auto list = s.pending;
    for (auto& p : list)
        if (!Advance(*p, budget)) std::erase(s.pending, p);
    if (s.pending.empty() && s.hook)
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
    std::string why;
    const std::string display = SceneDisplayName(aName);
    if (!Resources::IsValidPath(aName, &why))
    {
        aReport.Error(DataError{{}, 0, 0, {}, "refused scene name \"" + std::string(aName) + "\": " + why});
        return nullptr;
    }
    if (!Exists(aName))
    {
        aReport.Error(DataError{display, 0, 0, {}, "scene \"" + std::string(aName) + "\" not found"});
        return nullptr;
    }
    JsonDocument doc;
    DataError error;
    if (!JsonReader::ParseFile(Resources::SceneFile(aName), doc, error, display))
    {
        aReport.Error(std::move(error));
        return nullptr;
    }
    const JsonValue& json = doc.Root();
    return TemplateLoader::CompileScene(json, display, std::string(aName), aReport);
}

bool SceneLoader::Exists(std::string_view aName)
{
    std::error_code ec;
    return Resources::IsValidPath(aName) && std::filesystem::is_regular_file(Resources::SceneFile(aName), ec);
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
    SceneManager::ActivationBatch batch;
    b.Build(t->ObjectCount());
    b.ResolveReferences();
    return &scene;
}

std::shared_ptr<AsyncOperation> SceneLoader::LoadSceneAsync(std::string_view aName, bool aAdditive)
{
    auto p = std::make_shared<Pending>();
    p->op = std::make_shared<AsyncOperation>();
    p->additive = aAdditive;
    DataReport report;
    p->scene = CompileScene(aName, report);
    report.WriteToLog();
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
    SceneLoaderGlobals().pending.push_back(p);
    EnsureHook();
    return p->op;
}

std::shared_ptr<AsyncOperation> SceneLoader::UnloadSceneAsync(Scene& aScene)
{
    auto p = std::make_shared<Pending>();
    p->op = std::make_shared<AsyncOperation>();
    p->unload = true;
    if (!aScene.IsLoaded())
        p->error = "the scene \"" + aScene.GetName() + "\" is not loaded";
    else
        SceneManager::UnloadScene(aScene);
    SceneLoaderGlobals().pending.push_back(p);
    EnsureHook();
    return p->op;
}

void SceneLoader::SetObjectsPerFrame(int aCount)
{
    SceneLoaderGlobals().objectsPerFrame = std::max(aCount, 1);
}
int SceneLoader::ObjectsPerFrame()
{
    return SceneLoaderGlobals().objectsPerFrame;
}
std::size_t SceneLoader::PendingCount()
{
    return SceneLoaderGlobals().pending.size();
}

void SceneLoader::CancelAll()
{
    SceneLoaderState& s = SceneLoaderGlobals();
    s.pending.clear();
    if (s.hook) FrameLoop::RemoveStage(s.hook);
    s.hook = 0;
}
} // namespace Anvil
