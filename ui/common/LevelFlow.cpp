/*
 * Packs the level change into one closure, run at once or handed to the transition to run when its
 * cover is fully shown.
 */
#include "ui/common/LevelFlow.h"

#include "core/log/L.h"
#include "shell/levels/LevelManager.h"
#include "shell/menu/Menu.h"
#include "shell/transition/TransitionController.h"
#include "ui/lobby/LobbyController.h"

namespace Kiln::LevelFlow
{
void Switch(LevelManager* aLevels, float aDelay, std::function<void(LevelManager&)> aLoad)
{
    if (Loom::L::Assert(aLevels == nullptr, "LevelFlow: no LevelManager to change the level")) return;
    // Held as a Ref because the closure may run after the delay, when the manager could be gone;
    // it then does nothing.
    Anvil::Ref<LevelManager> levels(aLevels);
    auto load = [levels, aLoad = std::move(aLoad)]
    {
        LevelManager* l = levels.Get();
        if (!l) return;
        // Set before the load is issued, so it is in place however soon the load finishes.
        l->OnLoaded(
            []
            {
                if (auto* transition = MenuController<TransitionController>()) transition->Hide();
                if (auto* lobby = MenuController<LobbyController>()) lobby->Show();
            });
        aLoad(*l);
    };
    TransitionController* transition = MenuController<TransitionController>();
    if (!transition)
    {
        load();
        return;
    }
    transition->OnShowComplete(std::move(load)).Show(aDelay);
}

void Reload(LevelManager* aLevels, float aDelay)
{
    Switch(aLevels, aDelay,
           [](LevelManager& aManager) { aManager.UnloadCurrentAndLoad(aManager.LastScene()); });
}
} // namespace Kiln::LevelFlow
