// A recorded session of a whole level replays to the same game: the same saved record, the same
// analytics events, the same state of the last frame (its frame hash) and, offscreen, the same picture
// pixel for pixel. The recording's own seed and frame time rule the replay, whatever its command line.
#include "tests/e2e/GameProcess.h"

#include <regex>

namespace
{
using namespace Workbench::Test;

std::string FrameHash(const RunResult& aRun)
{
    std::smatch m;
    return std::regex_search(aRun.output, m,
                             std::regex("App ► frame hash ([0-9a-f]{16}) after (\\d+) frames"))
               ? m[1].str() + " after " + m[2].str()
               : "no frame hash in:\n" + aRun.output;
}

// The analytics events without what differs between any two runs: wall-clock times and the ids.
std::string Events(const fs::path& aFile)
{
    static const std::regex varying(R"re("(time|session_id|device_id)":("[^"]*"|[-0-9.e]+))re");
    return std::regex_replace(Read(aFile), varying, "\"$1\":_");
}

class Replay : public GameRun
{
  protected:
    fs::path Data(const char* aName) const { return dir / aName; }
};

TEST_F(Replay, AHeadlessRecordingOfAWholeLevelReplaysToTheSameRecordEventsAndFrame)
{
    // A minute and more under the sanitizers; the offscreen replay below plays a whole level there too.
    if (SanitizedBuild) GTEST_SKIP() << "the offscreen whole-level replay runs under the sanitizers";
    const fs::path session = dir / "session.txt";
    // No --seed: the seed the clock gave is written into the recording. Sloppy loses the level once
    // first, so the session holds a game over and a restart.
    const RunResult recorded =
        RunGame("--headless --autoplay=sloppy --autoplay-levels 1 --frame-hash --record " + session.string() +
                " --data-dir " + Data("recorded").string());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    ASSERT_NE(recorded.output.find("Autoplay ► 1 level played as asked"), std::string::npos)
        << recorded.output;
    const RunResult replayed = RunGame("--headless --seed 3 --frame-hash --replay " + session.string() +
                                       " --data-dir " + Data("replayed").string());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("replaces --seed"), std::string::npos) << replayed.output;
    EXPECT_EQ(replayed.output.find("[error]"), std::string::npos) << replayed.output;

    EXPECT_EQ(FrameHash(replayed), FrameHash(recorded));
    const std::string prefs = Read(Data("recorded") / "prefs.json");
    EXPECT_NE(prefs.find("\"cashBalance\": 250"), std::string::npos) << prefs;
    EXPECT_EQ(Read(Data("replayed") / "prefs.json"), prefs);
    EXPECT_EQ(Events(Data("replayed") / "analytics.jsonl"), Events(Data("recorded") / "analytics.jsonl"));
}

TEST_F(Replay, AnOffscreenRecordingReplaysToTheSameLastPicturePixelForPixel)
{
    const fs::path session = dir / "session.txt";
    const std::string small = " --window 207x448 --frame-hash";
    const RunResult recorded = RunGame("--offscreen --autoplay --autoplay-levels 1 --seed 11 --record " +
                                       session.string() + " --screenshot " + (dir / "recorded.png").string() +
                                       small + " --data-dir " + Data("recorded").string());
    if (NoGl(recorded)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << recorded.output;
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const RunResult replayed =
        RunGame("--offscreen --replay " + session.string() + " --screenshot " +
                (dir / "replayed.png").string() + small + " --data-dir " + Data("replayed").string());
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_EQ(FrameHash(replayed), FrameHash(recorded));
    EXPECT_EQ(Read(Data("replayed") / "prefs.json"), Read(Data("recorded") / "prefs.json"));

    Picture a, b;
    ASSERT_TRUE(a.Load(dir / "recorded.png"));
    ASSERT_TRUE(b.Load(dir / "replayed.png"));
    ASSERT_EQ(a.width, 207);
    ASSERT_EQ(b.height, a.height);
    EXPECT_GT(a.colours.size(), 50u) << "the last frame (the next level's lobby) has content";
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i)
        differing += a.pixels[i] != b.pixels[i];
    EXPECT_EQ(differing, 0u) << "pixels that differ between the recorded and the replayed last frame";
}
// The recorded pointer positions only mean the same places on a screen of the recorded size, so a
// replay is shown at that size whatever --window says (before, a narrower window replayed to another game).
TEST_F(Replay, AReplayIsShownAtTheRecordedScreenSizeWhateverTheWindowSays)
{
    const fs::path session = dir / "session.txt";
    const RunResult recorded =
        RunGame("--headless --autoplay --frames 150 --frame-hash --record " + session.string() + Common());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    ASSERT_NE(recorded.output.find("Autoplay ► tap (lobby)"), std::string::npos) << "the session holds a tap";
    const fs::path shot = dir / "replayed.png";
    const RunResult replayed =
        RunGame("--offscreen --window 300x896 --frame-hash --screenshot " + shot.string() + " --replay " +
                session.string() + " --data-dir " + Data("replayed").string());
    if (NoGl(replayed)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << replayed.output;
    ASSERT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("the replay's screen 414x896 replaces the window size 300x896"),
              std::string::npos)
        << replayed.output;
    EXPECT_EQ(FrameHash(replayed), FrameHash(recorded));
    Picture picture;
    ASSERT_TRUE(picture.Load(shot));
    EXPECT_EQ(picture.width, 414);
    EXPECT_EQ(picture.height, 896);
}
} // namespace
