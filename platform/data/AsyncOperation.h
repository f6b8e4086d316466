#pragma once
// AsyncOperation: the progress of a scene load or unload spread over frames.
//
// Progress() runs from 0 to 0.9 while a scene's objects are created (a
// budget of objects per frame, so the figure is real) and holds at 0.9 until
// SetAllowSceneActivation(true); then the objects are activated (Awake,
// OnEnable), progress becomes 1, IsDone() turns true and EventCompleted is
// raised. A failed operation (missing or broken scene file, scene unloaded
// while loading) also completes, with Failed() and Error() set, on the frame
// after the call so subscribers hear it. Main thread only.
#include "platform/base/Event.h"

#include <string>

namespace Anvil
{
class Scene;

class AsyncOperation
{
  public:
    [[nodiscard]] float Progress() const { return _progress; }
    [[nodiscard]] bool IsDone() const { return _done; }
    [[nodiscard]] bool AllowSceneActivation() const { return _allowActivation; }
    // Loads start allowed; a loader that wants to wait (a transition screen) clears it right away.
    void SetAllowSceneActivation(bool aAllow) { _allowActivation = aAllow; }
    [[nodiscard]] bool Failed() const { return _failed; }
    [[nodiscard]] const std::string& Error() const { return _error; }
    // The scene being loaded (null when it failed or is gone); for an unload, null.
    [[nodiscard]] Scene* GetScene() const;
    [[nodiscard]] int SceneHandle() const { return _sceneHandle; }

    Event<AsyncOperation&> EventCompleted;

    // For the loader.
    void SetProgress(float aProgress) { _progress = aProgress; }
    void SetSceneHandle(int aHandle) { _sceneHandle = aHandle; }
    void Complete();
    void Fail(std::string aError);

  private:
    float _progress = 0.f;
    bool _done = false;
    bool _allowActivation = true;
    bool _failed = false;
    std::string _error;
    int _sceneHandle = 0;
};
} // namespace Anvil
