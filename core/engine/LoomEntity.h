#pragma once
// LoomEntity: the component that makes a scene object an entity of the
// engine. Families see the entity's components; adding and removing
// components through the entity (Add<T>, Remove) keeps them up to date.
// An entity destroyed while added to the engine leaves the engine with it.
#include "platform/base/Event.h"
#include "platform/scene/GameObject.h"

#include <typeindex>

namespace Loom
{
class LoomEntity : public Anvil::Component
{
  public:
    using ComponentChangeDelegate = Anvil::Event<LoomEntity*, std::type_index>;
    using EntityDelegate = Anvil::Event<LoomEntity*>;

    ComponentChangeDelegate EventComponentAdded;
    ComponentChangeDelegate EventComponentRemoved;
    EntityDelegate EventEntityAddedToEngine;
    EntityDelegate EventEntityRemovedFromEngine;

    [[nodiscard]] bool IsAddedToEngine() const { return _isAddedToEngine; }

    [[nodiscard]] Anvil::Vector3 GetPosition() const { return GetTransform().GetPosition(); }
    void SetPosition(const Anvil::Vector3& aPosition) { GetTransform().SetPosition(aPosition); }
    [[nodiscard]] Anvil::Quaternion GetRotation() const { return GetTransform().GetRotation(); }
    void SetRotation(const Anvil::Quaternion& aRotation) { GetTransform().SetRotation(aRotation); }

    // A live component of exactly that type, or of a registered type derived from it.
    [[nodiscard]] bool Has(std::type_index aType) const { return Get(aType) != nullptr; }
    [[nodiscard]] Anvil::Component* Get(std::type_index aType) const;
    template <typename T> [[nodiscard]] bool Has() const { return Get<T>() != nullptr; }
    template <typename T> [[nodiscard]] T* Get() const { return GetGameObject().GetComponent<T>(); }

    template <typename T, typename... Args> T* Add(Args&&... aArgs)
    {
        T& component = GetGameObject().AddComponent<T>(std::forward<Args>(aArgs)...);
        EventComponentAdded.Raise(this, std::type_index(typeid(T)));
        return &component;
    }
    // Destroys the component, then tells the families (with its own run-time type).
    Anvil::Component* Remove(Anvil::Component* aComponent);
    template <typename T> T* Remove()
    {
        T* component = Get<T>();
        if (component) Remove(static_cast<Anvil::Component*>(component));
        return component;
    }
    virtual void DestroyComponent(Anvil::Component* aComponent);

    void OnDestroy() override;

  private:
    friend class LoomEngine;
    bool _isAddedToEngine = false;
    Anvil::EventToken _addedToken = 0;
    Anvil::EventToken _removedToken = 0;
};
} // namespace Loom
