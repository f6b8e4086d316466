/*
 * Feeds tables of arguments and options to ParseCommandLine, ResolveDataDir and CheckOutputPaths
 * and checks the answer together with what is left behind. ParseCommandLine takes the arguments
 * without a program name, fills an AppOptions and reports failure through its return value and a
 * message. The failure tables set one option beforehand and read it again afterwards, so a refused
 * command line must not leave that option altered. The path tests skip the parser: they fill
 * AppOptions directly and check them against a scratch folder. ResolveDataDir reads environment
 * variables, which the whole process shares, so the steps of its test depend on their order.
 */
#include "platform/app/CommandLine.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace Anvil;

// Both spellings of a value, "--seconds=2.5" and "--frames" followed by "600", are mixed in one
// list, so each option must consume exactly its own arguments or the next one is misread.
// --screenshot-every takes two: the interval and the folder.
TEST(CommandLine, ParsesEveryOption)
{
    AppOptions o;
    std::string error;
    // Fatal on failure, because the field checks below mean nothing if the parse was refused.
    ASSERT_TRUE(ParseCommandLine({"--offscreen",
                                  "--frames",
                                  "600",
                                  "--seconds=2.5",
                                  "--data-dir",
                                  "/tmp/x",
                                  "--fixed-dt",
                                  "0.02",
                                  "--seed",
                                  "42",
                                  "--log-level",
                                  "warning",
                                  "--window",
                                  "500x900",
                                  "--autoplay=sloppy",
                                  "--autoplay-levels",
                                  "100",
                                  "--screenshot-every",
                                  "10",
                                  "/tmp/shots",
                                  "--level",
                                  "3",
                                  "--haptics",
                                  "--frame-hash"},
                                 o, error))
        << error;
    EXPECT_EQ(o.mode, AppMode::Offscreen);
    EXPECT_EQ(o.frames, 600);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    // 0.02 has no exact binary form, so this comparison allows a few float steps; 2.5 above is
    // exact.
    EXPECT_FLOAT_EQ(o.fixedDt, 0.02f);
    // A separate flag tells a seed of 0 given by the user from no seed at all.
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.logLevel, Severity::Warning);
    EXPECT_EQ(o.windowWidth, 500);
    EXPECT_EQ(o.windowHeight, 900);
    EXPECT_EQ(o.autoplay, "sloppy");
    EXPECT_EQ(o.autoplayLevels, 100);
    EXPECT_EQ(o.screenshotEvery, 10);
    EXPECT_EQ(o.screenshotDir, "/tmp/shots");
    EXPECT_EQ(o.level, 3);
    EXPECT_TRUE(o.haptics);
    EXPECT_TRUE(o.frameHash);
}

TEST(CommandLine, RejectsBadValuesWithoutTouchingOptions)
{
    // Some rows need more than a look at a single value. After a bare --autoplay the next option
    // must not be taken as its value, and --autoplay-levels is refused when --autoplay is absent,
    // even though 5 is a valid count.
    struct Case
    {
        std::vector<std::string> args;
        // Searched for as a substring of the message, so the rest of the wording may change
        // freely.
        const char* needle;
    } const cases[] = {
        {{"--frames", "ten"}, "--frames"},
        {{"--frames"}, "needs a value"},
        {{"--fixed-dt", "0"}, "--fixed-dt"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--window", "100"}, "--window"},
        {{"--log-level", "loud"}, "--log-level"},
        {{"--autoplay=lazy"}, "--autoplay"},
        {{"--bogus"}, "unknown option"},
        {{"--autoplay", "--autoplay-levels", "0"}, "--autoplay-levels"},
        {{"--autoplay", "--autoplay-levels=-3"}, "--autoplay-levels"},
        {{"--headless", "--autoplay-levels", "5"}, "give --autoplay too"},
        {{"play-now"}, "unknown command"},
    };
    for (const Case& c : cases)
    {
        AppOptions o;
        // No row asks for 7 frames, so finding 7 afterwards shows the failed parse left this field
        // alone.
        o.frames = 7;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.needle), std::string::npos) << error;
        EXPECT_EQ(o.frames, 7);
    }
}

