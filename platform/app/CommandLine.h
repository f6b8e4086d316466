#pragma once
// The command line of the game executable.
#include "platform/base/Log.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Anvil
{
enum class AppMode
{
    Windowed,
    Offscreen,
    Headless,
};

struct AppOptions
{
    AppMode mode = AppMode::Windowed;
    std::string command;   // "" to play, or a sub-command such as "check-data"
    long long frames = -1; // stop after this many frames (-1: no limit)
    double seconds = -1;   // stop after this much game time (-1: no limit)
    std::string dataDir;   // resolved by ResolveDataDir when empty
    float fixedDt = 0;     // fixed frame time; 0: measured (windowed) or 1/60 (headless, offscreen)
    std::uint64_t seed = 0;
    bool seedGiven = false;
    Severity logLevel = Severity::Info;
    std::string scene;      // first scene instead of the boot scene
    std::string screenshot; // PNG of the last frame, written on exit
    int screenshotEvery = 0;
    std::string screenshotDir;
    int windowWidth = 414;
    int windowHeight = 896;
    std::string recordFile;
    std::string replayFile;
    int level = -1;
    std::string autoplay; // "", "perfect" or "sloppy"
    bool haptics = false;
    bool help = false;
    bool version = false;
};

// Parses argv; false with aError set on a bad option (nothing else is touched).
bool ParseCommandLine(const std::vector<std::string>& aArgs, AppOptions& aOut, std::string& aError);
std::string HelpText(const std::string& aProgram);
std::string VersionText();
// --data-dir, else $XDG_DATA_HOME/workbench, else ~/.local/share/workbench.
std::string ResolveDataDir(const std::string& aGiven);
// mkdir -p; false with a message when it cannot be made.
bool EnsureDirectory(const std::string& aPath, std::string& aError);
} // namespace Anvil
