#pragma once
// ObjectFactory: an object made from the template stored under a resource
// path, placed under a parent with its local placement kept, and its T
// component (on the root, else the first among its descendants) handed back.
// A path without a template is an assertion; the caller then gets null.
#include "platform/scene/GameObject.h"

#include <string_view>

namespace Loom
{
class ObjectFactory
{
  public:
    template <typename T> static T* Create(std::string_view aPath, Anvil::Transform* aParent = nullptr)
    {
        Anvil::GameObject* object = CreateObject(aPath, aParent);
        if (!object) return nullptr;
        if (T* own = object->GetComponent<T>()) return own;
        return object->GetComponentInChildren<T>(true);
    }

    // The new object itself, or null (asserted).
    static Anvil::GameObject* CreateObject(std::string_view aPath, Anvil::Transform* aParent = nullptr);
};
} // namespace Loom
