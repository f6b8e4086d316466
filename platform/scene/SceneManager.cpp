/*
 * Drives components from Awake and OnEnable through Start and the update steps to OnDisable and
 * OnDestroy, then frees them. Activate() enters a component in the tick and start lists,
 * RunStarts() marks it started, and ForEachTick() skips it until then. Destruction is queued and
 * carried out by Flush(), which runs the hooks, drops the list entries and only then releases
 * memory. The lists hold raw pointers, so Forget() has to come before a component is freed. All of
 * this state hangs on the current Context.
 */
#include "platform/scene/SceneManager.h"

#include "platform/base/Context.h"

#include "platform/base/Log.h"

#include <algorithm>
#include <unordered_set>

namespace Anvil
{
namespace
{
struct SceneManagerState
{
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    // Each component stores its slot here in _tickIndex; removed ones leave a null until
    // CompactTicks().
    std::vector<Component*> ticks;
    int tickDepth = 0;
    bool ticksDirty = false;
    std::vector<Component*> starts;
    std::vector<GameObject*> destroyObjects;
    std::vector<Component*> destroyComponents;
    // Scenes already marked unloaded, kept alive until Flush() has emptied them.
    std::vector<Scene*> unloading;
    int batchDepth = 0;
    std::vector<Ref<GameObject>> deferred;
    std::unordered_set<const GameObject*> deferredSet; // membership test for `deferred`

    // Scenes go first, while every other module's state still exists for their components.
    static void OnContextCreated(Context& aContext) { aContext.OnTeardown(0, &SceneManager::Shutdown); }
};
SceneManagerState& SceneManagerGlobals()
{
    return Context::Current().Get<SceneManagerState>();
}

} // namespace

// Closes the gaps left by removals and renumbers what remains: {A, null, C} becomes {A, C}, and
// C's _tickIndex goes from 2 to 1. It does nothing while a tick loop is running, since shifting
// entries under the loop would make it skip components.
void SceneManager::CompactTicks()
{
    SceneManagerState& s = SceneManagerGlobals();
    if (s.tickDepth > 0 || !s.ticksDirty) return;
    std::erase(s.ticks, nullptr);
    for (std::size_t i = 0; i < s.ticks.size(); ++i)
        s.ticks[i]->_tickIndex = static_cast<int>(i);
    s.ticksDirty = false;
}

void SceneManager::ForEachTick(void (*aFn)(Component&))
{
    SceneManagerState& s = SceneManagerGlobals();
    ++s.tickDepth;
    // The count is fixed up front, so components added by a hook wait for the next step. Access by
    // index also survives the vector reallocating when they are added.
    const std::size_t count = s.ticks.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Component* c = s.ticks[i];
        if (c && c->IsAlive() && c->HasStarted() && c->IsActiveAndEnabled()) aFn(*c);
    }
    --s.tickDepth;
    CompactTicks();
}

Scene& SceneManager::CreateScene(std::string aName, std::string aPath)
{
    SceneManagerState& s = SceneManagerGlobals();
    s.scenes.push_back(std::make_unique<Scene>(std::move(aName), std::move(aPath)));
    Scene& scene = *s.scenes.back();
    if (!s.active) s.active = &scene;
    return scene;
}

Scene* SceneManager::GetActiveScene()
{
    return SceneManagerGlobals().active;
}
void SceneManager::SetActiveScene(Scene& aScene)
{
    if (aScene.IsLoaded()) SceneManagerGlobals().active = &aScene;
}

Scene* SceneManager::GetSceneByName(std::string_view aName)
{
    for (auto& sc : SceneManagerGlobals().scenes)
        if (sc->IsLoaded() && (sc->GetName() == aName || sc->GetPath() == aName)) return sc.get();
    return nullptr;
}

// Unlike GetSceneByName(), this also finds a scene that is unloaded but not yet flushed.
Scene* SceneManager::GetSceneByHandle(int aHandle)
{
    for (auto& sc : SceneManagerGlobals().scenes)
        if (sc->GetHandle() == aHandle) return sc.get();
    return nullptr;
}

const std::vector<std::unique_ptr<Scene>>& SceneManager::Scenes()
{
    return SceneManagerGlobals().scenes;
}

