#pragma once
// The command-line options that only the game itself can act on: --level N
// (checked against the level list of the boot scene, refused with one line
// when it is outside) and --autoplay[=perfect|sloppy] (the bots become the
// run's input source; a run with no window ends once every listed level has
// been completed, and a practice scene's run once its first piece is done).
#include <functional>

namespace Anvil
{
class Application;
}

namespace Workbench
{
// Installs the bots' lifetime hooks and returns what to run once the first scene has loaded
// (the level list is known then, and no frame has run yet).
std::function<void(Anvil::Application&)> InstallPlayOptions(Anvil::Application& aApp);
} // namespace Workbench
