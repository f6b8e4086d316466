#pragma once
// Installs every layer of the game into the application: type registration,
// frame stages of the engine modules, the SDK layer and the services.
#include <string>
#include <vector>

namespace Anvil
{
class Application;
}

namespace Workbench
{
void InstallGameModules(Anvil::Application& aApp);
// Registers every component, record and enum type (also used by check-data and tests).
void RegisterAllTypes();
// The scenes under the assets root's Scenes folder, by name ("Boot", "Levels/Level1"), sorted.
std::vector<std::string> SceneNames();
[[nodiscard]] bool SceneExists(const std::string& aName);
// "there is no scene "X" in <root>/Scenes; the scenes are: A, B" (or: there are none).
std::string NoSuchScene(const std::string& aName);
// `workbench check-data`: loads every designer file; 0 when all load, 1 otherwise.
int CheckData();
} // namespace Workbench
