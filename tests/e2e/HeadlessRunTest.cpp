// Runs the real workbench executable headless, as a user or CI would.
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace
{
struct RunResult
{
    int exitCode;
    std::string output;
};

std::string Binary()
{
    return std::string(WORKBENCH_BINARY_DIR) + "/workbench";
}

RunResult RunGame(const std::string& aArgs)
{
    const std::string cmd = Binary() + " " + aArgs + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class HeadlessRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() / ("wb-e2e-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

void Write(const fs::path& aPath, const std::string& aText)
{
    std::ofstream(aPath, std::ios::binary) << aText;
}
std::string Read(const fs::path& aPath)
{
    std::ifstream in(aPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
} // namespace

TEST_F(HeadlessRun, RunsSixHundredFramesAndExitsCleanly)
{
    const RunResult r = RunGame("--headless --frames 600 --seed 1 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(HeadlessRun, CorruptPrefsAreMovedAsideAndTheBackupIsUsed)
{
    Write(dir / "prefs.json", "{\"version\": 1, \"ints\": {\"levelIndex\": ");
    Write(dir / "prefs.json.bak", R"({"version": 1, "ints": {"levelIndex": 4}, "floats": {}, "strings": {}})");
    const RunResult r = RunGame("--headless --frames 30 --data-dir " + dir.string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("prefs.json"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(dir / "prefs.json.corrupt"));
    EXPECT_NE(Read(dir / "prefs.json").find("\"levelIndex\": 4"), std::string::npos) << Read(dir / "prefs.json");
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
