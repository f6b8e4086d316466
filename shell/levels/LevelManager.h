#pragma once
// LevelManager: chooses the level to play (by index, by name or at random
// once every level has been played), loads and unloads it through the
// LevelLoader on the same object, registers the entities under the level's
// entity container ("Stage") with the Loom engine, and runs one-shot
// callbacks when a load completes (OnLoaded) or an unload begins
// (OnUnloaded). Loading calls return the manager, so calls chain:
//   levelManager->OnLoaded([this] { ShowLobby(); }).UnloadCurrentAndLoad(2);
//
// After a load: the scene may become the active one, the Stage's entities
// are added, LoomEngine::Initialize() runs, EventFinishLoading is raised and
// the one-shot callback runs. Before an unload: the entities are removed and
// LoomEngine::Cleanup() runs while the old level still exists.
//
// A request that cannot load anything (no preset, an empty one, an index
// outside the list) is reported and still hands its one-shot loaded callback
// on in the same frame, so a transition waiting for it uncovers the game
// instead of hanging. The random weights live for the run. Main thread only.
#include "platform/base/Event.h"
#include "platform/data/AssetRef.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"
#include "shell/levels/LevelLoader.h"
#include "shell/levels/LevelsPreset.h"

#include <functional>
#include <string>
#include <vector>

namespace Kiln
{
class LevelManager : public Anvil::Component
{
  public:
    using LevelManagerDelegate = std::function<void()>;

    struct RandomLevelItem
    {
        int levelIndex = 0;
        float probability = 1.f;
    };

    Anvil::AssetRef<LevelsPreset> levelsPreset;
    // The list by resource path, loaded when the manager wakes (when levelsPreset is not set): a list
    // that fails to load is reported and leaves the manager without one, instead of failing the
    // scene that holds the manager, so the game still comes up.
    std::string levelsPresetPath;
    std::string entityContainerName = "Stage";
    bool setLoadedSceneAsActive = true;

    Anvil::Event<> EventFinishLoading; // after every completed load

    // Entries of the preset (0 with an assertion when no preset is set).
    [[nodiscard]] int TotalLevels() const;
    // The newest loaded scene name, or "".
    [[nodiscard]] std::string LastScene() const;
    [[nodiscard]] const std::vector<std::string>& ScenesHistory() const;
    [[nodiscard]] bool IsLevelLoaded() const;

    // Loads levels[aLevelIndex] additively, unloading nothing.
    LevelManager& LoadLevel(int aLevelIndex);
    LevelManager& LoadLevel(const std::string& aLevelName);
    LevelManager& LoadRandom();
    LevelManager& UnloadCurrentAndLoad(int aLevelIndex);
    LevelManager& UnloadCurrentAndLoad(const std::string& aLevelName);
    LevelManager& UnloadCurrentAndLoadRandom();
    LevelManager& UnloadLevel(const std::string& aLevelName);
    // Run once after the next completed load (replacing an earlier one).
    LevelManager& OnLoaded(LevelManagerDelegate aCallback);
    // Run once when the next unload begins.
    LevelManager& OnUnloaded(LevelManagerDelegate aCallback);

    // A weighted pick among the levels flagged for random selection (-1 when there are none);
    // the picked level's weight drops to 0, every other one grows by 0.05.
    [[nodiscard]] int SelectRandomLevel();
    [[nodiscard]] const std::vector<RandomLevelItem>& RandomLevels() const { return _randomLevels; }
    [[nodiscard]] LevelLoader* Loader() const { return _loader.Get(); }

    void Awake() override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(Anvil::TypeBuilder<LevelManager>& aType);

  private:
    // The preset, asserted; null when none is set.
    [[nodiscard]] const LevelsPreset* Preset() const;
    // levels[aLevelIndex].sceneName, or "" with a warning (and the loaded callback handed on).
    [[nodiscard]] std::string SceneAt(int aLevelIndex);
    // The index a random pick chooses (displayLevelIndex modulo the list when no level may be picked).
    [[nodiscard]] int RandomIndex();
    // The weights of the run, made on the first random pick.
    void BuildRandomLevels(const LevelsPreset& aPreset);
    void OnSceneLoaded();
    void OnUnloadBegin();
    // Nothing could be loaded: the loaded callback still runs (next delayed-call step).
    void FinishWithoutLevel();

    std::vector<RandomLevelItem> _randomLevels;
    bool _randomBuilt = false;
    Anvil::Ref<LevelLoader> _loader;
    std::vector<std::string> _noHistory;
    LevelManagerDelegate _loadedCallback;
    LevelManagerDelegate _unloadedCallback;
};
} // namespace Kiln
