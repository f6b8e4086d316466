/*
 * Binds the shell's component, data and enumeration types to the text names that the reflection
 * registry knows them by. The names are plain strings, so renaming a C++ class does not change its
 * registered name.
 */
#include "shell/ShellTypes.h"

#include "platform/scene/RefField.h"
#include "shell/game/Game.h"
#include "shell/levels/LevelLoader.h"
#include "shell/levels/LevelManager.h"
#include "shell/levels/LevelsPreset.h"
#include "shell/transition/PreloaderView.h"
#include "shell/transition/TransitionView.h"

namespace Kiln
{
void RegisterShellTypes()
{
    using Anvil::RegisterComponent;
    using Anvil::TypeRegistry;

    RegisterComponent<Game>("Game");
    TypeRegistry::Register<LevelsPreset::LevelItem>("LevelsPreset.LevelItem");
    // Marked as an asset and registered as a plain type, unlike the components around it.
    TypeRegistry::Register<LevelsPreset>("LevelsPreset").isAsset = true;
    // Each text is paired with its value by hand, so a new priority needs its own entry here to be
    // known by name.
    TypeRegistry::RegisterEnum<LevelLoader::ThreadPriority>(
        "LevelLoader.ThreadPriority", {{"Low", LevelLoader::ThreadPriority::Low},
                                       {"BelowNormal", LevelLoader::ThreadPriority::BelowNormal},
                                       {"Normal", LevelLoader::ThreadPriority::Normal},
                                       {"High", LevelLoader::ThreadPriority::High}});
    RegisterComponent<LevelLoader>("LevelLoader");
    RegisterComponent<LevelManager>("LevelManager");
    RegisterComponent<TransitionView>("TransitionView");
    RegisterComponent<PreloaderView>("PreloaderView");
}
} // namespace Kiln
