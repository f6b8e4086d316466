#include "platform/app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Anvil;

TEST(CommandLine, ParsesEveryOption)
{
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseCommandLine({"--headless",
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
                                  "--screenshot-every",
                                  "10",
                                  "/tmp/shots",
                                  "--level",
                                  "3",
                                  "--haptics"},
                                 o, error))
        << error;
    EXPECT_EQ(o.mode, AppMode::Headless);
    EXPECT_EQ(o.frames, 600);
    EXPECT_DOUBLE_EQ(o.seconds, 2.5);
    EXPECT_EQ(o.dataDir, "/tmp/x");
    EXPECT_FLOAT_EQ(o.fixedDt, 0.02f);
    EXPECT_TRUE(o.seedGiven);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.logLevel, Severity::Warning);
    EXPECT_EQ(o.windowWidth, 500);
    EXPECT_EQ(o.windowHeight, 900);
    EXPECT_EQ(o.autoplay, "sloppy");
    EXPECT_EQ(o.screenshotEvery, 10);
    EXPECT_EQ(o.screenshotDir, "/tmp/shots");
    EXPECT_EQ(o.level, 3);
    EXPECT_TRUE(o.haptics);
}

TEST(CommandLine, RejectsBadValuesWithoutTouchingOptions)
{
    struct Case
    {
        std::vector<std::string> args;
        const char* needle;
    } const cases[] = {
        {{"--frames", "ten"}, "--frames"},   {{"--frames"}, "needs a value"},
        {{"--fixed-dt", "0"}, "--fixed-dt"}, {{"--seconds", "-1"}, "--seconds"},
        {{"--window", "100"}, "--window"},   {{"--log-level", "loud"}, "--log-level"},
        {{"--autoplay=lazy"}, "--autoplay"}, {{"--bogus"}, "unknown option"},
        {{"play-now"}, "unknown command"},
    };
    for (const Case& c : cases)
    {
        AppOptions o;
        o.frames = 7;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.needle), std::string::npos) << error;
        EXPECT_EQ(o.frames, 7);
    }
}

TEST(CommandLine, DataDirFollowsXdgThenHome)
{
    EXPECT_EQ(ResolveDataDir("/given"), "/given");
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(ResolveDataDir(""), "/xdg/workbench");
    // A relative XDG_DATA_HOME is invalid and ignored.
    setenv("XDG_DATA_HOME", "relative", 1);
    setenv("HOME", "/home/p", 1);
    EXPECT_EQ(ResolveDataDir(""), "/home/p/.local/share/workbench");
    unsetenv("XDG_DATA_HOME");
}
