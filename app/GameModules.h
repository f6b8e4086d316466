#pragma once
// Installs every layer of the game into the application: type registration,
// frame stages of the engine modules, the SDK layer and the services.
namespace Anvil
{
class Application;
}

namespace Workbench
{
void InstallGameModules(Anvil::Application& aApp);
// Registers every component, record and enum type (also used by check-data and tests).
void RegisterAllTypes();
} // namespace Workbench
