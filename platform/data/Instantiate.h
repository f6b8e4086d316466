#pragma once
// Instantiate: copies of templates and of live objects.
//
// A template copy is built inside a SceneManager::ActivationBatch: every
// object and component is created, every field set and every reference
// resolved before the first Awake/OnEnable runs. The copy's root is named
// after the template with the suffix "(Clone)" ("Saw" -> "Saw(Clone)");
// children keep their names. Without a parent the copy is a root of the
// active scene; with one it goes under it, its transform taken as local
// values unless aWorldPositionStays (then as world values).
// A live object is copied with TypeRegistry::CopyFields for every registered
// component; references into the copied tree are pointed at the copies.
// Main thread only; returns null (after logging) when nothing could be made.
#include "platform/scene/GameObject.h"

#include <memory>
#include <string_view>

namespace Anvil
{
class Scene;
class Template;

GameObject* Instantiate(const Template& aTemplate, Transform* aParent = nullptr,
                        bool aWorldPositionStays = false);
// Loads (or takes from the cache) the template at aPath first.
GameObject* Instantiate(std::string_view aPath, Transform* aParent = nullptr,
                        bool aWorldPositionStays = false);
// A copy as a root of aScene.
GameObject* Instantiate(const Template& aTemplate, Scene& aScene);
GameObject* Instantiate(const GameObject& aOriginal, Transform* aParent = nullptr,
                        bool aWorldPositionStays = false);

// The component T on the copy's root, or null (the copy stays either way).
template <typename T> T* InstantiateAs(std::string_view aPath, Transform* aParent = nullptr)
{
    GameObject* go = Instantiate(aPath, aParent);
    return go ? go->GetComponent<T>() : nullptr;
}
} // namespace Anvil
