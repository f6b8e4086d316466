/*
 * Turns entity and component events into nodes that systems can walk. _entities records which
 * entities already have a node, _pool supplies and owns the nodes, and _nodes publishes them.
 * Additions go through TryAdd and removals through RemoveEntity, which update the map at once,
 * while a locked list applies its part only on the last unlock.
 */
#pragma once
// LoomFamily<TNode>: keeps the node list of every entity that carries all of
// TNode's component types, incrementally from the engine's entity and
// component events. Built once per node type by LoomEngine::GetNodes.
#include "core/engine/IFamily.h"
#include "core/engine/LoomEntity.h"
#include "core/engine/LoomNode.h"
#include "core/engine/LoomNodeList.h"
#include "core/engine/LoomNodePool.h"

#include <memory>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace Loom
{
template <typename TNode> class LoomFamily : public IFamily
{
  public:
    using Components = typename TNode::ComponentTypes;
    static constexpr std::size_t ComponentCount = std::tuple_size_v<Components>;

    explicit LoomFamily(std::unique_ptr<LoomNodePool<TNode>> aPool = nullptr)
        : _pool(aPool ? std::move(aPool) : std::make_unique<LoomNodePool<TNode>>())
    {
    }

    [[nodiscard]] LoomNodeList<TNode>& Nodes() { return _nodes; }
    [[nodiscard]] bool HasNode(LoomEntity* aEntity) const { return _entities.contains(aEntity); }

    // The type is ignored because TryAdd checks the full set of components anyway.
    void ComponentAdded(LoomEntity* aEntity, std::type_index /*aComponentType*/) override
    {
        if (!_entities.contains(aEntity)) TryAdd(aEntity);
    }
    void ComponentRemoved(LoomEntity* aEntity, std::type_index aComponentType) override
    {
        // For a node of A and B, removing B matches by type, removing a class derived from A is
        // caught by the dead slot, and removing an unrelated C leaves the node in place.
        const auto it = _entities.find(aEntity);
        if (it == _entities.end()) return;
        // A removed component of a derived kind does not match by type; its slot reads dead instead.
        if (IsFamilyType(aComponentType) ||
            !SlotsAlive(*it->second, std::make_index_sequence<ComponentCount>{}))
            RemoveEntity(aEntity);
    }
    void EntityAdded(LoomEntity* aEntity) override
    {
        if (!_entities.contains(aEntity)) TryAdd(aEntity);
    }
    void EntityRemoved(LoomEntity* aEntity) override
    {
        if (_entities.contains(aEntity)) RemoveEntity(aEntity);
    }
    void Release() override
    {
        // The nodes are not returned to _pool, which still owns them, so node pointers held
        // elsewhere keep pointing at existing objects while the family lives.
        _nodes.Clear();
        _entities.clear();
    }

  private:
    void TryAdd(LoomEntity* aEntity)
    {
        if (!HasAll(aEntity, std::make_index_sequence<ComponentCount>{})) return;
        TNode* node = _pool->Get();
        node->Entity = aEntity;
        // Filled and mapped before the list gets it: Add may raise EventNodeAdded at once, and a
        // listener that adds a component then finds the entity already known instead of creating a
        // second node.
        Fill(*node, aEntity, std::make_index_sequence<ComponentCount>{});
        _entities.emplace(aEntity, node);
        _nodes.Add(node);
    }
    void RemoveEntity(LoomEntity* aEntity)
    {
        // Callers must have checked that the entity has a node; the lookup result is not tested
        // here.
        const auto it = _entities.find(aEntity);
        TNode* node = it->second;
        _pool->Dispose(node);
        _entities.erase(it);
        _nodes.Remove(node);
    }

    template <std::size_t... I> static bool HasAll(LoomEntity* aEntity, std::index_sequence<I...>)
    {
        // With no component types the fold is true, so a family of LoomNode<> accepts every entity
        // offered to it.
        return ((aEntity->Get<std::tuple_element_t<I, Components>>() != nullptr) && ...);
    }
    template <std::size_t... I> static void Fill(TNode& aNode, LoomEntity* aEntity, std::index_sequence<I...>)
    {
        ((LoomNodeComponent<I>(aNode) = aEntity->Get<std::tuple_element_t<I, Components>>()), ...);
    }
    template <std::size_t... I> static bool SlotsAlive(TNode& aNode, std::index_sequence<I...>)
    {
        // The cast makes the name lookup start in Anvil::Object, so a member called IsAlive in the
        // component type cannot hide it.
        return ((LoomNodeComponent<I>(aNode) &&
                 static_cast<const Anvil::Object*>(LoomNodeComponent<I>(aNode))->IsAlive()) &&
                ...);
    }
    static bool IsFamilyType(std::type_index aType)
    {
        return IsType(aType, std::make_index_sequence<ComponentCount>{});
    }
    template <std::size_t... I> static bool IsType(std::type_index aType, std::index_sequence<I...>)
    {
        return ((aType == std::type_index(typeid(std::tuple_element_t<I, Components>))) || ...);
    }

    LoomNodeList<TNode> _nodes;
    std::unordered_map<LoomEntity*, TNode*> _entities;
    std::unique_ptr<LoomNodePool<TNode>> _pool;
};
} // namespace Loom
