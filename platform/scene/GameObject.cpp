/*
 * Builds objects, keeps their active state in step with their parents and takes whole subtrees
 * through destruction or a move to another scene. The scene holds the owning pointer, while the
 * object owns its components, beginning with the transform that links it into the hierarchy.
 * Creation and SetActive both end in RefreshActive, which turns a change of state into activation
 * calls and passes it down to the children.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include <algorithm>

namespace Anvil
{
GameObject::GameObject(std::string aName, Scene& aScene) : Object(std::move(aName)), _scene(&aScene)
{
    auto t = std::make_unique<Transform>();
    _transform = t.get();
    t->_gameObject = this;
    t->SetName(GetName());
    _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject& GameObject::Create(std::string aName, Scene* aScene)
{
    Scene* scene = aScene ? aScene : SceneManager::GetActiveScene();
    if (!scene) scene = &SceneManager::CreateScene("Untitled");
    GameObject& go = scene->Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(aName), *scene)));
    scene->AddRoot(go);
    go.RefreshActive(true);
    return go;
}

GameObject& GameObject::Create(std::string aName, Transform& aParent)
{
    Scene* scene = aParent.GetGameObject().GetScene();
    GameObject& go = scene->Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(aName), *scene)));
    // The parent link is made before RefreshActive, so hooks that run during activation already
    // see the object in its place.
    go._transform->_parent = &aParent;
    aParent._children.push_back(go._transform);
    go._transform->MarkDirty();
    go.RefreshActive(aParent.GetGameObject().ActiveInHierarchy());
    return go;
}

Component& GameObject::AddComponent(std::unique_ptr<Component> aComponent)
{
    Component& ref = *aComponent;
    Attach(std::move(aComponent));
    return ref;
}

void GameObject::Attach(std::unique_ptr<Component> aComponent)
{
    // The reference is taken before the move, which leaves aComponent empty.
    Component& c = *aComponent;
    c._gameObject = this;
    c.SetName(GetName());
    _components.push_back(std::move(aComponent));
    if (!IsAlive()) return;
    if (_activeInHierarchy)
    {
        if (SceneManager::ActivationDeferred())
            SceneManager::DeferActivation(*this);
        else
            SceneManager::Activate(c);
    }
}

void GameObject::SetActive(bool aActive)
{
    if (_activeSelf == aActive || !IsAlive()) return;
    _activeSelf = aActive;
    Transform* parent = _transform->GetParent();
    RefreshActive(parent ? parent->GetGameObject().ActiveInHierarchy() : true);
}

void GameObject::SetLayer(int aLayer)
{
    _layer = std::clamp(aLayer, 0, 31);
}

void GameObject::SetLayerRecursively(int aLayer)
{
    Walk(true,
         [aLayer](const GameObject& aGo)
         {
             const_cast<GameObject&>(aGo).SetLayer(aLayer);
             return true;
         });
}

// An object is active in the hierarchy when its own flag and its parent's state are both true. An
// unchanged result ends the walk here, so a child switched off by itself stays untouched when its
// parent comes on.
void GameObject::RefreshActive(bool aParentActive)
{
    if (!IsAlive()) return;
    const bool active = aParentActive && _activeSelf;
    if (active == _activeInHierarchy) return;
    _activeInHierarchy = active;
    if (active)
    {
        if (SceneManager::ActivationDeferred())
            SceneManager::DeferActivation(*this);
        else
            for (std::size_t i = 0; i < _components.size(); ++i)
            {
                if (!_activeInHierarchy || !IsAlive()) return; // a hook turned us off again
                SceneManager::Activate(*_components[i]);
            }
    }
    else
    {
        // Indexing with a fresh size check survives hooks that add components and move the list.
        for (std::size_t i = 0; i < _components.size(); ++i)
        {
            Component& c = *_components[i];
            SceneManager::Deactivate(c);
            Routines::StopAll(&c);
        }
    }
    // Children may change while hooks run: copy the list.
    const std::vector<Transform*> children = _transform->Children();
    // A child that a hook has moved to another parent is skipped. The member is passed instead of
    // the local value because a hook may have changed it since.
    for (Transform* child : children)
        if (child->GetParent() == _transform) child->GetGameObject().RefreshActive(_activeInHierarchy);
}

void GameObject::DestroyRequested()
{
    MarkDestroyed();
}

// Components end their lives first, then the objects, which are gathered into a list so that no
// object ends during the walk. A second call returns at once, and just the top object is queued
// for the deferred destroy.
void GameObject::MarkDestroyed()
{
    if (!IsAlive()) return;
    // Everything below dies with us, at once.
    Walk(true,
         [](const GameObject& aGo)
         {
             auto& go = const_cast<GameObject&>(aGo);
             for (auto& c : go._components)
                 c->EndLife();
             return true;
         });
    std::vector<GameObject*> subtree;
    Walk(true,
         [&](const GameObject& aGo)
         {
             subtree.push_back(const_cast<GameObject*>(&aGo));
             return true;
         });
    for (GameObject* go : subtree)
        go->EndLife();
    SceneManager::QueueDestroy(*this);
}

void GameObject::MoveToScene(Scene& aScene)
{
    if (_scene == &aScene) return;
    // The subtree is gathered before ownership changes hands. Each object is released by its old
    // scene before _scene is overwritten, since that pointer is what finds the old owner.
    std::vector<GameObject*> subtree;
    Walk(true,
         [&](const GameObject& aGo)
         {
             subtree.push_back(const_cast<GameObject*>(&aGo));
             return true;
         });
    for (GameObject* go : subtree)
    {
        auto owned = go->_scene->Release(*go);
        go->_scene = &aScene;
        aScene.Adopt(std::move(owned));
    }
}
} // namespace Anvil
