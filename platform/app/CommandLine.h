#pragma once
// The command line of the game executable.
//
// ParseCommandLine checks the form of every option and the options against each other, without
// touching the file system: a bad line is refused with one message and nothing else is done.
// CheckOutputPaths then checks, still before any work, that what the run will write can be written
// (--screenshot, --screenshot-every, --record). The game prints either message as one line and exits
// with BadCommandLineExitCode. What only the game knows (the scenes there are, the length of the level
// list) it checks itself and refuses through Application::RefuseCommandLine with the same exit code.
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

// The exit code of a run refused because of its command line.
inline constexpr int BadCommandLineExitCode = 2;
// The shortest fixed frame time accepted: 10,000 frames a second. Anything shorter would make
// --seconds runs crawl and, below float precision, never advance the clock at all.
inline constexpr double MinFixedFrameTime = 1e-4;
inline constexpr double MaxFixedFrameTime = 1.0;
// The window sizes accepted, each side in pixels (a replay's recorded screen too).
inline constexpr int MinWindowSide = 64;
inline constexpr int MaxWindowSide = 16384;

struct AppOptions
{
    AppMode mode = AppMode::Windowed;
    std::string command;   // "" to play, or a sub-command such as "check-data"
    long long frames = -1; // stop after this many frames (-1: no limit)
    double seconds = -1;   // stop after this much unscaled game time (-1: no limit)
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
    int level = -1;          // the form is checked here; the game checks it against its level list
    std::string autoplay;    // "", "perfect" or "sloppy"
    int autoplayLevels = -1; // the bot ends the run after this many completed levels (-1: the level list)
    bool haptics = false;
    bool frameHash = false; // log the hash of the last frame's scenes on exit (platform/app/FrameHash.h)
    bool help = false;
    bool version = false;
};

// Parses argv; false with aError set on a bad option or a combination that cannot work (nothing else
// is touched).
bool ParseCommandLine(const std::vector<std::string>& aArgs, AppOptions& aOut, std::string& aError);
// False with aError set when a file the run is asked to write cannot be written: the folder of
// --screenshot or --record is missing or read-only, the --screenshot-every folder cannot be made there.
// Creates nothing.
bool CheckOutputPaths(const AppOptions& aOptions, std::string& aError);
std::string HelpText(const std::string& aProgram);
std::string VersionText();
// --data-dir, else $XDG_DATA_HOME/workbench, else ~/.local/share/workbench.
std::string ResolveDataDir(const std::string& aGiven);
// Makes aPath when missing (not its parents); false with a message when it is not a writable folder.
bool EnsureFolder(const std::string& aPath, std::string& aError);
} // namespace Anvil
