#pragma once
// Installs every layer of the game into the application: type registration,
// frame stages of the engine modules, the SDK layer and the services.
#include <string>

namespace Anvil
{
class Application;
}

namespace Workbench
{
void InstallGameModules(Anvil::Application& aApp);
// Registers every component, record and enum type (also used by check-data and tests).
void RegisterAllTypes();
// WORKBENCH_ASSETS, else the nearest assets/ with a boot scene above the executable, else ./assets.
std::string FindAssetsRoot();
// `workbench check-data`: loads every designer file; 0 when all load, 1 otherwise.
int CheckData();
} // namespace Workbench