int SceneManager::SceneCount()
{
    int n = 0;
    for (auto& sc : SceneManagerGlobals().scenes)
        n += sc->IsLoaded() ? 1 : 0;
    return n;
}

// The scene stays in the list until Flush(), so callers may loop over the scenes while unloading
// them. If it was the active one, the first scene still loaded takes over, or none if there is
// none.
void SceneManager::UnloadScene(Scene& aScene)
{
    if (!aScene.IsLoaded()) return;
    SceneManagerState& s = SceneManagerGlobals();
    for (GameObject* root : aScene.GetRootGameObjects())
        Object::Destroy(root);
    aScene._loaded = false;
    s.unloading.push_back(&aScene);
    if (s.active == &aScene)
    {
        s.active = nullptr;
        for (auto& sc : s.scenes)
            if (sc->IsLoaded())
            {
                s.active = sc.get();
                break;
            }
    }
}

void SceneManager::MoveGameObjectToScene(GameObject& aObject, Scene& aScene)
{
    if (aObject.GetTransform().GetParent())
    {
        Log::Warning("Scene ► only root objects move between scenes: " + aObject.GetName());
        return;
    }
    if (aObject.GetScene() == &aScene) return;
    // This must precede MoveToScene(), while GetScene() still names the old scene.
    aObject.GetScene()->RemoveRoot(aObject);
    aObject.MoveToScene(aScene);
    aScene.AddRoot(aObject);
}

void SceneManager::ForEachObject(bool aIncludeInactive, const std::function<bool(GameObject&)>& aFn)
{
    // The scene list is fetched again by index on each round because aFn may create a scene and
    // reallocate it.
    for (std::size_t i = 0; i < SceneManagerGlobals().scenes.size(); ++i)
    {
        Scene& sc = *SceneManagerGlobals().scenes[i];
        if (!sc.IsLoaded()) continue;
        for (GameObject* root : sc.GetRootGameObjects())
            if (!root->Walk(aIncludeInactive,
                            [&](const GameObject& aGo) { return aFn(const_cast<GameObject&>(aGo)); }))
                return;
    }
}

GameObject* SceneManager::Find(std::string_view aName)
{
    GameObject* found = nullptr;
    ForEachObject(false,
                  [&](GameObject& aGo)
                  {
                      if (aGo.GetName() == aName) found = &aGo;
                      return found == nullptr;
                  });
    return found;
}

GameObject* SceneManager::FindWithTag(std::string_view aTag)
{
    GameObject* found = nullptr;
    ForEachObject(false,
                  [&](GameObject& aGo)
                  {
                      if (aGo.CompareTag(aTag)) found = &aGo;
                      return found == nullptr;
                  });
    return found;
}

std::vector<GameObject*> SceneManager::FindGameObjectsWithTag(std::string_view aTag)
{
    std::vector<GameObject*> out;
    ForEachObject(false,
                  [&](GameObject& aGo)
                  {
                      if (aGo.CompareTag(aTag)) out.push_back(&aGo);
                      return true;
                  });
    return out;
}

void SceneManager::Activate(Component& aComponent)
{
    Component& c = aComponent;
    // Awake runs once, even for a disabled component. Its flag is set before the call, so a nested
    // activation cannot run it twice.
    if (!c.IsAlive()) return;
    if (!c._awoken)
    {
        c._awoken = true;
        c.Awake();
    }
    // Awake may have destroyed or disabled the component, so everything is checked again.
    if (c.IsAlive() && c._enabled && c._gameObject->ActiveInHierarchy() && !c._onEnableCalled)
    {
        c._onEnableCalled = true;
        // Registration comes before OnEnable, so if that hook disables the component, Deactivate()
        // finds a tick entry to remove.
        AddTick(c);
        if (!c._started) QueueStart(c);
        c.OnEnable();
    }
}

void SceneManager::Deactivate(Component& aComponent)
{
    Component& c = aComponent;
    // Keeps the hooks paired: OnDisable runs only after an OnEnable. An entry in the start queue
    // may remain, as RunStarts() checks the state itself.
    if (!c._onEnableCalled) return;
    c._onEnableCalled = false;
    RemoveTick(c);
    c.OnDisable();
}

void SceneManager::AddTick(Component& aComponent)
{
    if (aComponent._tickIndex >= 0 || !aComponent.Ticks()) return;
    aComponent._tickIndex = static_cast<int>(SceneManagerGlobals().ticks.size());
    SceneManagerGlobals().ticks.push_back(&aComponent);
}

