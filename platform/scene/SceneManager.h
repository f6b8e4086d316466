#pragma once
// SceneManager: the loaded scenes and the lifecycle dispatch over them.
//
// Scenes load additively; one is the active scene (where new objects go).
// The frame loop calls the Run* steps in its fixed order; Flush() frees what
// was destroyed during the frame (OnDisable, then OnDestroy, then the memory).
// An ActivationBatch defers Awake/OnEnable while a template or scene is being
// built, so every field is set before the first hook runs.
// Main thread only.
#include "platform/scene/Scene.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace Anvil
{
class SceneManager
{
  public:
    static Scene& CreateScene(std::string aName, std::string aPath = {});
    [[nodiscard]] static Scene* GetActiveScene();
    static void SetActiveScene(Scene& aScene);
    [[nodiscard]] static Scene* GetSceneByName(std::string_view aName);
    [[nodiscard]] static Scene* GetSceneByHandle(int aHandle);
    [[nodiscard]] static const std::vector<std::unique_ptr<Scene>>& Scenes();
    [[nodiscard]] static int SceneCount();
    // Destroys every object of the scene and forgets it at the next Flush().
    static void UnloadScene(Scene& aScene);
    // Moves a root object into another scene (it then lives and dies with that scene).
    static void MoveGameObjectToScene(GameObject& aObject, Scene& aScene);

    // Loaded scenes, every object (pre-order): components of type T.
    template <typename T>
    [[nodiscard]] static std::vector<T*> FindObjectsOfType(bool aIncludeInactive = false)
    {
        std::vector<T*> out;
        ForEachObject(aIncludeInactive,
                      [&](GameObject& aGo)
                      {
                          for (T* t : aGo.GetComponents<T>())
                              out.push_back(t);
                          return true;
                      });
        return out;
    }
    template <typename T> [[nodiscard]] static T* FindObjectOfType(bool aIncludeInactive = false)
    {
        T* found = nullptr;
        ForEachObject(aIncludeInactive,
                      [&](GameObject& aGo)
                      {
                          found = aGo.GetComponent<T>();
                          return found == nullptr;
                      });
        return found;
    }
    // First active object with that name in the loaded scenes.
    [[nodiscard]] static GameObject* Find(std::string_view aName);
    [[nodiscard]] static GameObject* FindWithTag(std::string_view aTag);
    [[nodiscard]] static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view aTag);
    // aFn(GameObject&) -> bool (false stops).
    static void ForEachObject(bool aIncludeInactive, const std::function<bool(GameObject&)>& aFn);

    // Frame steps.
    static void RunStarts();
    static void RunFixedUpdate();
    static void RunUpdate();
    static void RunLateUpdate();
    static void Flush();
    // Destroys every scene and frees everything (game exit, test teardown).
    static void Shutdown();

    class ActivationBatch
    {
      public:
        ActivationBatch();
        ~ActivationBatch();
        ActivationBatch(const ActivationBatch&) = delete;
        ActivationBatch& operator=(const ActivationBatch&) = delete;
    };
    [[nodiscard]] static bool ActivationDeferred();

  private:
    friend class GameObject;
    friend class Component;
    static void QueueDestroy(GameObject& aObject);
    static void QueueDestroy(Component& aComponent);
    static void Activate(Component& aComponent);   // Awake (once) and OnEnable
    static void Deactivate(Component& aComponent); // OnDisable, routines stop
    static void DeferActivation(GameObject& aObject);
    static void AddTick(Component& aComponent);
    static void RemoveTick(Component& aComponent);
    static void QueueStart(Component& aComponent);
    static void CompactTicks();
    static void Forget(Component& aComponent);
    static void RunTeardownHooks(Component& aComponent);
    static void ForEachTick(void (*aFn)(Component&));
};
} // namespace Anvil
