#pragma once
#include <typeindex>

namespace Loom
{
class LoomEntity;

// What the engine tells every family about entities and their components.
class IFamily
{
  public:
    virtual ~IFamily() = default;
    virtual void ComponentAdded(LoomEntity* aEntity, std::type_index aComponentType) = 0;
    virtual void ComponentRemoved(LoomEntity* aEntity, std::type_index aComponentType) = 0;
    virtual void EntityAdded(LoomEntity* aEntity) = 0;
    virtual void EntityRemoved(LoomEntity* aEntity) = 0;
    // Drops every node without events; the family is no longer updated.
    virtual void Release() = 0;
};
} // namespace Loom