TEST(CommandLine, DataDirFollowsXdgThenHome)
{
    // A folder given explicitly wins whatever the environment holds.
    EXPECT_EQ(ResolveDataDir("/given"), "/given");
    // The last argument 1 overwrites a value inherited from the shell; with 0 an existing one
    // would stay and the result would depend on the machine.
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(ResolveDataDir(""), "/xdg/workbench");
    // A relative XDG_DATA_HOME is invalid and ignored.
    setenv("XDG_DATA_HOME", "relative", 1);
    // A known HOME makes the fallback path predictable.
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(ResolveDataDir(""), "/home/p/.local/share/workbench");
    // Removed so that the relative value does not reach later tests in the same process.
    unsetenv("XDG_DATA_HOME");
}

// Every one of these was accepted once and then ran for ever, did nothing or did the wrong thing.
TEST(CommandLine, RefusesWhatARunCannotDoWithOneMessageNamingTheOption)
{
    // The C library's strtod accepts "nan", "inf", " 5" and "0x10", so a conversion that merely
    // succeeds is not enough for these rows. 1e999 is too large for a double, 99999999999 for a
    // 32-bit int, and 18446744073709551616 is 2^64, one more than a 64-bit seed can hold. "s.txt"
    // and "./s.txt" differ as text but name one file, so --record and --replay cannot be compared
    // as plain strings.
    struct Case
    {
        std::vector<std::string> args;
        const char* needle;
    } const cases[] = {
        {{"--frames", "1", "--seconds", "nan"}, "--seconds"},
        {{"--frames", "1", "--seconds", "inf"}, "--seconds"},
        {{"--frames", "1", "--seconds=1e999"}, "--seconds"},
        {{"--frames", "1", "--seconds", " 5"}, "--seconds"},
        {{"--frames", "1", "--seconds", "0x10"}, "--seconds"},
        {{"--frames", "1", "--fixed-dt", "nan"}, "--fixed-dt"},
        {{"--frames", "1", "--fixed-dt", "1e-40"}, "--fixed-dt"},
        {{"--frames", "1", "--fixed-dt", "0.00009"}, "--fixed-dt"},
        {{"--frames", "1", "--fixed-dt", "inf"}, "--fixed-dt"},
        {{"--headless=yes", "--frames", "1"}, "--headless takes no value"},
        {{"--offscreen=1", "--frames", "1"}, "--offscreen takes no value"},
        {{"--haptics=no"}, "--haptics takes no value"},
        {{"--scene="}, "--scene needs a value"},
        {{"--scene", ""}, "--scene needs a value"},
        {{"--data-dir="}, "--data-dir needs a value"},
        {{"--screenshot="}, "--screenshot needs a value"},
        {{"--replay="}, "--replay needs a value"},
        {{"--record", ""}, "--record needs a value"},
        {{"--screenshot-every", "5", ""}, "--screenshot-every"},
        {{"--screenshot-every", "0", "shots"}, "--screenshot-every"},
        {{"--level", "-3"}, "--level"},
        {{"--level", "99999999999"}, "--level"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "12abc"}, "--seed"},
        {{"--headless", "--frames", "5", "--screenshot", "x.png"}, "--screenshot needs a picture"},
        {{"--headless", "--frames", "5", "--screenshot-every", "1", "shots"},
         "--screenshot-every needs a picture"},
        {{"--headless", "--offscreen", "--frames", "5"}, "exclude each other"},
        {{"--headless"}, "--frames N or --seconds S"},
        {{"--offscreen", "--seed", "4"}, "--frames N or --seconds S"},
        {{"--record", "s.txt", "--replay", "./s.txt"}, "same file"},
    };
    for (const Case& c : cases)
    {
        AppOptions o;
        o.level = 7;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.needle), std::string::npos) << c.args[0] << ": " << error;
        // The message must fit on one line, which rules out a trailing newline too.
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
        EXPECT_EQ(o.level, 7);
    }
}

