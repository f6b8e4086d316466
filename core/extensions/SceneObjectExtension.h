#pragma once
// SceneObjectExtension: hierarchy queries on a scene object: components up
// the parents or only below the object, tags and components of ancestors.
// ComponentExtension offers the same on a component's scene object.
#include "platform/scene/GameObject.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace Loom
{
class SceneObjectExtension
{
  public:
    // From the object itself up through its parents; levels not active in the
    // hierarchy are skipped unless aIncludeInactive.
    template <typename T>
    [[nodiscard]] static T* GetComponentInParentExtended(const Anvil::GameObject& aObject,
                                                         bool aIncludeInactive = false)
    {
        for (Anvil::Transform* t = &aObject.GetTransform(); t; t = t->GetParent())
        {
            const Anvil::GameObject& level = t->GetGameObject();
            if (!aIncludeInactive && !level.ActiveInHierarchy()) continue;
            if (T* c = level.GetComponent<T>()) return c;
        }
        return nullptr;
    }

    // The first T below the object (depth-first, child order), never the object's own.
    template <typename T>
    [[nodiscard]] static T* GetOnlyComponentInChildren(const Anvil::GameObject& aObject,
                                                       bool aIncludeInactive = false)
    {
        T* found = nullptr;
        aObject.Walk(aIncludeInactive,
                     [&](const Anvil::GameObject& aGo)
                     {
                         if (&aGo != &aObject) found = aGo.GetComponent<T>();
                         return found == nullptr;
                     });
        return found;
    }

    // Every T in the object and below, in the engine's order, without the object's own.
    template <typename T>
    [[nodiscard]] static std::vector<T*> GetOnlyComponentsInChildren(const Anvil::GameObject& aObject,
                                                                     bool aIncludeInactive = false)
    {
        std::vector<T*> all = aObject.GetComponentsInChildren<T>(aIncludeInactive);
        std::erase_if(all,
                      [&](T* c) { return &static_cast<Anvil::Component*>(c)->GetGameObject() == &aObject; });
        return all;
    }

    // An ancestor (not the object) carries the tag, exact text.
    [[nodiscard]] static bool IsChildOfTag(const Anvil::GameObject& aObject, std::string_view aTag);
    // The object itself or an ancestor carries the tag.
    [[nodiscard]] static bool HasOrIsChildOfTag(const Anvil::GameObject& aObject, std::string_view aTag);

    template <typename T> [[nodiscard]] static bool IsChildOfComponent(const Anvil::GameObject& aObject)
    {
        for (Anvil::Transform* t = aObject.GetTransform().GetParent(); t; t = t->GetParent())
            if (t->GetGameObject().GetComponent<T>()) return true;
        return false;
    }
    template <typename T> [[nodiscard]] static bool HasOrIsChildOfComponent(const Anvil::GameObject& aObject)
    {
        return aObject.GetComponent<T>() != nullptr || IsChildOfComponent<T>(aObject);
    }

    // Activates and at once deactivates the object, so its components wake once.
    static void AwakeAndDeactivate(Anvil::GameObject& aObject);
};
} // namespace Loom
