/*
 * Turns the command line into an exit code. Requests that need no application (help, version,
 * check-data) are answered first, in that order; anything else builds an Application, installs the
 * game into it and runs it. A parse error gives 2, help and version give 0, and check-data returns
 * its own 0 or 1.
 */
#include "app/Game.h"

#include "app/GameModules.h"

#include "platform/app/Application.h"
#include "platform/app/SdlDisplay.h"
#include "platform/base/Log.h"

#include <cstdio>

namespace Workbench
{
using namespace Anvil;

int RunGame(const std::vector<std::string>& aArgs, const std::string& aProgram)
{
    AppOptions options;
    std::string error;
    if (!ParseCommandLine(aArgs, options, error))
    {
        std::fprintf(stderr, "%s: %s\n", aProgram.c_str(), error.c_str());
        return 2;
    }
    if (options.help)
    {
        std::fputs(HelpText(aProgram).c_str(), stdout);
        return 0;
    }
    if (options.version)
    {
        std::puts(VersionText().c_str());
        return 0;
    }
    if (options.command == "check-data")
    {
        // No Application is built on this path, so the requested log level is applied by hand.
        Log::SetMinSeverity(options.logLevel);
        return CheckData();
    }
    // What the run would write and where it would start are checked before anything is opened.
    const auto refuse = [&aProgram](const std::string& aWhy)
    {
        std::fprintf(stderr, "%s: %s\n", aProgram.c_str(), aWhy.c_str());
        return BadCommandLineExitCode;
    };
    if (!CheckOutputPaths(options, error)) return refuse(error);
    if (!options.scene.empty() && !SceneExists(options.scene)) return refuse(NoSuchScene(options.scene));
    Application app(options);
    app.SetDisplayFactory(&SdlDisplay::Make);
    InstallGameModules(app);
    return app.Run();
}
} // namespace Workbench
