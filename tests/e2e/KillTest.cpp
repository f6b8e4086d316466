// scripts/killtest as CI runs it, with a few kills: the game is killed with SIGKILL at seeded frames
// while the bot plays, and every start goes on from what the last one left. A data file damaged
// between two starts must fail the test, naming it.
#include "tests/e2e/GameProcess.h"

#include <regex>

namespace
{
using namespace Workbench::Test;

RunResult KillTest(const std::string& aWorkbench, int aCount)
{
    return RunCommand("env KILL_SEED=4 WORKBENCH=" + aWorkbench + " " + std::string(WORKBENCH_SOURCE_DIR) +
                      "/scripts/killtest " + std::to_string(aCount));
}
// Under the sanitizers a frame costs some twenty times more and no kill would come after the first
// save in seconds; what is killed is the same game, and the script is the same script.
constexpr const char* KillUnderSanitizers = "run scripts/killtest COUNT asan by hand";
constexpr int KillTestCount = 8;

TEST_F(GameRun, KillsAtSeededFramesLoseNoSavedProgressAndEachStartResumes)
{
    if (SanitizedBuild) GTEST_SKIP() << KillUnderSanitizers;
    const RunResult r = KillTest(std::string(WORKBENCH_BINARY_DIR) + "/workbench", KillTestCount);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("killtest: passed"), std::string::npos) << r.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        r.output, m,
        std::regex(
            "killtest: " + std::to_string(KillTestCount) +
            R"( kills .* (\d+) starts checked as resumed \((\d+) in an order\).*cashBalance 0 -> (\d+))")))
        << r.output;
    EXPECT_GE(std::stoi(m[1]), 4) << r.output;
    // One of these kills falls inside the first level's order: the next start took it up again.
    EXPECT_GE(std::stoi(m[2]), 1) << r.output;
    // And they reach past a level's reward, so a save happened between kills.
    EXPECT_GT(std::stoi(m[3]), 0) << r.output;
}

TEST_F(GameRun, KillTestFailsWhenPrefsJsonIsFoundTorn)
{
    if (SanitizedBuild) GTEST_SKIP() << KillUnderSanitizers;
    // Stands in for a store that tears its file: before each start, a half-written prefs.json.
    const fs::path wrapper = dir / "torn-workbench";
    Write(wrapper,
          "#!/bin/sh\n"
          "prev=; for a in \"$@\"; do [ \"$prev\" = --data-dir ] && d=$a; prev=$a; done\n"
          "[ -f \"$d/prefs.json\" ] && printf '{\"version\": 1, \"ints\": {\"cash' > \"$d/prefs.json\"\n"
          "exec " +
              std::string(WORKBENCH_BINARY_DIR) + "/workbench \"$@\"\n");
    fs::permissions(wrapper, fs::perms::owner_all);
    const RunResult r = KillTest(wrapper.string(), KillTestCount);
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("killtest: FAILED"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("prefs.json is corrupt"), std::string::npos) << r.output;
}
} // namespace
