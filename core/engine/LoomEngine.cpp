/*
 * Keeps the engine's shared state in the current Anvil::Context and passes entity changes on to
 * the node families. Adding an entity offers it to the families, subscribes to its component
 * events and then lists it; removal undoes these steps in the same order. Families arrive through
 * StoreFamily when GetNodes first asks for a node type, and ReleaseFamily retires them. The
 * hierarchy methods only choose which entities reach the single-entity AddEntity and RemoveEntity.
 */
#include "core/engine/LoomEngine.h"

#include "platform/base/Context.h"

#include "core/log/L.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

namespace Loom
{
namespace
{
struct EngineState
{
    std::unique_ptr<LoomBaseScenario> scenario = std::make_unique<LoomScenario>("Systems");
    std::vector<LoomEntity*> entities;
    std::vector<std::pair<std::type_index, std::unique_ptr<IFamily>>> families;
    // Released families stay alive (empty) so the node lists handed out remain valid.
    std::vector<std::unique_ptr<IFamily>> released;

    // Systems leave before the scenes go, so controllers can still remove their views.
    static void OnContextCreated(Anvil::Context& aContext)
    {
        // Null makes SetScenario install a fresh scenario, so Scenario() can still be dereferenced
        // afterwards.
        aContext.OnTeardown(-1, [] { LoomEngine::SetScenario(nullptr); });
    }
};
EngineState& LoomEngineGlobals()
{
    return Anvil::Context::Current().Get<EngineState>();
}

// By index with the size read afresh: a family created by a listener joins the walk safely.
template <typename Fn> void ForEachFamily(Fn&& aFn)
{
    auto& families = LoomEngineGlobals().families;
    for (std::size_t i = 0; i < families.size(); ++i)
        aFn(*families[i].second);
}
} // namespace

LoomBaseScenario& LoomEngine::Scenario()
{
    return *LoomEngineGlobals().scenario;
}

void LoomEngine::SetScenario(std::unique_ptr<LoomBaseScenario> aScenario)
{
    if (!aScenario) aScenario = std::make_unique<LoomScenario>("Systems");
    // The new scenario is in place before the old one is destroyed, so a destructor that calls
    // back into LoomEngine reaches the new one and not a null pointer.
    auto old = std::move(LoomEngineGlobals().scenario);
    LoomEngineGlobals().scenario = std::move(aScenario);
    old.reset();
}

const std::vector<LoomEntity*>& LoomEngine::Entities()
{
    return LoomEngineGlobals().entities;
}

void LoomEngine::AddEntity(LoomEntity* aEntity)
{
    if (!aEntity) return;
    // A second pass would overwrite both tokens, and the first subscriptions could then no longer
    // be removed.
    if (aEntity->_isAddedToEngine)
    {
        L::Warning("Entity `" + aEntity->GetGameObject().GetName() + "` is already added.", "LoomEngine");
        return;
    }
    // The entity is listed only after this walk. A family created by a listener meanwhile fills
    // itself from Entities() without it, then receives it when the walk reaches the new last
    // index.
    ForEachFamily([&](IFamily& f) { f.EntityAdded(aEntity); });
    aEntity->_addedToken = aEntity->EventComponentAdded.Subscribe(
        [](LoomEntity* aE, std::type_index aType)
        { ForEachFamily([&](IFamily& f) { f.ComponentAdded(aE, aType); }); });
    aEntity->_removedToken = aEntity->EventComponentRemoved.Subscribe(
        [](LoomEntity* aE, std::type_index aType)
        { ForEachFamily([&](IFamily& f) { f.ComponentRemoved(aE, aType); }); });
    LoomEngineGlobals().entities.push_back(aEntity);
    aEntity->_isAddedToEngine = true;
    // Raised last, so listeners already find the entity in Entities() and IsAddedToEngine() true.
    aEntity->EventEntityAddedToEngine.Raise(aEntity);
}

void LoomEngine::RemoveEntity(LoomEntity* aEntity)
{
    if (!aEntity || !aEntity->_isAddedToEngine) return;
    // The entity is still listed here, so a family created during the walk may pick it up, and
    // drops it again when its index comes.
    ForEachFamily([&](IFamily& f) { f.EntityRemoved(aEntity); });
    aEntity->EventComponentAdded.Unsubscribe(aEntity->_addedToken);
    aEntity->EventComponentRemoved.Unsubscribe(aEntity->_removedToken);
    auto& entities = LoomEngineGlobals().entities;
    if (const auto it = std::find(entities.begin(), entities.end(), aEntity); it != entities.end())
        entities.erase(it);
    aEntity->_isAddedToEngine = false;
    aEntity->EventEntityRemovedFromEngine.Raise(aEntity);
}

void LoomEngine::AddEntity(Anvil::Transform& aTransform, bool aIncludeChildren)
{
    Anvil::GameObject& object = aTransform.GetGameObject();
    if (!object.ActiveSelf()) return;
    auto* entity = object.GetComponent<LoomEntity>();
    if (!entity) return;
    AddEntity(entity);
    if (!aIncludeChildren) return;
    // A copy of the list, since listeners run by AddEntity may change the transform's children.
    const std::vector<Anvil::Transform*> children = aTransform.Children();
    for (Anvil::Transform* child : children)
        AddEntity(*child, true);
}

void LoomEngine::AddEntity(Anvil::GameObject& aObject, bool aIncludeChildren)
{
    AddEntity(aObject.GetTransform(), aIncludeChildren);
}

void LoomEngine::WalkHierarchy(Anvil::Transform& aParent, bool aAdd)
{
    const std::vector<Anvil::Transform*> children = aParent.Children();
    for (Anvil::Transform* child : children)
    {
        Anvil::GameObject& object = child->GetGameObject();
        if (!object.ActiveSelf()) continue;
        // An object without an entity does not end the descent here. If active child A has no
        // entity but its active child B has one, this walk reaches B, while AddEntity on A's
        // transform stops at A.
        if (auto* entity = object.GetComponent<LoomEntity>())
        {
            if (aAdd)
                AddEntity(entity);
            else
                RemoveEntity(entity);
        }
        WalkHierarchy(*child, aAdd);
    }
}

void LoomEngine::AddEntitiesFromHierarchy(Anvil::Transform& aParent)
{
    WalkHierarchy(aParent, true);
}
void LoomEngine::RemoveEntitiesFromHierarchy(Anvil::Transform& aParent)
{
    WalkHierarchy(aParent, false);
}

void LoomEngine::AddEntitiesFromHierarchy(std::string_view aTransformName)
{
    Anvil::GameObject* object = Anvil::SceneManager::Find(aTransformName);
    // The condition passed is the failure itself; a true result leaves before the null object is
    // used.
    if (L::Assert(object == nullptr, "Can't find `" + std::string(aTransformName) + "` object on scene."))
        return;
    AddEntitiesFromHierarchy(object->GetTransform());
}

void LoomEngine::RemoveEntitiesFromHierarchy(std::string_view aTransformName)
{
    Anvil::GameObject* object = Anvil::SceneManager::Find(aTransformName);
    if (L::Assert(object == nullptr, "Can't find `" + std::string(aTransformName) + "` object on scene."))
        return;
    RemoveEntitiesFromHierarchy(object->GetTransform());
}

IFamily* LoomEngine::FindFamily(std::type_index aNodeType)
{
    for (auto& [type, family] : LoomEngineGlobals().families)
        if (type == aNodeType) return family.get();
    return nullptr;
}

void LoomEngine::StoreFamily(std::type_index aNodeType, std::unique_ptr<IFamily> aFamily)
{
    LoomEngineGlobals().families.emplace_back(aNodeType, std::move(aFamily));
}

void LoomEngine::ReleaseFamily(std::type_index aNodeType)
{
    auto& families = LoomEngineGlobals().families;
    for (auto it = families.begin(); it != families.end(); ++it)
        if (it->first == aNodeType)
        {
            // Emptied before it is parked. A later GetNodes for this type finds no entry and
            // builds a new family with another list, so holders of the old reference see none of
            // its nodes.
            it->second->Release();
            LoomEngineGlobals().released.push_back(std::move(it->second));
            families.erase(it);
            return;
        }
}
} // namespace Loom
