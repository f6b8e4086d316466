#pragma once
// Reflection of Ref<T> fields: designer data refers to objects and components
// by path ({"ref": "Container/Knob", "component": "UISprite"}).
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

namespace Anvil
{
template <typename T> struct FieldTraits<Ref<T>>
{
    static FieldType Make()
    {
        FieldType t = MakePlainFieldType<Ref<T>>(FieldKind::ObjectRef);
        t.target = typeid(T);
        t.refGet = [](const void* p) -> void*
        {
            T* obj = static_cast<const Ref<T>*>(p)->Get();
            return obj ? static_cast<Object*>(obj) : nullptr;
        };
        t.refSet = [](void* p, void* aObject) -> bool
        {
            auto* field = static_cast<Ref<T>*>(p);
            if (!aObject)
            {
                *field = Ref<T>();
                return true;
            }
            auto* obj = static_cast<Object*>(aObject);
            if (T* typed = dynamic_cast<T*>(obj))
            {
                *field = Ref<T>(typed);
                return true;
            }
            return false;
        };
        return t;
    }
};

// Registers a component type by name so designer data can add it.
template <typename T> TypeInfo& RegisterComponent(std::string aName)
{
    TypeInfo& info = TypeRegistry::Register<T>(std::move(aName));
    info.isComponent = true;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info.addComponent = [](void* aGameObject) -> void*
        { return &static_cast<GameObject*>(aGameObject)->AddComponent<T>(); };
    return info;
}
} // namespace Anvil
