// The widget kit's test screen (assets/Scenes/UIKit.json): anchors, sliced panels and buttons,
// labels from 24 to 200 units with outlines and shadows, fills, tints, a fading panel, a
// clipping list and a world-space sign. It runs clean and draws what it says.
#include "tests/e2e/GameProcess.h"

namespace
{
using namespace Workbench::Test;

TEST_F(GameRun, UIKitSceneRunsHeadlessWithoutWarnings)
{
    const RunResult r = RunGame("--headless --scene UIKit --frames 120" + Common());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(GameRun, UIKitSceneDrawsItsWidgetsWhereTheyBelong)
{
    const fs::path shot = dir / "uikit.png";
    const RunResult r =
        RunGame("--offscreen --scene UIKit --frames 30 --screenshot " + shot.string() + Common());
    if (NoGl(r)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Picture p;
    ASSERT_TRUE(p.Load(shot)) << "no readable PNG at " << shot;
    ASSERT_EQ(p.width, 414);
    ASSERT_EQ(p.height, 896);
    // Colours as r | g << 8 | b << 16. The start button anchored to the bottom, its white caption.
    EXPECT_GT(p.CountNear(100, 800, 310, 860, 0x71b33cu, 16), 4000);
    EXPECT_GT(p.CountNear(150, 810, 260, 850, 0xffffffu, 40), 150);
    // The progress bar's fill (#06d6a0) up to 65 % of its length, and none past it.
    EXPECT_GT(p.CountNear(60, 378, 240, 388, 0xa0d606u, 24), 1500);
    EXPECT_EQ(p.CountNear(270, 378, 360, 388, 0xa0d606u, 24), 0);
    // The list clips its cards (#118ab2) to its inside: some of the first card shows, nothing
    // past the clip edge at x = 42 does.
    EXPECT_GT(p.CountNear(44, 600, 60, 650, 0xb28a11u, 30), 200);
    EXPECT_EQ(p.CountNear(33, 600, 41, 650, 0xb28a11u, 30), 0);
}
} // namespace