void SceneManager::RemoveTick(Component& aComponent)
{
    if (aComponent._tickIndex < 0) return;
    // Nulling the slot instead of erasing it keeps the other components' indices and any running
    // tick loop valid.
    SceneManagerGlobals().ticks[static_cast<std::size_t>(aComponent._tickIndex)] = nullptr;
    aComponent._tickIndex = -1;
    SceneManagerGlobals().ticksDirty = true;
    CompactTicks();
}

void SceneManager::QueueStart(Component& aComponent)
{
    if (aComponent._inStartQueue) return;
    aComponent._inStartQueue = true;
    SceneManagerGlobals().starts.push_back(&aComponent);
}

void SceneManager::RunStarts()
{
    SceneManagerState& s = SceneManagerGlobals();
    // A component queued during some Start() lands in the emptied list and is started by the next
    // pass of the same call. After 16 passes the rest wait for the next call, so an endless chain
    // of starts cannot hang the frame.
    for (int pass = 0; pass < 16 && !s.starts.empty(); ++pass)
    {
        std::vector<Component*> batch;
        batch.swap(s.starts);
        for (Component* c : batch)
        {
            c->_inStartQueue = false;
            // A component that is inactive now is dropped from the queue. As _started stays false,
            // Activate() queues it again when it is next enabled.
            if (c->IsAlive() && !c->_started && c->IsActiveAndEnabled())
            {
                c->_started = true;
                c->Start();
            }
        }
    }
}

void SceneManager::RunFixedUpdate()
{
    ForEachTick([](Component& c) { c.FixedUpdate(); });
}

void SceneManager::RunUpdate()
{
    ForEachTick([](Component& c) { c.Update(); });
}

void SceneManager::RunLateUpdate()
{
    ForEachTick([](Component& c) { c.LateUpdate(); });
}

void SceneManager::QueueDestroy(GameObject& aObject)
{
    SceneManagerGlobals().destroyObjects.push_back(&aObject);
}

// References read empty from here on, but the memory stays until Flush(). The flag keeps a
// component from being queued twice.
void SceneManager::QueueDestroy(Component& aComponent)
{
    if (aComponent._destroyQueued) return;
    aComponent._destroyQueued = true;
    aComponent.EndLife();
    SceneManagerGlobals().destroyComponents.push_back(&aComponent);
}

// Removes the pointers to a component held by the tick list, start queue and routines. Compaction
// is left to the end of Flush(), so freeing many components costs one pass over the ticks.
void SceneManager::Forget(Component& aComponent)
{
    SceneManagerState& s = SceneManagerGlobals();
    if (aComponent._tickIndex >= 0)
    {
        s.ticks[static_cast<std::size_t>(aComponent._tickIndex)] = nullptr;
        aComponent._tickIndex = -1;
        s.ticksDirty = true;
    }
    if (aComponent._inStartQueue) std::erase(s.starts, &aComponent);
    Routines::StopAll(&aComponent);
    Routines::CancelInvokes(&aComponent);
}

// A component that never awoke gets neither hook, and one already disabled gets only OnDestroy.
void SceneManager::RunTeardownHooks(Component& aComponent)
{
    if (aComponent._onEnableCalled)
    {
        aComponent._onEnableCalled = false;
        aComponent.OnDisable();
    }
    if (aComponent._awoken) aComponent.OnDestroy();
}

