#pragma once
// ComponentExtension: the hierarchy queries of SceneObjectExtension on a
// component's scene object, and CopyTo, which copies a component with every
// registered field onto another object through the reflection registry.
#include "core/extensions/SceneObjectExtension.h"

#include <typeindex>

namespace Loom
{
class ComponentExtension
{
  public:
    enum class CopyMode
    {
        Add = 0,          // always a new component
        AddIfMissing = 1, // reuse a T already on the target
    };

    template <typename T>
    [[nodiscard]] static T* GetComponentInParentExtended(const Anvil::Component& aComponent,
                                                         bool aIncludeInactive = false)
    {
        return SceneObjectExtension::GetComponentInParentExtended<T>(aComponent.GetGameObject(),
                                                                     aIncludeInactive);
    }
    template <typename T>
    [[nodiscard]] static T* GetOnlyComponentInChildren(const Anvil::Component& aComponent,
                                                       bool aIncludeInactive = false)
    {
        return SceneObjectExtension::GetOnlyComponentInChildren<T>(aComponent.GetGameObject(),
                                                                   aIncludeInactive);
    }
    template <typename T>
    [[nodiscard]] static std::vector<T*> GetOnlyComponentsInChildren(const Anvil::Component& aComponent,
                                                                     bool aIncludeInactive = false)
    {
        return SceneObjectExtension::GetOnlyComponentsInChildren<T>(aComponent.GetGameObject(),
                                                                    aIncludeInactive);
    }
    [[nodiscard]] static bool IsChildOfTag(const Anvil::Component& aComponent, std::string_view aTag)
    {
        return SceneObjectExtension::IsChildOfTag(aComponent.GetGameObject(), aTag);
    }
    [[nodiscard]] static bool HasOrIsChildOfTag(const Anvil::Component& aComponent, std::string_view aTag)
    {
        return SceneObjectExtension::HasOrIsChildOfTag(aComponent.GetGameObject(), aTag);
    }
    template <typename T> [[nodiscard]] static bool IsChildOfComponent(const Anvil::Component& aComponent)
    {
        return SceneObjectExtension::IsChildOfComponent<T>(aComponent.GetGameObject());
    }
    template <typename T>
    [[nodiscard]] static bool HasOrIsChildOfComponent(const Anvil::Component& aComponent)
    {
        return SceneObjectExtension::HasOrIsChildOfComponent<T>(aComponent.GetGameObject());
    }
    static void AwakeAndDeactivate(Anvil::Component& aComponent)
    {
        SceneObjectExtension::AwakeAndDeactivate(aComponent.GetGameObject());
    }

    // Adds (or with AddIfMissing reuses) a component on aTo and copies every registered
    // field of aOriginal's own type onto it; destroys aOriginal when asked. The type must be
    // registered as a component; otherwise the copy is reported and none is returned.
    template <typename T>
    static T* CopyTo(T& aOriginal, Anvil::GameObject& aTo, CopyMode aCopyMode = CopyMode::AddIfMissing,
                     bool aRemoveOriginalComponent = false)
    {
        Anvil::Component* existing = aCopyMode == CopyMode::AddIfMissing ? aTo.GetComponent<T>() : nullptr;
        Anvil::Component* copy =
            CopyComponent(aOriginal, existing, typeid(T), aTo, aRemoveOriginalComponent, &UpcastTo<T>);
        return copy ? dynamic_cast<T*>(copy) : nullptr;
    }

  private:
    template <typename T> static void* UpcastTo(Anvil::Component* aComponent)
    {
        return static_cast<void*>(dynamic_cast<T*>(aComponent));
    }
    static Anvil::Component* CopyComponent(Anvil::Component& aOriginal, Anvil::Component* aExisting,
                                           std::type_index aRequested, Anvil::GameObject& aTo,
                                           bool aRemoveOriginal, void* (*aAsRequested)(Anvil::Component*));
};
} // namespace Loom
