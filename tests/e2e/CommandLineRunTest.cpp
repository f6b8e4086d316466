// The real executable refuses command lines it cannot carry out: one line on standard error, a
// non-zero exit, and nothing done (no data directory, no files, no endless run).
#include "tests/e2e/GameProcess.h"

#include <algorithm>

namespace
{
using namespace Workbench::Test;

using CommandLineRun = GameRun;

// Counts newline characters, so a last line without one is not counted.
int Lines(const std::string& aText)
{
    return static_cast<int>(std::count(aText.begin(), aText.end(), '\n'));
}

TEST_F(CommandLineRun, EveryBadCommandLineGetsOneLineAndExitCode2BeforeAnyWork)
{
    // Starts with a space so that it can be appended to the arguments of a case. The case with an
    // empty --data-dir= leaves it out, as that option is what it checks.
    const std::string data = " --data-dir " + (dir / "data").string();
    struct Case
    {
        std::string args;
        // Text the message must contain, so that a case can't pass by being refused for some other
        // reason.
        const char* needle;
    } const cases[] = {
        {"--headless --seconds nan" + data, "--seconds"},
        {"--headless --seconds inf" + data, "--seconds"},
        {"--headless --frames 5 --fixed-dt 1e-40" + data, "--fixed-dt"},
        {"--headless --frames 5 --fixed-dt nan" + data, "--fixed-dt"},
        {"--headless=yes --frames 5" + data, "--headless takes no value"},
        {"--headless --frames 5 --scene=" + data, "--scene needs a value"},
        {"--headless --frames 5 --data-dir=", "--data-dir needs a value"},
        {"--headless --frames 5 --level 99999999999" + data, "--level"},
        {"--headless --frames 5 --screenshot " + (dir / "x.png").string() + data,
         "--screenshot needs a picture"},
        {"--headless" + data, "--frames N or --seconds S"},
        {"--offscreen --frames 5 --screenshot " + (dir / "no" / "such" / "x.png").string() + data,
         "does not exist"},
        {"--offscreen --frames 5 --screenshot-every 1 /proc/nope/deeper" + data, "--screenshot-every"},
        {"--headless --frames 5 --scene Nope" + data, "the scenes are: Boot, "},
    };
    // All cases share one temporary folder, so something written by one would also fail the checks
    // on files in those after it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.args);
        const RunResult r = RunGame(c.args);
        EXPECT_EQ(r.exitCode, 2) << r.output;
        EXPECT_NE(r.output.find(c.needle), std::string::npos) << r.output;
        EXPECT_EQ(Lines(r.output), 1) << r.output;
        EXPECT_FALSE(fs::exists(dir / "data")) << "nothing is written for a refused run";
        // The missing parent folder of the screenshot case must not be created on the way to
        // refusing it.
        EXPECT_FALSE(fs::exists(dir / "no"));
    }
}

// The game's bot claims --autoplay: with nothing else to end it, a headless run ends once the bot has
// completed every listed level.
TEST_F(CommandLineRun, AHeadlessAutoplayRunEndsOnceTheBotHasPlayedEveryLevel)
{
    // Without --autoplay this would be refused, as the plain --headless case above is, for want of
    // --frames or --seconds; the bot gives the run its end.
    const RunResult r = RunGame("--headless --autoplay --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("autoplay finished after"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "data" / "prefs.json"));
}

// The seed is 2^64 - 1, the largest unsigned 64-bit value; reading it as a signed 64-bit number
// would overflow.
TEST_F(CommandLineRun, ASixtyFourBitSeedIsTaken)
{
    const RunResult r =
        RunGame("--headless --frames 3 --seed 18446744073709551615 --data-dir " + (dir / "data").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(CommandLineRun, AFolderForNumberedFramesThatCannotBeMadeFailsTheRun)
{
    // /proc takes no new folders, not even from root.
    const RunResult r = RunGame("--offscreen --frames 3 --screenshot-every 1 /proc/nope" + Common());
    // The parent, /proc, exists here, unlike that of /proc/nope/deeper in the table of refused
    // command lines. Only a non-zero code is asked for, not 2.
    EXPECT_NE(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("/proc/nope"), std::string::npos) << r.output;
}

// The -u options make env drop the variables that would lead to a display, so the result is the
// same on a desktop and on a machine without a screen. substr(1) removes the space that Common()
// starts with, as nothing stands before it here.
TEST_F(CommandLineRun, AWindowWithoutADisplayFailsClearlyInsteadOfRunningUnseen)
{
    // No --frames: before the fix this ran offscreen for ever.
    const RunResult r = RunGame("-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER", Common().substr(1));
    // 1 and not 2: the command line itself is valid, but the run can't be carried out in this
    // environment.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("no display"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("--offscreen or --headless"), std::string::npos) << r.output;
    EXPECT_EQ(Lines(r.output), 1) << r.output;
}

TEST_F(CommandLineRun, TheBuildFindsItsAssetsFromAnyFolder)
{
    // The check follows links, so a link whose target is gone fails it.
    EXPECT_TRUE(fs::is_regular_file(fs::path(WORKBENCH_BINARY_DIR) / "assets" / "Scenes" / "Boot.json"))
        << "a build folder anywhere carries a link to the assets beside the executable";
    // Starting from / rules out finding the assets relative to the current folder, and dropping
    // WORKBENCH_ASSETS rules out an override from the caller's environment.
    const RunResult r = RunCommand("cd / && env -u WORKBENCH_ASSETS " + std::string(WORKBENCH_BINARY_DIR) +
                                   "/workbench --headless --frames 5" + Common());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(CommandLineRun, AnInstalledGameFindsItsAssetsUnderShare)
{
    // Installed below the test's own folder, so nothing on the system is touched.
    const fs::path prefix = dir / "prefix";
    const RunResult install =
        RunCommand("cmake --install " + std::string(WORKBENCH_BINARY_DIR) + " --prefix " + prefix.string());
    // These three stop the test at a failed or partial install, whose output explains more than a
    // game that won't start.
    ASSERT_EQ(install.exitCode, 0) << install.output;
    ASSERT_TRUE(fs::is_regular_file(prefix / "bin" / "workbench")) << install.output;
    ASSERT_TRUE(fs::is_regular_file(prefix / "share" / "workbench" / "assets" / "Scenes" / "Boot.json"))
        << install.output;
    const RunResult r =
        RunCommand("cd / && env -u WORKBENCH_ASSETS " + (prefix / "bin" / "workbench").string() +
                   " --headless --frames 5" + Common());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    // A successful run doesn't tell which assets were used, since the build folder has its own. An
    // unknown scene makes the game print the folder it looked in, which must be the one under the
    // prefix.
    EXPECT_NE(RunCommand("cd / && env -u WORKBENCH_ASSETS " + (prefix / "bin" / "workbench").string() +
                         " --headless --frames 1 --scene Nope" + Common())
                  .output.find((prefix / "share" / "workbench" / "assets").string()),
              std::string::npos);
}
} // namespace
