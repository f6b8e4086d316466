// Runs the real workbench executable headless, as a user or CI would.
#include "tests/e2e/GameProcess.h"

using namespace Workbench::Test;

using HeadlessRun = GameRun;

TEST_F(HeadlessRun, RunsSixHundredFramesAndExitsCleanly)
{
    const RunResult r = RunGame("--headless --frames 600 --seed 1 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(HeadlessRun, CorruptPrefsAreMovedAsideAndTheBackupIsUsed)
{
    Write(dir / "prefs.json", "{\"version\": 1, \"ints\": {\"levelIndex\": ");
    Write(dir / "prefs.json.bak",
          R"({"version": 1, "ints": {"levelIndex": 4}, "floats": {}, "strings": {}})");
    const RunResult r = RunGame("--headless --frames 30 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("prefs.json"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt.1"));
    EXPECT_NE(Read(dir / "prefs.json").find("\"levelIndex\": 4"), std::string::npos)
        << Read(dir / "prefs.json");
}

TEST_F(HeadlessRun, BadOptionIsReportedWithExitCode2)
{
    const RunResult r = RunGame("--frames many");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.output.find("--frames"), std::string::npos);
}

TEST_F(HeadlessRun, HelpAndVersion)
{
    EXPECT_NE(RunGame("--help").output.find("--headless"), std::string::npos);
    EXPECT_NE(RunGame("--version").output.find("workbench"), std::string::npos);
}

TEST_F(HeadlessRun, WritesTheSessionLineAndSurvivesBadRemoteConfig)
{
    Write(dir / "remote-config.json", "{\"ab_test\": \"on\",");
    const RunResult r = RunGame("--headless --frames 300 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("remote-config.json"), std::string::npos) << r.output;
    const std::string log = Read(dir / "analytics.jsonl");
    EXPECT_NE(log.find("\"type\":\"session\""), std::string::npos) << log;
}

TEST_F(HeadlessRun, CheckDataPassesOnShippedAssetsAndFailsOnBrokenOnes)
{
    const RunResult good = RunGame("check-data");
    EXPECT_EQ(good.exitCode, 0) << good.output;
    fs::create_directories(dir / "assets" / "Scenes");
    Write(dir / "assets" / "Scenes" / "Boot.json",
          "{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"NoSuchThing\"}]}]}");
    const RunResult bad = RunGame("WORKBENCH_ASSETS=" + (dir / "assets").string(), "check-data");
    EXPECT_EQ(bad.exitCode, 1) << bad.output;
    EXPECT_NE(bad.output.find("Scenes/Boot.json"), std::string::npos) << bad.output;
    EXPECT_NE(bad.output.find("/objects/0/components/0"), std::string::npos) << bad.output;
}

TEST_F(HeadlessRun, MissingBootSceneIsAnErrorNotACrash)
{
    fs::create_directories(dir / "assets" / "Scenes");
    const RunResult r = RunGame("WORKBENCH_ASSETS=" + (dir / "assets").string(),
                                "--headless --frames 10 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Boot"), std::string::npos) << r.output;
}
