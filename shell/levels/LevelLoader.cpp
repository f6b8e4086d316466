/*
 * Loads and unloads level scenes as coroutines, reporting begin, progress and finish through
 * events and through callbacks set by chained calls. LoadScene and UnloadScene return at once and
 * the work goes on over later frames, with Track following each asynchronous operation. The
 * routines share one progress value, one stopwatch and the record of the current scene, so
 * overlapping runs would overwrite each other's state. UnloadCurrentAndLoad chains the two by
 * waiting for the unload to finish.
 */
#include "shell/levels/LevelLoader.h"

#include "core/log/L.h"
#include "platform/base/OneShot.h"
#include "platform/data/AsyncOperation.h"
#include "platform/data/SceneLoader.h"
#include "platform/scene/SceneManager.h"

#include <cmath>

namespace Kiln
{
using namespace Anvil;
using Loom::L;

namespace
{
constexpr float LevelLoaderUnloadWait = 0.1f;
constexpr int LevelLoaderObjectsPerFrame = 64; // the platform's budget at the lowest priority
} // namespace

void LevelLoader::Reflect(TypeBuilder<LevelLoader>& aType)
{
    aType.Field("loadThreadPriority", &LevelLoader::loadThreadPriority)
        .Field("delayAfterSceneLoading", &LevelLoader::delayAfterSceneLoading);
}

LevelLoader& LevelLoader::LoadScene(const std::string& aSceneName)
{
    StartRoutine(LoadRoutine(aSceneName));
    return *this;
}

LevelLoader& LevelLoader::UnloadScene(const std::string& aSceneName)
{
    StartRoutine(UnloadRoutine(aSceneName));
    return *this;
}

LevelLoader& LevelLoader::UnloadCurrentAndLoad(const std::string& aSceneName)
{
    _nextScene = aSceneName;
    // The token is known only once Subscribe has returned, yet the handler needs it to unsubscribe
    // itself. The shared pointer lets the handler see the value assigned afterwards.
    auto token = std::make_shared<EventToken>(0);
    *token = EventFinishUnloading.Subscribe(Watch(),
                                            [this, token](std::string, float)
                                            {
                                                // Makes the handler one-shot; left subscribed, it
                                                // would start a load after every later unload as
                                                // well.
                                                EventFinishUnloading.Unsubscribe(*token);
                                                LoadScene(_nextScene);
                                            });
    return UnloadScene(_currentScene);
}

LevelLoader& LevelLoader::OnBeginLoading(LevelLoaderCallback aCallback)
{
    _beginLoadingCallback = std::move(aCallback);
    return *this;
}
LevelLoader& LevelLoader::OnFinishLoading(LevelLoaderCallback aCallback)
{
    _finishLoadingCallback = std::move(aCallback);
    return *this;
}
LevelLoader& LevelLoader::OnBeginUnloading(LevelLoaderCallback aCallback)
{
    _beginUnloadingCallback = std::move(aCallback);
    return *this;
}
LevelLoader& LevelLoader::OnFinishUnloading(LevelLoaderCallback aCallback)
{
    _finishUnloadingCallback = std::move(aCallback);
    return *this;
}

Scene* LevelLoader::CurrentSceneObject() const
{
    // Looked up by handle, which identifies the very scene this loader built even if another has
    // the same name.
    return _hasScene ? SceneManager::GetSceneByHandle(_sceneHandle) : nullptr;
}

void LevelLoader::ApplyPriority() const
{
    // The budget doubles with each step of the priority's numeric value: 0 gives 64 objects per
    // frame, 1 gives 128 and 3 gives 512.
    SceneLoader::SetObjectsPerFrame(LevelLoaderObjectsPerFrame * (1 << static_cast<int>(loadThreadPriority)));
}

// Takes the operation by shared pointer to keep it alive across frames. The name and the event are
// references, which is sound because the calling routine awaits this one and its own copy of the
// name lives that long.
Routine LevelLoader::Track(std::shared_ptr<AsyncOperation> aOperation, const std::string& aSceneName,
                           LevelLoaderDelegate& aEvent, bool aActivateAtNinety)
{
    while (!aOperation->IsDone())
    {
        const float progress = aOperation->Progress();
        // Raises the event only when the value has moved, so a stalled operation does not repeat
        // itself every frame.
        if (std::fabs(progress - _progress) > 1e-6f)
        {
            _progress = progress;
            aEvent.Raise(aSceneName, progress);
        }
        // Loading starts with activation held back; this releases it once progress reaches 0.9.
        if (aActivateAtNinety && progress >= 0.9f) aOperation->SetAllowSceneActivation(true);
        // Allowing activation may complete the operation at once, and this check then saves a
        // frame of waiting.
        if (aOperation->IsDone()) break;
        co_await NextFrame{};
    }
}

// The name is taken by value because the coroutine outlives the call that started it; a reference
// could dangle after the first wait.
Routine LevelLoader::LoadRoutine(std::string aSceneName)
{
    ++_running;
    L::Verbose("Start loading `" + aSceneName + "` scene.", "LevelLoader");
    _stopwatch.Restart();
    _progress = 0.f;
    CallOnce(_beginLoadingCallback);
    EventBeginLoading.Raise(aSceneName, 0.f);

    ApplyPriority();
    std::shared_ptr<AsyncOperation> operation = SceneLoader::LoadSceneAsync(aSceneName, true);
    operation->SetAllowSceneActivation(false);
    co_await Track(operation, aSceneName, EventProcessLoading, true);

    _lastLoadFailed = operation->Failed();
    L::Assert(_lastLoadFailed, "Can't load the level scene `" + aSceneName + "`: " + operation->Error(),
              "LevelLoader");
    // Waited after a failed load too, since a failure follows the same path to the finish event.
    co_await Seconds{delayAfterSceneLoading};

    _progress = 1.f;
    EventProcessLoading.Raise(aSceneName, 1.f);
    // A failed load leaves the current scene, its handle and the history as they were, yet
    // progress still reaches 1 and the finish event and callback still run, so nobody waiting is
    // left hanging.
    if (!_lastLoadFailed)
    {
        _hasScene = true;
        _currentScene = aSceneName;
        _sceneHandle = operation->SceneHandle();
        scenesHistory.push_back(aSceneName);
        // One entry is added per load, so dropping the single oldest keeps the history within
        // HistorySize.
        if (scenesHistory.size() > HistorySize) scenesHistory.erase(scenesHistory.begin());
    }
    L::Verbose("Scene `" + aSceneName + "` loaded in " +
                   std::to_string(static_cast<long long>(_stopwatch.Seconds() * 1000.0)) + " ms.",
               "LevelLoader");
    --_running;
    EventFinishLoading.Raise(_currentScene, _progress);
    CallOnce(_finishLoadingCallback);
}

Routine LevelLoader::UnloadRoutine(std::string aSceneName)
{
    ++_running;
    L::Verbose("Start unloading `" + aSceneName + "` scene.", "LevelLoader");
    _stopwatch.Restart();
    co_await Seconds{LevelLoaderUnloadWait};

    _progress = 0.f;
    CallOnce(_beginUnloadingCallback);
    EventBeginUnloading.Raise(aSceneName, 0.f);

    ApplyPriority();
    // The scene this loader built under that name; nothing to do when it is gone (a failed load).
    Scene* scene = aSceneName == _currentScene ? CurrentSceneObject() : nullptr;
    // Falls back to a search by name, so a scene that is not the recorded current one can be
    // unloaded too.
    if (!scene) scene = SceneManager::GetSceneByName(aSceneName);
    if (scene && scene->IsLoaded())
        co_await Track(SceneLoader::UnloadSceneAsync(*scene), aSceneName, EventProcessUnloading, false);

    _progress = 1.f;
    EventProcessUnloading.Raise(aSceneName, 1.f);
    // Unloading some other scene leaves the record of the current one alone.
    if (aSceneName == _currentScene)
    {
        _hasScene = false;
        _currentScene.clear();
        _sceneHandle = 0;
    }
    L::Verbose("Scene `" + aSceneName + "` unloaded in " +
                   std::to_string(static_cast<long long>(_stopwatch.Seconds() * 1000.0)) + "ms.",
               "LevelLoader");
    // The record is cleared and the counter lowered before the finish event, because
    // UnloadCurrentAndLoad starts the next load from inside that event.
    --_running;
    EventFinishUnloading.Raise(scenesHistory.empty() ? std::string() : scenesHistory.back(), _progress);
    CallOnce(_finishUnloadingCallback);
}
} // namespace Kiln
