// The showcase scene uses every engine service; it doubles as a smoke test of all of them.
#include "tests/e2e/GameProcess.h"

namespace
{
using namespace Workbench::Test;

TEST_F(GameRun, ShowcaseRunsHeadlessWithoutWarnings)
{
    const RunResult r = RunGame("--headless --scene Showcase --frames 300" + Common());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

TEST_F(GameRun, ShowcaseRendersTheWorkshopAndItsUI)
{
    const fs::path shot = dir / "showcase.png";
    const RunResult r =
        RunGame("--offscreen --scene Showcase --frames 120 --screenshot " + shot.string() + Common());
    if (NoGl(r)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
    Picture p;
    ASSERT_TRUE(p.Load(shot)) << "no readable PNG at " << shot;
    ASSERT_EQ(p.width, 414);
    ASSERT_EQ(p.height, 896);
    // Lit geometry gives many shades, a flat or blank frame a handful.
    EXPECT_GT(p.colours.size(), 200u);
    // The green start button near the bottom (#3cb371 as r | g << 8 | b << 16)...
    EXPECT_GT(p.CountNear(100, 770, 190, 830, 0x71b33cu, 16), 2000);
    // ...with its white caption, and the white title in the dark top bar.
    EXPECT_GT(p.CountNear(150, 780, 270, 815, 0xffffffu, 40), 100);
    EXPECT_GT(p.CountNear(130, 25, 330, 70, 0xffffffu, 40), 200);
    // The wooden bench top across the middle (#b7844f, lit: only roughly).
    EXPECT_GT(p.CountNear(0, 380, 414, 460, 0x4f84b7u, 60), 3000);
}
} // namespace
