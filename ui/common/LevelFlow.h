#pragma once
// The level changes the screens start: behind the transition cover, after
// aDelay, the current level scene is unloaded and another loaded; once it
// has loaded the cover fades and the lobby comes up.
//   LevelFlow::Reload(levels, 0.25f);          // restart: the last loaded scene again
//   LevelFlow::Switch(levels, 0.f, [](LevelManager& l) { l.UnloadCurrentAndLoad(2); });
// Without a transition screen the switch happens at once; without a level
// manager nothing happens (asserted).
#include <functional>

namespace Kiln
{
class LevelManager;

namespace LevelFlow
{
// aLoad issues the unload-and-load on the manager (its loaded callback is already set).
void Switch(LevelManager* aLevels, float aDelay, std::function<void(LevelManager&)> aLoad);
// Unloads the current level and loads the last loaded scene again.
void Reload(LevelManager* aLevels, float aDelay);
} // namespace LevelFlow
} // namespace Kiln
