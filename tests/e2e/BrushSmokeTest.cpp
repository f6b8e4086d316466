// Painting as a player sees it: the brush practice (PracticeBoot) offscreen, autoplayed. A picture of the
// brush mid-stroke (the brush on the board, red paint behind it on the wood), one of the finishing shot
// (the captured board, red, on the plinth) and the capture file itself are checked for paint; the
// pictures are kept under the build folder's e2e-screens/.
#include "tests/e2e/GameProcess.h"

#include <string>

namespace
{
using namespace Workbench::Test;

TEST_F(GameRun, OffscreenPicturesOfTheBrushMidStrokeAndOfThePaintedFinishShowThePaint)
{
    const fs::path shots = dir / "shots";
    fs::create_directories(shots);
    const RunResult r =
        RunGame("--offscreen --scene PracticeBoot --autoplay --frames 1300 --screenshot-every 10 " +
                shots.string() + Common());
    if (NoGl(r)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const long cont = TapFrame(r.output, "brush");
    const long finish = TapFrame(r.output, "finish");
    ASSERT_TRUE(cont > 0 && finish > cont) << r.output;

    const auto paint = [](int r, int g, int b) { return r > 180 && g < 120 && b < 100; };
    const auto wood = [](int r, int g, int b) { return r > 120 && r > g + 20 && g > b + 10; };
    const auto metal = [](int r, int g, int b)
    { return r > 150 && std::abs(r - g) < 14 && std::abs(g - b) < 14; };
    CheckShots(
        shots,
        {
            {"brush mid-stroke", cont - 90,
             [&](const Picture& p)
             {
                 EXPECT_GT(Share(p, p.height / 5, p.height * 3 / 5, paint), 0.02) << "paint on the board";
                 EXPECT_GT(Share(p, p.height / 5, p.height * 3 / 5, wood), 0.3) << "the board and the bench";
                 EXPECT_GT(Share(p, p.height / 5, p.height * 3 / 5, metal), 0.0005) << "the brush's ferrule";
             }},
            {"brush finish", finish - 30,
             [&](const Picture& p)
             { EXPECT_GT(Share(p, p.height / 3, p.height * 2 / 3, paint), 0.01) << "the painted board"; }},
        });
    Picture capture;
    ASSERT_TRUE(capture.Load(dir / "data" / "captures" / "PaintedBoard_0.png"));
    EXPECT_EQ(capture.width, 1024);
    EXPECT_EQ(capture.height, 1024);
    EXPECT_GT(Share(capture, 0, capture.height, paint), 0.05) << "the saved capture shows the paint";
}
} // namespace
