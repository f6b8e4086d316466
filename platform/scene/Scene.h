/*
 * Declares the container that owns a group of objects and tracks which of them are roots.
 * Ownership sits in _objects alone, while _roots holds plain pointers into it, so an object must
 * leave both when released. The mutating calls are private to the befriended scene classes.
 */
#pragma once
// Scene: a set of GameObjects loaded together (the boot scene, a level).
// Owns its objects; unloading destroys them all.
#include "platform/scene/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace Anvil
{
class Scene
{
  public:
    explicit Scene(std::string aName, std::string aPath = {});
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    [[nodiscard]] const std::string& GetName() const { return _name; }
    [[nodiscard]] const std::string& GetPath() const { return _path; }
    [[nodiscard]] int GetHandle() const { return _handle; }
    [[nodiscard]] bool IsLoaded() const { return _loaded; }
    [[nodiscard]] std::vector<GameObject*> GetRootGameObjects() const;
    [[nodiscard]] int RootCount() const { return static_cast<int>(_roots.size()); }
    [[nodiscard]] std::size_t ObjectCount() const { return _objects.size(); }

  private:
    friend class GameObject;
    friend class Transform;
    friend class SceneManager;
    GameObject& Adopt(std::unique_ptr<GameObject> aObject);
    void AddRoot(GameObject& aObject, int aIndex = -1);
    void RemoveRoot(GameObject& aObject);
    // Hands ownership to the caller, or returns null if the object is not in this scene.
    std::unique_ptr<GameObject> Release(GameObject& aObject);

    std::string _name;
    std::string _path;
    int _handle;
    // Cleared by SceneManager::UnloadScene(), though the scene itself lives on until a flush.
    bool _loaded = true;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<GameObject*> _roots;
};
} // namespace Anvil
