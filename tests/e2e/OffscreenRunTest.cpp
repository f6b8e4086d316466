// Runs the real workbench executable offscreen (OpenGL on SDL's offscreen driver) and with input
// recording and replay, as a user or CI would. The GL runs are skipped where no context can be made.
#include "tests/e2e/GameProcess.h"

#include <algorithm>
#include <set>

namespace
{
using namespace Workbench::Test;

// The game's own first scene, whatever it shows: a 414x896 PNG from the frame buffer.
TEST_F(GameRun, OffscreenRunOfTheBootSceneWritesTheLastFrame)
{
    const fs::path shot = dir / "out.png";
    const RunResult r = RunGame("--offscreen --frames 30 --screenshot " + shot.string() + Common());
    if (NoGl(r)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    Picture picture;
    ASSERT_TRUE(picture.Load(shot)) << "no readable PNG at " << shot << "\n" << r.output;
    EXPECT_EQ(picture.width, 414);
    EXPECT_EQ(picture.height, 896);
}

// A scene from designer data with a camera and UI: the picture has the camera's clear colour, the
// sprite (in the upper half, so the rows are upright) and the label.
TEST_F(GameRun, OffscreenFrameOfASceneWithUIHasContent)
{
    fs::create_directories(dir / "assets" / "Scenes");
    std::ofstream(dir / "assets" / "Scenes" / "Probe.json") << R"({
  "name": "Probe",
  "objects": [
    {"name": "Main Camera", "transform": {"position": [0, 1, -5]},
     "components": [{"type": "Camera", "backgroundColor": "#204080"}]},
    {"name": "UI Root", "layer": "UI",
     "components": [{"type": "UIRoot", "manualHeight": 1792}, {"type": "UICamera"}],
     "children": [
       {"name": "Badge", "layer": "UI", "transform": {"position": [0, 448, 0]},
        "components": [{"type": "UISprite", "spriteName": "white", "width": 500, "height": 300, "color": "#ff0000"}]},
       {"name": "Title", "layer": "UI", "transform": {"position": [0, -300, 0]},
        "components": [{"type": "UILabel", "text": "Workbench", "fontSize": 120, "width": 700, "height": 200}]}
     ]}
  ]
})";
    const fs::path shot = dir / "out.png";
    const RunResult r =
        RunGame("WORKBENCH_ASSETS=" + (dir / "assets").string(),
                "--offscreen --frames 30 --scene Probe --screenshot " + shot.string() + Common());
    if (NoGl(r)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    Picture picture;
    ASSERT_TRUE(picture.Load(shot)) << "no readable PNG at " << shot;
    EXPECT_GT(picture.colours.size(), 3u) << "the frame is (nearly) uniform";
    EXPECT_TRUE(picture.colours.count(0x804020u))
        << "no clear colour"; // #204080, read as bytes r | g << 8 | b << 16
    EXPECT_EQ(picture.top, 0x0000ffu) << "the red sprite is not in the upper half";
}

TEST_F(GameRun, OffscreenRunWritesNumberedFramesInAWindowSize)
{
    const fs::path frames = dir / "frames";
    const RunResult r = RunGame("--offscreen --window 200x300 --frames 12 --screenshot-every 4 " +
                                frames.string() + Common());
    if (NoGl(r)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(frames))
        names.insert(e.path().filename().string());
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

TEST_F(GameRun, AReplayThatCannotBeReadFailsTheRunWithOneLine)
{
    struct Case
    {
        const char* name;
        const char* text; // nullptr: no file
        const char* where;
    } const cases[] = {
        {"missing", nullptr, "cannot open the recording"},
        {"empty", "", ":1: empty recording"},
        {"garbage",
         "\x7f"
         "ELF\x01\x02 not a recording at all\n",
         ":1: not an input recording"},
        {"header only", "anvil-input 1 seed=5 frametime=0.02 screen=414x896\n", "holds no frames"},
        {"bad line", "anvil-input 1 seed=5 frametime=0.02 screen=414x896\n0 mouse-down 0 1 2\n1 warp 9\n",
         ":3:"},
        {"truncated", "anvil-input 1 seed=5 frametime=0.02 screen=414x896\n0 mouse-down 0 1 2\n3 mouse-u",
         ":3:"},
        {"endless frame time",
         "anvil-input 1 seed=5 frametime=1e-30 screen=414x896\n0 mouse-down 0 1 2\nend 5\n", "frame time"},
        {"a screen no window could have",
         "anvil-input 1 seed=5 frametime=0.02 screen=100000x896\n0 mouse-down 0 1 2\nend 5\n",
         ":1: the screen 100000x896 is outside 64 to 16384 pixels a side"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / (std::string("replay-") + std::to_string(&c - cases) + ".txt");
        if (c.text) Write(file, c.text);
        // No --frames: before the fix such a run never ended.
        const RunResult r = RunGame("--headless --replay " + file.string() + Common());
        EXPECT_EQ(r.exitCode, 1) << r.output;
        EXPECT_NE(r.output.find(file.string()), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(c.where), std::string::npos) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
        EXPECT_FALSE(fs::exists(dir / "data")) << "nothing is written before the run is refused";
    }
}
} // namespace
