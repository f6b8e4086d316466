// scripts/soak as CI runs it, on a few levels: the bot plays them in one headless run with mistakes,
// and the soak passes only on a clean log and steady memory. A level list the game cannot play fails it.
#include "tests/e2e/GameProcess.h"

#include <regex>

namespace
{
using namespace Workbench::Test;

RunResult Soak(const std::string& aEnv, int aLevels)
{
    return RunCommand("env " + aEnv + " WORKBENCH=" + std::string(WORKBENCH_BINARY_DIR) + "/workbench " +
                      std::string(WORKBENCH_SOURCE_DIR) + "/scripts/soak " + std::to_string(aLevels));
}

// Under the sanitizers a level takes the bot a minute or more: the asan soak is run by hand
// (scripts/soak 10 asan), and every other end-to-end run there already fails on a sanitizer report.
constexpr const char* SoakUnderSanitizers = "run scripts/soak LEVELS asan by hand";

TEST_F(GameRun, ShortSoakPlaysEveryLevelWithACleanLogAndSteadyMemory)
{
    if (SanitizedBuild) GTEST_SKIP() << SoakUnderSanitizers;
    // The wood shop over and over, so that both stretches of levels the memory check compares hold the
    // same orders (a short run of the shipped list would compare unlike levels).
    const fs::path assets = dir / "assets";
    fs::copy(fs::path(WORKBENCH_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    Write(
        assets / "Resources" / "Levels" / "LevelsPreset.json",
        R"({"type": "LevelsPreset", "levels": [{"sceneName": "Level01", "isAllowForRandomSelection": true}]})");
    const RunResult r = Soak("SOAK_SEED=5 WORKBENCH_ASSETS=" + assets.string(), 10);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("soak: passed"), std::string::npos) << r.output;
    std::smatch m;
    ASSERT_TRUE(
        std::regex_search(r.output, m,
                          std::regex(R"(soak: 10 levels in [0-9.]+ s \(sloppy, seed 5, (\d+) game overs)"
                                     R"(.*lowest rss over levels 5-7 (\d+) kB, over levels 8-10 (\d+) kB)")))
        << r.output;
    // A headless game holds a few tens of MB; a figure far from it means the report reads the wrong thing.
    for (int i : {2, 3})
    {
        EXPECT_GT(std::stol(m[i]), 4 * 1024) << r.output;
        EXPECT_LT(std::stol(m[i]), 512 * 1024) << r.output;
    }
}

TEST_F(GameRun, SoakFailsOnAnAssertionAndNamesIt)
{
    if (SanitizedBuild) GTEST_SKIP() << SoakUnderSanitizers;
    const fs::path assets = dir / "assets";
    fs::copy(fs::path(WORKBENCH_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    Write(assets / "Resources" / "Levels" / "LevelsPreset.json",
          R"({"type": "LevelsPreset", "levels": [{"sceneName": "Sandbox01"}, {"sceneName": "Sandbox09"}]})");
    // The game stays up on the lobby of the missing level: the soak's cap on a level's time ends it.
    const RunResult r = Soak("SOAK_LEVEL_SECONDS=30 WORKBENCH_ASSETS=" + assets.string(), 2);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("soak: FAILED: error, assertion or sanitizer lines:"), std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("Sandbox09"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("soak: FAILED: 1 of 2 levels were completed"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("soak: the log is"), std::string::npos) << r.output;
}
} // namespace