TEST(CommandLine, AcceptsEverySeedAndRunsThatEndByThemselves)
{
    // --frames, --seconds, --replay and --autoplay each count as an end for a headless run, so no
    // second limit is needed beside them.
    struct Case
    {
        std::vector<std::string> args;
        // 18446744073709551615 is 2^64 - 1, the largest seed, and "-1" wraps round to the same
        // number. 9223372036854775808 is 2^63, one above the signed maximum, so parsing through a
        // signed 64-bit type would lose it.
        std::uint64_t seed;
    } const cases[] = {
        {{"--headless", "--frames", "1", "--seed", "18446744073709551615"}, 18446744073709551615ull},
        {{"--headless", "--frames", "1", "--seed", "-1"}, 18446744073709551615ull},
        {{"--headless", "--seconds", "0.5", "--seed", "9223372036854775808"}, 9223372036854775808ull},
        {{"--headless", "--replay", "session.txt", "--seed", "0"}, 0},
        {{"--headless", "--autoplay", "--seed", "7"}, 7},
        {{"--seed", "3"}, 3}, // a window ends when it is closed
    };
    for (const Case& c : cases)
    {
        AppOptions o;
        std::string error;
        EXPECT_TRUE(ParseCommandLine(c.args, o, error)) << c.args.back() << ": " << error;
        EXPECT_TRUE(o.seedGiven);
        EXPECT_EQ(o.seed, c.seed);
    }
    // The level list is the game's: any level number of the right form passes here.
    AppOptions o;
    std::string error;
    EXPECT_TRUE(ParseCommandLine({"--level", "999999"}, o, error)) << error;
    EXPECT_EQ(o.level, 999999);
    // 0.0001 is accepted while 0.00009 is refused in the table above, which pins the lower limit
    // between the two.
    EXPECT_TRUE(ParseCommandLine({"--fixed-dt", "0.0001", "--headless", "--frames", "2"}, o, error)) << error;
}

class OutputPaths : public ::testing::Test
{
  protected:
    // A regular file that the cases use where a folder is expected.
    void SetUp() override { scratch.Write("plain-file", "x"); }
    Anvil::Test::TempDir scratch;
    // Initialised from scratch, so it must stay declared after it: members are constructed in
    // order of declaration.
    const std::filesystem::path dir{scratch.Path()};
};

// A screenshot or record file needs an existing parent folder. The folder for numbered frames may
// itself be missing, but its parent must exist.
TEST_F(OutputPaths, WhatTheRunWritesMustHaveAFolderAndNothingIsMade)
{
    struct Case
    {
        const char* what;
        AppOptions options;
        const char* needle; // nullptr: accepted
    };
    // Builds default options with just the change a row makes, so each row shows the one setting
    // it is about.
    const auto with = [](auto aSet)
    {
        AppOptions o;
        aSet(o);
        return o;
    };
    const std::string d = dir.string();
    // "a.png" has an empty parent path, which has to be read as the current folder and not as a
    // missing one.
    const Case cases[] = {
        {"shot in an existing folder", with([&](AppOptions& o) { o.screenshot = d + "/a.png"; }), nullptr},
        {"shot in the current folder", with([&](AppOptions& o) { o.screenshot = "a.png"; }), nullptr},
        {"shot in a missing folder", with([&](AppOptions& o) { o.screenshot = d + "/no/such/a.png"; }),
         "does not exist"},
        {"shot under a file", with([&](AppOptions& o) { o.screenshot = d + "/plain-file/a.png"; }),
         "not a folder"},
        {"shot onto a folder", with([&](AppOptions& o) { o.screenshot = d; }), "is a folder"},
        {"record in a missing folder", with([&](AppOptions& o) { o.recordFile = d + "/no/s.txt"; }),
         "--record"},
        {"frames into a new folder",
         with(
             [&](AppOptions& o)
             {
                 o.screenshotEvery = 1;
                 // With the trailing slash, parent_path() gives ".../shots" and not the folder
                 // above it, so the slash must be dealt with before the parent is looked up.
                 o.screenshotDir = d + "/shots/";
             }),
         nullptr},
        {"frames into a folder of a missing parent",
         with(
             [&](AppOptions& o)
             {
                 o.screenshotEvery = 1;
                 o.screenshotDir = d + "/no/shots";
             }),
         "--screenshot-every"},
        {"frames into a file",
         with(
             [&](AppOptions& o)
             {
                 o.screenshotEvery = 1;
                 o.screenshotDir = d + "/plain-file";
             }),
         "not a folder"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_EQ(CheckOutputPaths(c.options, error), c.needle == nullptr) << c.what << ": " << error;
        if (c.needle)
        {
            EXPECT_NE(error.find(c.needle), std::string::npos) << c.what << ": " << error;
        }
    }
    // The rows above named paths below "no" and "shots"; neither may appear, since the check only
    // looks and leaves making folders to the run.
    EXPECT_FALSE(std::filesystem::exists(dir / "no"));
    EXPECT_FALSE(std::filesystem::exists(dir / "shots")) << "checking makes nothing";
}
