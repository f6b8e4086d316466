#pragma once
// LoomEngine: the one static engine. It owns the root scenario "Systems",
// which the bootstrap drives once per frame (Execute) and once per physics
// step (ExecuteFixed), and it keeps the live entities and the families
// (node lists) that systems query with GetNodes<TNode>().
//
// The root scenario may be replaced (SetScenario), but not from inside one
// of its phases: the old one is destroyed at once.
// Main thread only.
#include "core/engine/LoomEntity.h"
#include "core/engine/LoomFamily.h"
#include "core/engine/LoomScenario.h"

#include <memory>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace Loom
{
class LoomEngine
{
  public:
    [[nodiscard]] static LoomBaseScenario& Scenario();
    static void SetScenario(std::unique_ptr<LoomBaseScenario> aScenario);

    template <typename T> static T* Add(int aPriority = 0) { return Scenario().Add<T>(aPriority); }
    static ISystem* Add(ISystem* aSystem, int aPriority = 0) { return Scenario().Add(aSystem, aPriority); }
    template <typename T> static T* Remove() { return Scenario().Remove<T>(); }
    static ISystem* Remove(ISystem* aSystem) { return Scenario().Remove(aSystem); }
    template <typename T> [[nodiscard]] static T* Get() { return Scenario().Get<T>(); }

    static void Initialize() { Scenario().Initialize(); }
    static void Deinitialize() { Scenario().Deinitialize(); }
    static void Execute() { Scenario().Execute(); }
    static void ExecuteFixed() { Scenario().ExecuteFixed(); }
    static void Cleanup() { Scenario().Cleanup(); }
    static void Disable() { Scenario().Disable(); }
    static void Enable() { Scenario().Enable(); }
    static void Reset() { Scenario().Reset(); }

    // An entity is added once; adding it again is ignored with a warning.
    static void AddEntity(LoomEntity* aEntity);
    // Adds the transform's entity when its object is active itself and has one; then,
    // only then and with aIncludeChildren, the same for each child.
    static void AddEntity(Anvil::Transform& aTransform, bool aIncludeChildren);
    static void AddEntity(Anvil::GameObject& aObject, bool aIncludeChildren);
    static void RemoveEntity(LoomEntity* aEntity);
    // Every entity below the object (not the object itself), skipping inactive subtrees.
    static void AddEntitiesFromHierarchy(std::string_view aTransformName);
    static void AddEntitiesFromHierarchy(Anvil::Transform& aParent);
    static void RemoveEntitiesFromHierarchy(std::string_view aTransformName);
    static void RemoveEntitiesFromHierarchy(Anvil::Transform& aParent);
    [[nodiscard]] static const std::vector<LoomEntity*>& Entities();

    // The node list of TNode's family, created (and filled from the live entities) on first use.
    template <typename TNode> static LoomNodeList<TNode>& GetNodes()
    {
        if (IFamily* existing = FindFamily(typeid(TNode)))
            return static_cast<LoomFamily<TNode>*>(existing)->Nodes();
        auto family = std::make_unique<LoomFamily<TNode>>();
        LoomFamily<TNode>* raw = family.get();
        StoreFamily(typeid(TNode), std::move(family));
        for (std::size_t i = 0; i < Entities().size(); ++i)
            raw->EntityAdded(Entities()[i]);
        return raw->Nodes();
    }
    // Forgets TNode's family: its list is emptied and no longer updated (it stays valid to hold).
    template <typename TNode> static void ReleaseNodes(LoomNodeList<TNode>& aNodes)
    {
        (void)aNodes;
        ReleaseFamily(typeid(TNode));
    }

  private:
    static IFamily* FindFamily(std::type_index aNodeType);
    static void StoreFamily(std::type_index aNodeType, std::unique_ptr<IFamily> aFamily);
    static void ReleaseFamily(std::type_index aNodeType);
    static void WalkHierarchy(Anvil::Transform& aParent, bool aAdd);
};
} // namespace Loom
