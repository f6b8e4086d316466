/*
 * Turns a level index, a scene name or a random pick into calls on the LevelLoader, and ties the
 * engine's entities to the result. Index calls pass through SceneAt, which yields a scene name or
 * an empty string; the overloads that take a name then start the loader and register one-shot
 * callbacks on it. OnSceneLoaded and OnUnloadBegin run later from those callbacks. A request that
 * starts no load ends in FinishWithoutLevel, which serves the same loaded callback as a normal
 * finish.
 */
#include "shell/levels/LevelManager.h"

#include "core/delayed/LoomDelayed.h"
#include "core/engine/LoomEngine.h"
#include "core/extensions/LoomRandom.h"
#include "core/log/L.h"
#include "platform/base/OneShot.h"
#include "platform/data/Resources.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "shell/save/SaveBox.h"

namespace Kiln
{
using namespace Anvil;
using Loom::L;

void LevelManager::Reflect(TypeBuilder<LevelManager>& aType)
{
    aType.Field("levelsPreset", &LevelManager::levelsPreset)
        .Field("levelsPresetPath", &LevelManager::levelsPresetPath)
        .Field("entityContainerName", &LevelManager::entityContainerName)
        .Field("setLoadedSceneAsActive", &LevelManager::setLoadedSceneAsActive);
}

void LevelManager::Awake()
{
    // A preset set directly wins over the path. The path is stored in the reference too, so that
    // messages can name the asset; if loading fails, levelsPreset stays unset and Preset() reports
    // it on use.
    if (!levelsPreset.IsSet() && !levelsPresetPath.empty())
        if (auto preset = Resources::LoadAsset<LevelsPreset>(levelsPresetPath))
            levelsPreset = AssetRef<LevelsPreset>(std::move(preset), levelsPresetPath);
    _loader = Ref<LevelLoader>(GetGameObject().GetComponent<LevelLoader>());
    // L::Assert takes the condition of failure, not the condition that should hold.
    L::Assert(!_loader, "LevelManager needs a `LevelLoader` on `" + GetGameObject().GetName() + "`.",
              "LevelManager");
}

const LevelsPreset* LevelManager::Preset() const
{
    const LevelsPreset* preset = levelsPreset.Get();
    const std::string& path = levelsPreset.Path().empty() ? levelsPresetPath : levelsPreset.Path();
    L::Assert(preset == nullptr,
              path.empty() ? std::string("LevelsPreset is not setted!")
                           : "LevelsPreset is not setted! (`" + path + "` did not load)",
              "LevelManager");
    return preset;
}

int LevelManager::TotalLevels() const
{
    const LevelsPreset* preset = Preset();
    return preset ? static_cast<int>(preset->levels.size()) : 0;
}

std::string LevelManager::LastScene() const
{
    return _loader && !_loader->scenesHistory.empty() ? _loader->scenesHistory.back() : std::string();
}

const std::vector<std::string>& LevelManager::ScenesHistory() const
{
    return _loader ? _loader->scenesHistory : _noHistory;
}

bool LevelManager::IsLevelLoaded() const
{
    return _loader && _loader->HasScene();
}

// An empty result means the request has already been reported and FinishWithoutLevel called, so
// callers just return and must not finish it a second time.
std::string LevelManager::SceneAt(int aLevelIndex)
{
    const LevelsPreset* preset = Preset();
    if (!preset)
    {
        FinishWithoutLevel();
        return {};
    }
    if (aLevelIndex < 0 || aLevelIndex >= static_cast<int>(preset->levels.size()))
    {
        L::Warning("Index of level out of bounds (" + std::to_string(aLevelIndex) + ").", "LevelManager");
        FinishWithoutLevel();
        return {};
    }
    const std::string& name = preset->levels[static_cast<std::size_t>(aLevelIndex)].sceneName;
    if (L::Assert(name.empty(),
                  "Level " + std::to_string(aLevelIndex) + " of `" + levelsPreset.Path() +
                      "` names no scene.",
                  "LevelManager"))
        FinishWithoutLevel();
    return name;
}

void LevelManager::FinishWithoutLevel()
{
    // The manager may be gone when the delayed call runs, so the call holds a Ref and checks it
    // instead of capturing this. The callback is looked up only at that time, so an OnLoaded
    // chained after the failed request is still served.
    Ref<LevelManager> self(this);
    Loom::LoomDelayed::Call(0.f,
                            [self]
                            {
                                if (LevelManager* manager = self.Get()) CallOnce(manager->_loadedCallback);
                            });
}

LevelManager& LevelManager::LoadLevel(int aLevelIndex)
{
    const std::string name = SceneAt(aLevelIndex);
    return name.empty() ? *this : LoadLevel(name);
}

LevelManager& LevelManager::LoadLevel(const std::string& aLevelName)
{
    if (!_loader)
    {
        FinishWithoutLevel();
        return *this;
    }
    _loader->LoadScene(aLevelName);
    _loader->OnFinishLoading([this] { OnSceneLoaded(); });
    return *this;
}

LevelManager& LevelManager::LoadRandom()
{
    // RandomIndex may return -1; it is passed on as it is, because SceneAt reports it and finishes
    // the request.
    const int index = RandomIndex();
    return LoadLevel(index);
}

LevelManager& LevelManager::UnloadCurrentAndLoad(int aLevelIndex)
{
    const std::string name = SceneAt(aLevelIndex);
    return name.empty() ? *this : UnloadCurrentAndLoad(name);
}

LevelManager& LevelManager::UnloadCurrentAndLoad(const std::string& aLevelName)
{
    if (!_loader)
    {
        FinishWithoutLevel();
        return *this;
    }
    _loader->UnloadCurrentAndLoad(aLevelName);
    // In time: the loader reaches these only after its first wait.
    _loader->OnBeginUnloading([this] { OnUnloadBegin(); });
    _loader->OnFinishLoading([this] { OnSceneLoaded(); });
    return *this;
}

LevelManager& LevelManager::UnloadCurrentAndLoadRandom()
{
    const int index = RandomIndex();
    return UnloadCurrentAndLoad(index);
}

LevelManager& LevelManager::UnloadLevel(const std::string& aLevelName)
{
    if (!_loader) return *this;
    _loader->UnloadScene(aLevelName);
    _loader->OnBeginUnloading([this] { OnUnloadBegin(); });
    return *this;
}

LevelManager& LevelManager::OnLoaded(LevelManagerDelegate aCallback)
{
    _loadedCallback = std::move(aCallback);
    return *this;
}

LevelManager& LevelManager::OnUnloaded(LevelManagerDelegate aCallback)
{
    _unloadedCallback = std::move(aCallback);
    return *this;
}

void LevelManager::OnSceneLoaded()
{
    // A scene that failed to load has nothing to register; the flow still goes on.
    if (_loader && !_loader->LastLoadFailed())
    {
        // The container's entities are added before Initialize() runs; OnUnloadBegin mirrors this
        // by removing them before Cleanup().
        if (setLoadedSceneAsActive)
            if (Scene* scene = _loader->CurrentSceneObject()) SceneManager::SetActiveScene(*scene);
        Loom::LoomEngine::AddEntitiesFromHierarchy(entityContainerName);
        Loom::LoomEngine::Initialize();
    }
    // Raised after a failed load as well, so a listener must not assume that a scene exists.
    // Requests ended by FinishWithoutLevel do not raise it; they run only the one-shot callback.
    EventFinishLoading.Raise();
    CallOnce(_loadedCallback);
}

void LevelManager::OnUnloadBegin()
{
    // A level without the container has no entities to remove, but Cleanup() and the callback
    // still run.
    if (GameObject* container = SceneManager::Find(entityContainerName))
        Loom::LoomEngine::RemoveEntitiesFromHierarchy(container->GetTransform());
    Loom::LoomEngine::Cleanup();
    CallOnce(_unloadedCallback);
}

int LevelManager::RandomIndex()
{
    // Read directly instead of through Preset(), so a missing preset is asserted once, by the load
    // that follows.
    const LevelsPreset* preset = levelsPreset.Get();
    if (!preset) return -1; // reported by the load
    BuildRandomLevels(*preset);
    if (!_randomLevels.empty()) return SelectRandomLevel();
    // No level may be picked: walk the list by the level number shown.
    const int count = static_cast<int>(preset->levels.size());
    if (count == 0) return -1; // reported as out of bounds by the load
    const int display = SaveBoxLoader::Load().displayLevelIndex;
    // The second modulo keeps a negative number in range: with 5 levels, 7 gives 2, and -1 gives
    // -1, then 4, then 4.
    return ((display % count) + count) % count;
}

void LevelManager::BuildRandomLevels(const LevelsPreset& aPreset)
{
    if (_randomBuilt) return;
    // Set even when no level is flagged. Building again would append duplicates and lose the
    // weights that earlier picks have shaped.
    _randomBuilt = true;
    for (std::size_t i = 0; i < aPreset.levels.size(); ++i)
        if (aPreset.levels[i].isAllowForRandomSelection) _randomLevels.push_back({static_cast<int>(i), 1.f});
}

int LevelManager::SelectRandomLevel()
{
    if (const LevelsPreset* preset = levelsPreset.Get()) BuildRandomLevels(*preset);
    if (_randomLevels.empty()) return -1;
    float total = 0.f;
    for (const RandomLevelItem& item : _randomLevels)
        total += item.probability;
    // Picks the entry whose stretch of the summed weights contains r. With weights 1, 1, 1 and r =
    // 1.5, the first covers 0 to 1 and the second 1 to 2, so the second is chosen and the weights
    // become 1.05, 0, 1.05.
    const float r = Loom::LoomRandom::Range(0.f, total);
    // A weight of 0 (the level just played) is never chosen while another has weight.
    std::size_t chosen = _randomLevels.size();
    std::size_t lastWeighted = 0;
    float sum = 0.f;
    for (std::size_t i = 0; i < _randomLevels.size(); ++i)
    {
        const float weight = _randomLevels[i].probability;
        // A single level has weight 0 after its first pick, which makes the total 0; the second
        // condition lets it be picked again.
        if (weight > 0.f || total <= 0.f)
        {
            lastWeighted = i;
            if (sum <= r && r <= sum + weight)
            {
                chosen = i;
                break;
            }
        }
        sum += weight;
    }
    if (chosen == _randomLevels.size()) chosen = lastWeighted; // r past the rounded sum
    // All weights grow first and the chosen one is cleared afterwards; the other way round it
    // would keep 0.05 and could repeat at once.
    for (RandomLevelItem& item : _randomLevels)
        item.probability += 0.05f;
    _randomLevels[chosen].probability = 0.f;
    return _randomLevels[chosen].levelIndex;
}
} // namespace Kiln
