/*
 * Turns command-line arguments into an AppOptions value and checks the places a run would write
 * to. ParseCommandLine reads the arguments one by one, then compares the collected options with
 * each other; it works on text alone and leaves the disk untouched. CheckOutputPaths takes the
 * parsed options and asks the file system whether the output files could be created, without
 * creating them. ResolveDataDir picks a folder name, which EnsureFolder can then make. Failures
 * come back as false with a one-line reason in aError, and nothing is kept between calls.
 */
#include "platform/app/CommandLine.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#ifndef WORKBENCH_VERSION
// Has to be a string literal, also when the build defines it: HelpText and VersionText join it to
// neighbouring literals at compile time.
#define WORKBENCH_VERSION "0.1.0"
#endif

namespace Anvil
{
namespace
{
// Succeeds when the whole text is one decimal number that fits: "12x", " 12", "+12" and "" are
// refused. aOut may stay unwritten on failure, so callers test the result before they look at the
// number.
bool ParseLong(const std::string& aText, long long& aOut)
{
    const char* b = aText.data();
    const char* e = b + aText.size();
    auto [p, ec] = std::from_chars(b, e, aOut);
    return ec == std::errc() && p == e;
}

// A seed is any 64-bit value: unsigned, or negative as its two's complement.
bool ParseSeed(const std::string& aText, std::uint64_t& aOut)
{
    // The unsigned parse goes first because it covers values above the signed range. It accepts no
    // minus sign, so "-1" falls through to ParseLong and ends up as 18446744073709551615.
    const char* b = aText.data();
    const char* e = b + aText.size();
    if (auto [p, ec] = std::from_chars(b, e, aOut); ec == std::errc() && p == e) return true;
    long long negative = 0;
    if (!ParseLong(aText, negative)) return false;
    aOut = static_cast<std::uint64_t>(negative);
    return true;
}

// Plain decimal numbers only: strtod would also take "nan", "inf", hex floats and leading blanks.
bool ParseFiniteDouble(const std::string& aText, double& aOut)
{
    if (aText.empty()) return false;
    // The filter looks at single characters, not at their order: "1-2" passes here and is refused
    // below, because strtod stops before the end of the text.
    for (char c : aText)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return false;
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier call would make a good number look bad. With it cleared, "1e999" is refused as out
    // of range.
    errno = 0;
    aOut = std::strtod(aText.c_str(), &end);
    return errno == 0 && end == aText.c_str() + aText.size() && std::isfinite(aOut);
}

std::string Quoted(const std::string& aText)
{
    return "\"" + aText + "\"";
}

// The folder a file would be written into: its parent, or the current folder.
std::filesystem::path FolderOf(const std::string& aFile)
{
    // "shots/a.png" gives "shots", while a bare "a.png" has an empty parent and would otherwise be
    // looked up as a folder with no name.
    const std::filesystem::path parent = std::filesystem::path(aFile).parent_path();
    return parent.empty() ? std::filesystem::path(".") : parent;
}

// Empty when aFolder is an existing folder this process may write into; else the reason.
std::string WhyNotWritable(const std::filesystem::path& aFolder)
{
    // Passing ec keeps the file system queries from throwing; a query that fails counts as "does
    // not exist" or "is not a folder".
    std::error_code ec;
    if (!std::filesystem::exists(aFolder, ec)) return "the folder " + aFolder.string() + " does not exist";
    if (!std::filesystem::is_directory(aFolder, ec)) return aFolder.string() + " is not a folder";
    // Creating an entry in a folder takes both write and search permission, hence the two flags.
    if (::access(aFolder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + aFolder.string() + " is not writable (" + std::strerror(errno) + ")";
    return {};
}
} // namespace

// The values already in aOut serve as defaults, and an option given twice keeps its last value. On
// failure aOut is unchanged, since the work happens on a copy that is stored at the very end.
bool ParseCommandLine(const std::vector<std::string>& aArgs, AppOptions& aOut, std::string& aError)
{
    AppOptions o = aOut;
    // Kept apart from o.mode until the loop is done, so that giving both switches is noticed in
    // either order.
    bool headless = false, offscreen = false;
    // Returns false so that a caller can store the reason and leave in one statement.
    const auto fail = [&aError](std::string aWhy)
    {
        aError = std::move(aWhy);
        return false;
    };
    for (std::size_t i = 0; i < aArgs.size(); ++i)
    {
        std::string arg = aArgs[i];
        std::string value;
        bool hasInline = false;
        if (arg.rfind("--", 0) == 0)
        {
            // Splits at the first '=', so a value may contain more of them: "--data-dir=a=b" gives
            // "a=b".
            const auto eq = arg.find('=');
            if (eq != std::string::npos)
            {
                value = arg.substr(eq + 1);
                arg = arg.substr(0, eq);
                hasInline = true;
            }
        }
        // The option's value, inline (--scene=Boot) or the next argument; never empty.
        const auto next = [&](std::string& aValue) -> bool
        {
            // Taking the next argument advances i, which keeps the loop from reading it again as
            // an option. It is taken even when it starts with a dash, which is what lets "--seed
            // -5" work.
            if (hasInline)
                aValue = value;
            else if (i + 1 < aArgs.size())
                aValue = aArgs[++i];
            else
                return fail(arg + " needs a value");
            if (aValue.empty()) return fail(arg + " needs a value, got an empty one");
            return true;
        };
        // A switch: "--headless=yes" is a mistake, not a yes.
        const auto flag = [&](bool& aFlag) -> bool
        {
            if (hasInline) return fail(arg + " takes no value, got " + Quoted(value));
            aFlag = true;
            return true;
        };
        std::string v;
        // Carries the result of flag or next to the check after the chain; branches that parse a
        // number return at once instead.
        bool ok = true;
        if (arg == "--help" || arg == "-h")
            ok = flag(o.help);
        else if (arg == "--version")
            ok = flag(o.version);
        else if (arg == "--headless")
            ok = flag(headless);
        else if (arg == "--offscreen")
            ok = flag(offscreen);
        else if (arg == "--haptics")
            ok = flag(o.haptics);
        else if (arg == "--frame-hash")
            ok = flag(o.frameHash);
        else if (arg == "--autoplay")
            o.autoplay = hasInline ? value : "perfect";
        else if (arg == "--autoplay-levels")
        {
            long long n;
            if (!next(v)) return false;
            // The parse has to come first in the condition, as n has no value until it succeeds.
            // The INT_MAX bound makes the cast to int below lossless.
            if (!ParseLong(v, n) || n < 1 || n > INT_MAX)
                return fail("--autoplay-levels expects a number of levels, 1 or more, got " + Quoted(v));
            o.autoplayLevels = static_cast<int>(n);
        }
        else if (arg == "--frames")
        {
            long long n;
            if (!next(v)) return false;
            // 0 is accepted but negatives are not: a negative count stands for "no limit given" in
            // the check for runs without a window.
            if (!ParseLong(v, n) || n < 0)
                return fail("--frames expects a whole number of frames, got " + Quoted(v));
            o.frames = n;
        }
        else if (arg == "--seconds")
        {
            double s;
            if (!next(v)) return false;
            // Negative values are refused for the same reason as with --frames.
            if (!ParseFiniteDouble(v, s) || s < 0)
                return fail("--seconds expects a number of seconds, 0 or more, got " + Quoted(v));
            o.seconds = s;
        }
        else if (arg == "--fixed-dt")
        {
            double s;
            if (!next(v)) return false;
            // The bounds are compared as double, before the value is narrowed to float. The
            // message and HelpText spell the range out by hand, so a change to the constants has
            // to be repeated in both.
            if (!ParseFiniteDouble(v, s) || s < MinFixedFrameTime || s > MaxFixedFrameTime)
                return fail("--fixed-dt expects seconds per frame from 0.0001 to 1, got " + Quoted(v));
            o.fixedDt = static_cast<float>(s);
        }
        else if (arg == "--seed")
        {
            if (!next(v)) return false;
            if (!ParseSeed(v, o.seed))
                return fail("--seed expects a whole number (64 bits), got " + Quoted(v));
            // A separate flag is needed because every 64-bit value, 0 included, is a valid seed
            // and none is left to mean "not given".
            o.seedGiven = true;
        }
        else if (arg == "--log-level")
        {
            if (!next(v)) return false;
            if (!Log::ParseSeverity(v, o.logLevel))
                return fail("--log-level expects verbose, info, warning or error, got " + Quoted(v));
        }
        else if (arg == "--data-dir")
            ok = next(o.dataDir);
        else if (arg == "--scene")
            ok = next(o.scene);
        else if (arg == "--screenshot")
            ok = next(o.screenshot);
        else if (arg == "--screenshot-every")
        {
            long long n;
            if (!next(v)) return false;
            // This option takes two values. For "--screenshot-every 60 shots", next has moved i
            // onto "60", so the folder is at i + 1; with "--screenshot-every=60 shots" i is still
            // on the option and the folder is again at i + 1.
            if (!ParseLong(v, n) || n <= 0 || n > INT_MAX || i + 1 >= aArgs.size() || aArgs[i + 1].empty())
                return fail("--screenshot-every expects a frame count and a folder, e.g. --screenshot-every "
                            "60 shots");
            o.screenshotEvery = static_cast<int>(n);
            // Steps over the folder, which would otherwise be read as a command.
            o.screenshotDir = aArgs[++i];
        }
        else if (arg == "--window")
        {
            if (!next(v)) return false;
            // "414x896" splits at index 3 into "414" and "896". In "414x896x2" the second part is
            // "896x2", which ParseLong refuses as a whole.
            const auto x = v.find('x');
            long long w = 0, h = 0;
            if (x == std::string::npos || !ParseLong(v.substr(0, x), w) || !ParseLong(v.substr(x + 1), h) ||
                w < MinWindowSide || h < MinWindowSide || w > MaxWindowSide || h > MaxWindowSide)
                return fail("--window expects WIDTHxHEIGHT from 64 to 16384, e.g. 414x896, got " + Quoted(v));
            o.windowWidth = static_cast<int>(w);
            o.windowHeight = static_cast<int>(h);
        }
        else if (arg == "--record")
            ok = next(o.recordFile);
        else if (arg == "--replay")
            ok = next(o.replayFile);
        else if (arg == "--level")
        {
            long long n;
            if (!next(v)) return false;
            if (!ParseLong(v, n) || n < 0 || n > INT_MAX)
                return fail("--level expects a level number, 0 or more, got " + Quoted(v));
            o.level = static_cast<int>(n);
        }
        else if (!arg.empty() && arg[0] != '-' && o.command.empty())
            o.command = arg;
        else
            return fail("unknown option " + aArgs[i] + " (see --help)");
        // The lambda that failed has already filled aError.
        if (!ok) return false;
    }

    // From here on the options are checked against each other, which has to wait until every
    // argument has been read.
    if (headless && offscreen) return fail("--headless and --offscreen exclude each other; pick one");
    // With neither switch given, the mode the caller passed in stays, and the checks below apply
    // to it too.
    o.mode = headless ? AppMode::Headless : offscreen ? AppMode::Offscreen : o.mode;
    // Checked here rather than in the loop, where a bare --autoplay is stored as "perfect". Its
    // value can only be given inline: in "--autoplay sloppy" the second word is taken as a command
    // and refused below.
    if (!o.autoplay.empty() && o.autoplay != "perfect" && o.autoplay != "sloppy")
        return fail("--autoplay expects perfect or sloppy, got " + Quoted(o.autoplay));
    if (o.autoplayLevels > 0 && o.autoplay.empty())
        return fail("--autoplay-levels counts the levels the bot plays: give --autoplay too");
    if (!o.command.empty() && o.command != "check-data")
        return fail("unknown command " + o.command + " (see --help)");
    if (o.mode == AppMode::Headless && !o.screenshot.empty())
        return fail("--screenshot needs a picture: run with --offscreen or in a window, not --headless");
    if (o.mode == AppMode::Headless && o.screenshotEvery > 0)
        return fail(
            "--screenshot-every needs a picture: run with --offscreen or in a window, not --headless");
    // Normalising makes "./a.rec" and "a.rec" equal. The comparison is on the text of the paths,
    // so neither file has to exist.
    if (!o.recordFile.empty() && !o.replayFile.empty() &&
        std::filesystem::path(o.recordFile).lexically_normal() ==
            std::filesystem::path(o.replayFile).lexically_normal())
        return fail("--record and --replay name the same file; recording would overwrite the replay");
    // Nobody can close a window that is not there: such a run needs something that ends it.
    const bool play = o.command.empty() && !o.help && !o.version;
    if (play && o.mode != AppMode::Windowed && o.frames < 0 && o.seconds < 0 && o.replayFile.empty() &&
        o.autoplay.empty())
        return fail(
            std::string(o.mode == AppMode::Headless ? "--headless" : "--offscreen") +
            " runs have no window to close: give --frames N or --seconds S (or --replay, --autoplay)");
    // The single write to aOut, reached when every check has passed.
    aOut = o;
    return true;
}

bool CheckOutputPaths(const AppOptions& aOptions, std::string& aError)
{
    // An empty path means the option was not given and passes. The is_directory test comes first
    // because a folder's parent may well be writable, and the second test would then accept it.
    const auto check = [&aError](const char* aOption, const std::string& aFile) -> bool
    {
        if (aFile.empty()) return true;
        std::error_code ec;
        if (std::filesystem::is_directory(aFile, ec))
        {
            aError = std::string(aOption) + " " + aFile + ": that is a folder, not a file";
            return false;
        }
        if (const std::string why = WhyNotWritable(FolderOf(aFile)); !why.empty())
        {
            aError = std::string(aOption) + " " + aFile + ": " + why;
            return false;
        }
        return true;
    };
    // Stops at the first bad path, so aError describes one problem at a time.
    if (!check("--screenshot", aOptions.screenshot) || !check("--record", aOptions.recordFile)) return false;
    if (aOptions.screenshotEvery > 0)
    {
        // The folder itself may be made, but not its parents.
        std::error_code ec;
        std::filesystem::path dir = std::filesystem::path(aOptions.screenshotDir).lexically_normal();
        // "shots/" has an empty file name after normalising, and FolderOf would return "shots"
        // itself, demanding that the folder exists already. Dropping the slash makes its parent
        // the folder that gets tested.
        if (dir.filename().empty()) dir = dir.parent_path();
        // An existing folder must be writable itself; for a missing one the parent must be, since
        // the folder will be created there.
        const std::string why =
            std::filesystem::exists(dir, ec) ? WhyNotWritable(dir) : WhyNotWritable(FolderOf(dir.string()));
        if (!why.empty())
        {
            aError = "--screenshot-every " + aOptions.screenshotDir + ": " + why;
            return false;
        }
    }
    return true;
}

std::string HelpText(const std::string& aProgram)
{
    // The limits and defaults in this text are typed in, not taken from the constants, so they
    // have to be kept in step with the parser by hand.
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
           "  (default)                 a window: mouse or touch as the finger, Escape is back,\n"
           "                            Ctrl+Q quits\n"
           "  --offscreen               render with OpenGL into an offscreen surface (no display needed)\n"
           "  --headless                no window and no GPU; fixed frame time\n"
           "\n"
           "Options:\n"
           "  --frames N                stop after N frames\n"
           "  --seconds S               stop after S seconds of game time (unscaled: a paused game\n"
           "                            still ends); headless and offscreen runs need one of the two,\n"
           "                            or --replay (ends with the recording) or --autoplay\n"
           "  --fixed-dt S              fixed frame time in seconds, 0.0001 to 1 (headless default 1/60)\n"
           "  --data-dir DIR            progress, captured textures and logs (default\n"
           "                            $XDG_DATA_HOME/workbench, else ~/.local/share/workbench)\n"
           "  --seed N                  seed of the random source (any 64-bit number)\n"
           "  --log-level L             verbose, info, warning or error (default info)\n"
           "  --scene NAME              start in this scene instead of the boot scene\n"
           "  --level N                 start at level N\n"
           "  --window WxH              window size (default 414x896)\n"
           "  --screenshot FILE         write the last rendered frame as PNG on exit (its folder must "
           "exist)\n"
           "  --screenshot-every N DIR  write every Nth frame as a numbered PNG into DIR\n"
           "                            (made when missing; its parent must exist)\n"
           "  --record FILE             record the input of this session\n"
           "  --replay FILE             replay a recorded input session\n"
           "  --autoplay[=perfect|sloppy]  a bot plays the levels\n"
           "  --autoplay-levels N       the bot ends the run after N completed levels (default: once\n"
           "                            every listed level is done; a window plays on)\n"
           "  --haptics                 log haptic feedback (the desktop has none)\n"
           "  --frame-hash              log a hash of the last frame's scenes on exit (a replay\n"
           "                            shows the same hash as its recording)\n"
           "  --version                 print the version\n"
           "  --help                    this text\n";
}

std::string VersionText()
{
    return "workbench " WORKBENCH_VERSION;
}

// Composes a path and creates nothing. A given folder is returned as it is; otherwise the order is
// XDG_DATA_HOME, HOME, then a folder below the current one.
std::string ResolveDataDir(const std::string& aGiven)
{
    if (!aGiven.empty()) return aGiven;
    // An empty or relative XDG_DATA_HOME is passed over in favour of HOME. "/srv/d" gives
    // "/srv/d/workbench".
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/')
        return std::string(xdg) + "/workbench";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/workbench";
    return "./workbench-data";
}

// Succeeds for a folder that exists already as well as for one it has just made, provided this
// process may write into it.
bool EnsureFolder(const std::string& aPath, std::string& aError)
{
    std::error_code ec;
    // Only the folder itself: a typo in a parent must not scatter folders around the disk.
    std::filesystem::create_directory(aPath, ec);
    // Looks at the outcome instead of create_directory's return value, which is false for a folder
    // that was already there.
    if (!std::filesystem::is_directory(aPath))
    {
        // ec holds the system's reason when creation failed; without one, the path is taken by
        // something that is not a folder.
        aError =
            "cannot make the folder " + aPath + (ec ? ": " + ec.message() : std::string(": not a folder"));
        return false;
    }
    // A folder that already existed may belong to someone else, so its permissions are tested as
    // well.
    if (::access(aPath.c_str(), W_OK | X_OK) != 0)
    {
        aError = "the folder " + aPath + " is not writable (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}
} // namespace Anvil
