/*
 * Looks up an entity's live components by run-time type and reports removals to the engine's
 * families through EventComponentRemoved.
 */
#include "core/engine/LoomEntity.h"

#include "core/engine/LoomEngine.h"
#include "platform/reflect/TypeRegistry.h"

namespace Loom
{
Anvil::Component* LoomEntity::Get(std::type_index aType) const
{
    const Anvil::TypeInfo* wanted = Anvil::TypeRegistry::Find(aType);
    // The first match in component order wins, even if a derived type comes before an exact one;
    // when the wanted type is not registered, only exact matches count.
    for (const auto& c : GetGameObject().Components())
    {
        if (!c->IsAlive()) continue;
        const Anvil::Component& component = *c;
        const std::type_index own(typeid(component));
        if (own == aType) return c.get();
        if (wanted)
            if (const Anvil::TypeInfo* info = Anvil::TypeRegistry::Find(own); info && info->IsA(*wanted))
                return c.get();
    }
    return nullptr;
}

Anvil::Component* LoomEntity::Remove(Anvil::Component* aComponent)
{
    if (!aComponent) return nullptr;
    // Destroyed before the event, because LoomFamily::ComponentRemoved recognises a derived
    // component by its slot no longer being alive.
    DestroyComponent(aComponent);
    EventComponentRemoved.Raise(this, std::type_index(typeid(*aComponent)));
    return aComponent;
}

void LoomEntity::DestroyComponent(Anvil::Component* aComponent)
{
    Anvil::Object::Destroy(aComponent);
}

void LoomEntity::OnDestroy()
{
    // Families must not keep nodes of a freed object.
    if (_isAddedToEngine) LoomEngine::RemoveEntity(this);
}
} // namespace Loom
