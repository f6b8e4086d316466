#pragma once
// GameObject: a named node of a scene, holding a Transform and components.
//
// Created in a scene (the active one by default) and owned by it; children
// are other GameObjects parented through their transforms. Activation:
// ActiveSelf() is the object's own flag, ActiveInHierarchy() also needs every
// ancestor active. Components are owned here and destroyed with the object.
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Anvil
{
class Scene;

class GameObject final : public Object
{
  public:
    ~GameObject() override;

    // A new active object at the root of aScene (the active scene when null).
    static GameObject& Create(std::string aName, Scene* aScene = nullptr);
    // A new object under aParent (in aParent's scene).
    static GameObject& Create(std::string aName, Transform& aParent);

    [[nodiscard]] Transform& GetTransform() const { return *_transform; }
    [[nodiscard]] Scene* GetScene() const { return _scene; }

    template <typename T, typename... Args> T& AddComponent(Args&&... aArgs)
    {
        auto c = std::make_unique<T>(std::forward<Args>(aArgs)...);
        T& ref = *c;
        Attach(std::move(c));
        return ref;
    }
    // Adds an already constructed component (used by the data loader).
    Component& AddComponent(std::unique_ptr<Component> aComponent);

    template <typename T> [[nodiscard]] T* GetComponent() const
    {
        for (auto& c : _components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <typename T> [[nodiscard]] std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (auto& c : _components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <typename T> [[nodiscard]] bool TryGetComponent(T*& aOut) const
    {
        aOut = GetComponent<T>();
        return aOut != nullptr;
    }
    // This object first, then descendants depth-first in child order.
    template <typename T> [[nodiscard]] T* GetComponentInChildren(bool aIncludeInactive = false) const
    {
        T* found = nullptr;
        Walk(aIncludeInactive,
             [&](const GameObject& aGo)
             {
                 found = aGo.GetComponent<T>();
                 return found == nullptr;
             });
        return found;
    }
    template <typename T>
    [[nodiscard]] std::vector<T*> GetComponentsInChildren(bool aIncludeInactive = false) const
    {
        std::vector<T*> out;
        Walk(aIncludeInactive,
             [&](const GameObject& aGo)
             {
                 for (T* t : aGo.GetComponents<T>())
                     out.push_back(t);
                 return true;
             });
        return out;
    }
    template <typename T> [[nodiscard]] T* GetComponentInParent() const
    {
        for (Transform* t = _transform; t; t = t->GetParent())
            if (T* c = t->GetGameObject().GetComponent<T>()) return c;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

    [[nodiscard]] bool ActiveSelf() const { return _activeSelf; }
    [[nodiscard]] bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool aActive);

    [[nodiscard]] const std::string& GetTag() const { return _tag; }
    void SetTag(std::string aTag) { _tag = std::move(aTag); }
    [[nodiscard]] bool CompareTag(std::string_view aTag) const { return _tag == aTag; }
    [[nodiscard]] int GetLayer() const { return _layer; }
    void SetLayer(int aLayer);
    void SetLayerRecursively(int aLayer);

    // Pre-order walk of this object and its descendants; aFn returns false to stop.
    // Inactive subtrees are skipped unless aIncludeInactive.
    template <typename Fn> bool Walk(bool aIncludeInactive, Fn&& aFn) const
    {
        if (!IsAlive() || (!aIncludeInactive && !_activeInHierarchy)) return true;
        if (!aFn(*this)) return false;
        for (Transform* child : _transform->Children())
            if (!child->GetGameObject().Walk(aIncludeInactive, aFn)) return false;
        return true;
    }

  private:
    friend class Scene;
    friend class SceneManager;
    friend class Transform;
    friend class Component;
    GameObject(std::string aName, Scene& aScene);
    void Attach(std::unique_ptr<Component> aComponent);
    void DestroyRequested() override;
    void MarkDestroyed();
    // Recomputes activeInHierarchy of this subtree and runs the lifecycle hooks.
    void RefreshActive(bool aParentActive);
    void MoveToScene(Scene& aScene);

    Scene* _scene;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _destroyQueued = false;
    std::size_t _sceneIndex = 0;
};
} // namespace Anvil
