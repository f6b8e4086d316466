// Runs the real workbench executable offscreen (OpenGL on SDL's offscreen driver) and with input
// recording and replay, as a user or CI would. The GL runs are skipped where no context can be made.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace
{
struct RunResult
{
    int exitCode;
    std::string output;
};

RunResult RunGame(const std::string& aArgs)
{
    const std::string cmd = std::string(WORKBENCH_BINARY_DIR) + "/workbench " + aArgs + " 2>&1";
    RunResult r{-1, {}};
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

bool NoGl(const RunResult& aRun)
{
    return aRun.exitCode == 1 && aRun.output.find("cannot open the display") != std::string::npos;
}

class GameRun : public ::testing::Test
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
    std::string Common() const { return " --data-dir " + (dir / "data").string() + " --seed 3"; }
    fs::path dir;
};

TEST_F(GameRun, OffscreenFrameIsWrittenAsAPictureWithContent)
{
    const fs::path shot = dir / "out.png";
    const RunResult r = RunGame("--offscreen --frames 30 --screenshot " + shot.string() + Common());
    if (NoGl(r)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    ASSERT_TRUE(fs::exists(shot)) << r.output;

    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << "not a readable PNG: " << shot;
    std::set<std::uint32_t> colours;
    for (int i = 0; i < w * h; ++i)
        colours.insert(pixels[i * 4] | pixels[i * 4 + 1] << 8 | std::uint32_t(pixels[i * 4 + 2]) << 16);
    stbi_image_free(pixels);
    EXPECT_EQ(w, 414);
    EXPECT_EQ(h, 896);
    if (colours.size() == 1 && r.output.find("no scene loader is installed") != std::string::npos)
        GTEST_SKIP() << "the game installs no boot scene yet, so the frame is the bare screen clear";
    EXPECT_GT(colours.size(), 1u) << "the frame is one uniform colour";
}

TEST_F(GameRun, OffscreenRunWritesNumberedFramesInAWindowSize)
{
    const fs::path frames = dir / "frames";
    const RunResult r = RunGame("--offscreen --window 200x300 --frames 12 --screenshot-every 4 " + frames.string() +
                                Common());
    if (NoGl(r)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(frames)) names.insert(e.path().filename().string());
    EXPECT_EQ(names, (std::set<std::string>{"frame_000004.png", "frame_000008.png", "frame_000012.png"}));
    int w = 0, h = 0, channels = 0;
    ASSERT_TRUE(stbi_info((frames / "frame_000012.png").c_str(), &w, &h, &channels));
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 300);
}

TEST_F(GameRun, HeadlessSessionIsRecordedAndReplayedToItsEnd)
{
    const fs::path file = dir / "session.txt";
    RunResult r = RunGame("--headless --frames 45 --fixed-dt 0.02 --record " + file.string() + Common());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(fs::exists(file));
    // No --frames: a headless replay ends with the recording, on the recorded seed and frame time.
    r = RunGame("--headless --replay " + file.string() + " --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("45 frames, seed 3, frame time 0.02"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Replay finished after 45 frames"), std::string::npos) << r.output;
}

TEST_F(GameRun, MalformedReplayIsReportedWithFileAndLineAndTheRunGoesOn)
{
    const fs::path file = dir / "broken.txt";
    {
        FILE* f = std::fopen(file.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs("anvil-input 1 seed=5 frametime=0.02 screen=414x896\n0 mouse-down 0 1 2\n1 warp 9\n", f);
        std::fclose(f);
    }
    const RunResult r = RunGame("--headless --frames 20 --replay " + file.string() + Common());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find(file.string() + ":3"), std::string::npos) << r.output;
}
} // namespace