void SceneManager::Flush()
{
    SceneManagerState& s = SceneManagerGlobals();
    // Hooks may destroy more; keep going until nothing is queued.
    for (int pass = 0; pass < 64 && (!s.destroyComponents.empty() || !s.destroyObjects.empty()); ++pass)
    {
        std::vector<Component*> comps;
        comps.swap(s.destroyComponents);
        for (Component* c : comps)
        {
            GameObject* go = c->_gameObject;
            if (go->_destroyQueued) continue; // goes with its object below
            // The hooks need a live component, so they run before Forget(), and the erase that
            // frees the memory comes last.
            RunTeardownHooks(*c);
            Forget(*c);
            auto& list = go->_components;
            auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
            if (it != list.end()) list.erase(it);
        }

        std::vector<GameObject*> objects;
        objects.swap(s.destroyObjects);
        for (GameObject* root : objects)
        {
            if (root->_destroyQueued) continue;
            std::vector<GameObject*> subtree;
            // Walk() skips dead objects, so collect through the transforms.
            std::vector<GameObject*> stack{root};
            while (!stack.empty())
            {
                GameObject* g = stack.back();
                stack.pop_back();
                subtree.push_back(g);
                const auto& ch = g->_transform->Children();
                // Pushing children in reverse makes the first one pop first, giving pre-order. For
                // a root with children A and B the result is root, A, A's descendants, B.
                for (auto it = ch.rbegin(); it != ch.rend(); ++it)
                    stack.push_back(&(*it)->GetGameObject());
            }
            for (GameObject* g : subtree)
                g->_destroyQueued = true;
            // Hooks run for the whole subtree before anything in it is freed, so they can still
            // reach each other's memory. The index loop copes with a hook adding a component.
            for (GameObject* g : subtree)
                for (std::size_t i = 0; i < g->_components.size(); ++i)
                    RunTeardownHooks(*g->_components[i]);
            for (GameObject* g : subtree)
                for (auto& c : g->_components)
                    Forget(*c);
            root->_transform->Detach();
            // Children first, so no freed parent is looked at.
            for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
            {
                GameObject* g = *it;
                // The children were freed in earlier rounds, so these pointers are stale and must
                // go before the destructor runs.
                g->_transform->_children.clear();
                g->_transform->_parent = nullptr;
                // Taking the object out of the scene first leaves the scene's lists consistent
                // while the destructor runs.
                auto owned = g->_scene->Release(*g);
                owned.reset();
            }
        }
    }
    // Components destroyed by the hooks of the objects above belong to freed objects already.
    s.destroyComponents.clear();
    CompactTicks();

    // Scenes are freed last because the objects above are released through their _scene pointer.
    if (!s.unloading.empty())
    {
        std::vector<Scene*> done;
        done.swap(s.unloading);
        for (Scene* sc : done)
            std::erase_if(s.scenes, [sc](const std::unique_ptr<Scene>& p) { return p.get() == sc; });
    }
}

// Unloading and flushing first lets the hooks run while their scenes still exist. The clears
// afterwards drop what the hooks may have added meanwhile, such as a newly created scene.
void SceneManager::Shutdown()
{
    SceneManagerState& s = SceneManagerGlobals();
    for (auto& sc : s.scenes)
        UnloadScene(*sc);
    Flush();
    s.scenes.clear();
    s.active = nullptr;
    s.ticks.clear();
    s.starts.clear();
    s.deferred.clear();
    s.deferredSet.clear();
    Routines::StopEverything();
}

SceneManager::ActivationBatch::ActivationBatch()
{
    ++SceneManagerGlobals().batchDepth;
}

SceneManager::ActivationBatch::~ActivationBatch()
{
    SceneManagerState& s = SceneManagerGlobals();
    // Only the outermost batch activates: with two nested, the inner one leaves the depth at 1 and
    // returns.
    if (--s.batchDepth > 0) return;
    std::vector<Ref<GameObject>> pending;
    // The list is swapped out before hooks run, so a batch opened inside a hook fills a fresh one.
    pending.swap(s.deferred);
    s.deferredSet.clear();
    for (auto& ref : pending)
    {
        GameObject* go = ref.Get();
        // Objects destroyed or deactivated since they were deferred are skipped.
        if (!go || !go->ActiveInHierarchy()) continue;
        for (std::size_t i = 0; i < go->_components.size(); ++i)
        {
            // Checked before each component, since the previous one's hooks may have destroyed or
            // deactivated the object.
            if (!go->IsAlive() || !go->ActiveInHierarchy()) break;
            Activate(*go->_components[i]);
        }
    }
}

bool SceneManager::ActivationDeferred()
{
    return SceneManagerGlobals().batchDepth > 0;
}

void SceneManager::DeferActivation(GameObject& aObject)
{
    SceneManagerState& s = SceneManagerGlobals();
    // A repeated request is ignored, so objects activate once, in the order they were first
    // deferred.
    if (!s.deferredSet.insert(&aObject).second) return;
    s.deferred.push_back(Ref<GameObject>(&aObject));
}
} // namespace Anvil
