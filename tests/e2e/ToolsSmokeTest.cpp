// The workshop's tools as a player sees them: the real game offscreen, autoplayed into Level01's first
// order. Pictures of an assembly step in play (the green arrow over the part to fit, the part gliding
// in) and of the finish (the product on its plinth, the order's stars, the FINISH button) are checked
// for their content and kept under the build folder's e2e-screens/ for a person to look at.
#include "tests/e2e/GameProcess.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace Workbench::Test;

TEST_F(GameRun, OffscreenPicturesOfAnAssemblyStepAndOfTheFinishHaveTheirContent)
{
    const fs::path shots = dir / "shots";
    fs::create_directories(shots);
    const RunResult r =
        RunGame("--offscreen --autoplay --frames 2000 --screenshot-every 5 " + shots.string() + Common());
    if (NoGl(r)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const long firstFit = TapFrame(r.output, "assembly");
    const long finish = TapFrame(r.output, "finish");
    ASSERT_TRUE(firstFit > 0 && finish > firstFit) << r.output;

    const auto arrowGreen = [](int r, int g, int b) { return g > 150 && r < 120 && b < 140 && g > r + 60; };
    const auto wood = [](int r, int g, int b) { return r > 120 && r > g + 20 && g > b + 10; };
    const auto gold = [](int r, int g, int b) { return r > 220 && g > 170 && b < 110; };
    const auto buttonGreen = [](int r, int g, int b)
    { return g > 140 && r > 40 && r < 90 && b > 80 && b < 140; };
    const auto confetti = [](int r, int g, int b)
    { return (r > 220 && g < 110 && b > 150) || (b > 220 && r < 110) || (r > 230 && g < 110 && b < 120); };
    CheckShots(
        shots,
        {
            {"tools assembly arrow", firstFit - 5,
             [&](const Picture& p)
             {
                 EXPECT_GT(Share(p, p.height / 5, p.height * 4 / 5, wood), 0.5) << "the bench and the parts";
                 EXPECT_GT(Share(p, p.height / 5, p.height * 4 / 5, arrowGreen), 0.0005) << "the arrow";
             }},
            {"tools assembly fitting", firstFit + 15,
             [&](const Picture& p)
             {
                 EXPECT_GT(Share(p, p.height / 5, p.height * 4 / 5, wood), 0.5);
                 EXPECT_LT(Share(p, p.height / 5, p.height * 4 / 5, arrowGreen), 0.0005)
                     << "no arrow while fitting";
             }},
            {"tools finish", finish - 20,
             [&](const Picture& p)
             {
                 EXPECT_GT(Share(p, 0, p.height / 4, gold), 0.01) << "the stars";
                 EXPECT_GT(Share(p, p.height * 4 / 5, p.height, buttonGreen), 0.03) << "the FINISH button";
                 EXPECT_GT(Share(p, p.height / 2, p.height * 4 / 5, wood), 0.2)
                     << "the product on its plinth";
                 EXPECT_GT(Share(p, 0, p.height * 2 / 3, confetti), 0.0005) << "the confetti";
             }},
        });
}
} // namespace
