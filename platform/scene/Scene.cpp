/*
 * Stores a scene's objects and the ordered list of its roots. Each object remembers its slot in
 * _objects, so Release() finds it without a search, and Adopt() and Release() must keep that index
 * true.
 */
#include "platform/scene/Scene.h"

#include <algorithm>

namespace Anvil
{
namespace
{
int NextHandle()
{
    static int h = 0;
    return ++h;
}
} // namespace

Scene::Scene(std::string aName, std::string aPath)
    : _name(std::move(aName)), _path(std::move(aPath)), _handle(NextHandle())
{
}

Scene::~Scene()
{
    // Components reach their objects through back pointers; free children
    // after the objects that might still look at them during teardown.
    _roots.clear();
    _objects.clear();
}

std::vector<GameObject*> Scene::GetRootGameObjects() const
{
    std::vector<GameObject*> out;
    for (GameObject* g : _roots)
        if (g->IsAlive()) out.push_back(g);
    return out;
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> aObject)
{
    aObject->_sceneIndex = _objects.size();
    _objects.push_back(std::move(aObject));
    return *_objects.back();
}

void Scene::AddRoot(GameObject& aObject, int aIndex)
{
    // With three roots, index 1 inserts before the second, while -1 or 3 appends.
    if (aIndex < 0 || aIndex >= static_cast<int>(_roots.size()))
        _roots.push_back(&aObject);
    else
        _roots.insert(_roots.begin() + aIndex, &aObject);
}

void Scene::RemoveRoot(GameObject& aObject)
{
    std::erase(_roots, &aObject);
}

std::unique_ptr<GameObject> Scene::Release(GameObject& aObject)
{
    const std::size_t i = aObject._sceneIndex;
    if (i >= _objects.size() || _objects[i].get() != &aObject) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(_objects[i]);
    // The last object fills the gap: releasing slot 1 of 4 moves slot 3 to 1 and renumbers it. If
    // the released object is itself last, its slot is already null and must not be dereferenced.
    if (i + 1 != _objects.size())
    {
        _objects[i] = std::move(_objects.back());
        _objects[i]->_sceneIndex = i;
    }
    _objects.pop_back();
    RemoveRoot(aObject);
    return owned;
}
} // namespace Anvil
