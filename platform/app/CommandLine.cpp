#include "platform/app/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#ifndef WORKBENCH_VERSION
#define WORKBENCH_VERSION "0.1.0"
#endif

namespace Anvil
{
namespace
{
bool ParseLong(const std::string& aText, long long& aOut)
{
    const char* b = aText.data();
    const char* e = b + aText.size();
    auto [p, ec] = std::from_chars(b, e, aOut);
    return ec == std::errc() && p == e;
}

bool ParseDouble(const std::string& aText, double& aOut)
{
    if (aText.empty()) return false;
    char* end = nullptr;
    errno = 0;
    aOut = std::strtod(aText.c_str(), &end);
    return errno == 0 && end == aText.c_str() + aText.size();
}
} // namespace

bool ParseCommandLine(const std::vector<std::string>& aArgs, AppOptions& aOut, std::string& aError)
{
    AppOptions o = aOut;
    for (std::size_t i = 0; i < aArgs.size(); ++i)
    {
        std::string arg = aArgs[i];
        std::string value;
        bool hasInline = false;
        if (arg.rfind("--", 0) == 0)
        {
            const auto eq = arg.find('=');
            if (eq != std::string::npos)
            {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInline = true;
            }
        }
        auto next = [&](std::string& aValue) -> bool
        {
            if (hasInline)
            {
                aValue = value;
                return true;
            }
            if (i + 1 >= aArgs.size())
            {
                aError = arg + " needs a value";
                return false;
            }
            aValue = aArgs[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h")
            o.help = true;
        else if (arg == "--version")
            o.version = true;
        else if (arg == "--headless")
            o.mode = AppMode::Headless;
        else if (arg == "--offscreen")
            o.mode = AppMode::Offscreen;
        else if (arg == "--haptics")
            o.haptics = true;
        else if (arg == "--autoplay")
            o.autoplay = hasInline ? value : "perfect";
        else if (arg == "--frames")
        {
            long long n;
            if (!next(v)) return false;
            if (!ParseLong(v, n) || n < 0)
            {
                aError = "--frames expects a whole number of frames, got \"" + v + "\"";
                return false;
            }
            o.frames = n;
        }
        else if (arg == "--seconds")
        {
            double s;
            if (!next(v)) return false;
            if (!ParseDouble(v, s) || s < 0)
            {
                aError = "--seconds expects a number of seconds, got \"" + v + "\"";
                return false;
            }
            o.seconds = s;
        }
        else if (arg == "--fixed-dt")
        {
            double s;
            if (!next(v)) return false;
            if (!ParseDouble(v, s) || s <= 0 || s > 1)
            {
                aError = "--fixed-dt expects seconds per frame between 0 and 1, got \"" + v + "\"";
                return false;
            }
            o.fixedDt = static_cast<float>(s);
        }
        else if (arg == "--seed")
        {
            long long n;
            if (!next(v)) return false;
            if (!ParseLong(v, n))
            {
                aError = "--seed expects a whole number, got \"" + v + "\"";
                return false;
            }
            o.seed = static_cast<std::uint64_t>(n);
            o.seedGiven = true;
        }
        else if (arg == "--log-level")
        {
            if (!next(v)) return false;
            if (!Log::ParseSeverity(v, o.logLevel))
            {
                aError = "--log-level expects verbose, info, warning or error, got \"" + v + "\"";
                return false;
            }
        }
        else if (arg == "--data-dir")
        {
            if (!next(o.dataDir)) return false;
        }
        else if (arg == "--scene")
        {
            if (!next(o.scene)) return false;
        }
        else if (arg == "--screenshot")
        {
            if (!next(o.screenshot)) return false;
        }
        else if (arg == "--screenshot-every")
        {
            long long n;
            if (!next(v)) return false;
            if (!ParseLong(v, n) || n <= 0 || i + 1 >= aArgs.size())
            {
                aError = "--screenshot-every expects a frame count and a directory";
                return false;
            }
            o.screenshotEvery = static_cast<int>(n);
            o.screenshotDir = aArgs[++i];
        }
        else if (arg == "--window")
        {
            if (!next(v)) return false;
            const auto x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) ||
                w < 64 || h < 64 || w > 16384 || h > 16384)
            {
                aError = "--window expects WIDTHxHEIGHT, e.g. 414x896, got \"" + v + "\"";
                return false;
            }
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        }
        else if (arg == "--record")
        {
            if (!next(o.recordFile)) return false;
        }
        else if (arg == "--replay")
        {
            if (!next(o.replayFile)) return false;
        }
        else if (arg == "--level")
        {
            long long n;
            if (!next(v)) return false;
            if (!ParseLong(v, n) || n < 0 || n > 1'000'000)
            {
                aError = "--level expects a level number, got \"" + v + "\"";
                return false;
            }
            o.level = static_cast<int>(n);
        }
        else if (!arg.empty() && arg[0] != '-' && o.command.empty())
            o.command = arg;
        else
        {
            aError = "unknown option " + aArgs[i] + " (see --help)";
            return false;
        }
    }
    if (!o.autoplay.empty() && o.autoplay != "perfect" && o.autoplay != "sloppy")
    {
        aError = "--autoplay expects perfect or sloppy, got \"" + o.autoplay + "\"";
        return false;
    }
    if (!o.command.empty() && o.command != "check-data")
    {
        aError = "unknown command " + o.command + " (see --help)";
        return false;
    }
    aOut = o;
    return true;
}

std::string HelpText(const std::string& aProgram)
{
    return "Workbench " WORKBENCH_VERSION " - make products to customers' orders in a small workshop.\n"
           "\n"
           "Usage: " +
           aProgram +
           " [options]\n"
           "       " +
           aProgram +
           " check-data      load every designer file and report broken ones\n"
           "\n"
           "Modes:\n"
           "  (default)                 a window, mouse or touch as the finger, Space, Escape (back)\n"
           "  --offscreen               render with OpenGL into an offscreen surface (no display needed)\n"
           "  --headless                no window and no GPU; fixed frame time\n"
           "\n"
           "Options:\n"
           "  --frames N                stop after N frames\n"
           "  --seconds S               stop after S seconds of game time\n"
           "  --fixed-dt S              fixed frame time in seconds (headless default 1/60)\n"
           "  --data-dir DIR            progress, captured textures and logs (default\n"
           "                            $XDG_DATA_HOME/workbench, else ~/.local/share/workbench)\n"
           "  --seed N                  seed of the random source\n"
           "  --log-level L             verbose, info, warning or error (default info)\n"
           "  --scene NAME              start in this scene instead of the boot scene\n"
           "  --level N                 start at level N\n"
           "  --window WxH              window size (default 414x896)\n"
           "  --screenshot FILE         write the last rendered frame as PNG on exit\n"
           "  --screenshot-every N DIR  write every Nth frame as a numbered PNG into DIR\n"
           "  --record FILE             record the input of this session\n"
           "  --replay FILE             replay a recorded input session\n"
           "  --autoplay[=perfect|sloppy]  a bot plays the levels\n"
           "  --haptics                 log haptic feedback (the desktop has none)\n"
           "  --version                 print the version\n"
           "  --help                    this text\n";
}

std::string VersionText()
{
    return "workbench " WORKBENCH_VERSION;
}

std::string ResolveDataDir(const std::string& aGiven)
{
    if (!aGiven.empty()) return aGiven;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::string(xdg) + "/workbench";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/workbench";
    return "./workbench-data";
}

bool EnsureDirectory(const std::string& aPath, std::string& aError)
{
    std::error_code ec;
    std::filesystem::create_directories(aPath, ec);
    if (ec && !std::filesystem::is_directory(aPath))
    {
        aError = "cannot create the data directory " + aPath + ": " + ec.message();
        return false;
    }
    if (!std::filesystem::is_directory(aPath))
    {
        aError = "the data directory " + aPath + " is not a directory";
        return false;
    }
    return true;
}
} // namespace Anvil
