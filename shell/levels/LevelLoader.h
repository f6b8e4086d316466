#pragma once
// LevelLoader: loads and unloads level scenes additively and asynchronously
// beside the first scene, reports progress through events, and keeps the
// names of the last ten scenes it loaded.
//
// A load is a frame routine: it starts the platform's load with activation
// held back, reports each change of progress, lets the scene activate at
// 0.9, waits delayAfterSceneLoading seconds of scaled time and then reports
// the finish. An unload waits 0.1 s, reports its begin (the level manager
// removes the level's entities there, while the scene still exists), lets
// the platform destroy the scene and reports the finish. One-shot callbacks
// (OnBeginLoading ...) run once, right after the matching event, and are
// cleared; a later registration replaces an earlier one.
//
// A scene that cannot be loaded (missing or broken file) is asserted with
// its name and the loader's message, and the load still finishes, with
// LastLoadFailed() set and no scene, so the flow waiting on it goes on.
// Main thread only; the routines stop with the component.
#include "platform/base/Event.h"
#include "platform/base/Stopwatch.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/time/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Anvil
{
class AsyncOperation;
class Scene;
} // namespace Anvil

namespace Kiln
{
class LevelLoader : public Anvil::Component
{
  public:
    // How much of each frame the platform may spend building a scene.
    enum class ThreadPriority
    {
        Low = 0,
        BelowNormal = 1,
        Normal = 2,
        High = 4,
    };
    using LevelLoaderDelegate = Anvil::Event<std::string, float>;
    using LevelLoaderCallback = std::function<void()>;
    static constexpr std::size_t HistorySize = 10;

    ThreadPriority loadThreadPriority = ThreadPriority::Low;
    float delayAfterSceneLoading = 0.25f;
    std::vector<std::string> scenesHistory; // oldest first

    LevelLoaderDelegate EventBeginLoading;
    LevelLoaderDelegate EventProcessLoading;
    LevelLoaderDelegate EventFinishLoading;
    LevelLoaderDelegate EventBeginUnloading;
    LevelLoaderDelegate EventProcessUnloading;
    LevelLoaderDelegate EventFinishUnloading;

    LevelLoader& LoadScene(const std::string& aSceneName);
    LevelLoader& UnloadScene(const std::string& aSceneName);
    // Unloads CurrentScene(), then loads aSceneName.
    LevelLoader& UnloadCurrentAndLoad(const std::string& aSceneName);

    LevelLoader& OnBeginLoading(LevelLoaderCallback aCallback);
    LevelLoader& OnFinishLoading(LevelLoaderCallback aCallback);
    LevelLoader& OnBeginUnloading(LevelLoaderCallback aCallback);
    LevelLoader& OnFinishUnloading(LevelLoaderCallback aCallback);

    // The loaded level scene; empty after an unload.
    [[nodiscard]] const std::string& CurrentScene() const { return _currentScene; }
    [[nodiscard]] bool HasScene() const { return _hasScene; }
    // The platform's scene of CurrentScene(), or null.
    [[nodiscard]] Anvil::Scene* CurrentSceneObject() const;
    [[nodiscard]] float Progress() const { return _progress; }
    // The last load could not build its scene.
    [[nodiscard]] bool LastLoadFailed() const { return _lastLoadFailed; }
    // A load or unload is running.
    [[nodiscard]] bool IsBusy() const { return _running > 0; }

    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<LevelLoader>& aType);

  private:
    Anvil::Routine LoadRoutine(std::string aSceneName);
    Anvil::Routine UnloadRoutine(std::string aSceneName);
    // Waits for aOperation, raising aEvent for each change of progress.
    Anvil::Routine Track(std::shared_ptr<Anvil::AsyncOperation> aOperation, const std::string& aSceneName,
                         LevelLoaderDelegate& aEvent, bool aActivateAtNinety);
    void ApplyPriority() const;

    Anvil::Stopwatch _stopwatch;
    std::string _nextScene;
    float _progress = 0.f;
    LevelLoaderCallback _beginLoadingCallback;
    LevelLoaderCallback _finishLoadingCallback;
    LevelLoaderCallback _beginUnloadingCallback;
    LevelLoaderCallback _finishUnloadingCallback;
    std::string _currentScene;
    int _sceneHandle = 0; // the platform's handle of the current scene
    bool _hasScene = false;
    bool _lastLoadFailed = false;
    int _running = 0;
};
} // namespace Kiln
