// Painting as a player sees it: the brush practice (PracticeBoot) offscreen, autoplayed. A picture of the
// brush mid-stroke (the brush on the board, red paint behind it on the wood), one of the finishing shot
// (the captured board, red, on the plinth) and the capture file itself are checked for paint; the
// pictures are kept under the build folder's e2e-screens/. The board on the practice bench (PracticeBrush)
// autoplayed ends its run after the first piece, headless and offscreen alike, with the paint in its
// capture and its pictures.
#include "tests/e2e/GameProcess.h"

#include <string>

namespace
{
using namespace Workbench::Test;

bool Paint(int r, int g, int b)
{
    return r > 180 && g < 120 && b < 100;
}

// The practice board's capture, checked for paint.
void ExpectPaintedCapture(const fs::path& aData)
{
    Picture capture;
    ASSERT_TRUE(capture.Load(aData / "captures" / "PracticeBoard_0.png"));
    EXPECT_EQ(capture.width, 1024);
    EXPECT_EQ(capture.height, 1024);
    EXPECT_GT(Share(capture, 0, capture.height, Paint), 0.05) << "the saved capture shows the paint";
}

TEST_F(GameRun, ThePracticeBoardAutoplayedHeadlessEndsAfterItsFirstPieceWithThePaintSaved)
{
    const RunResult r = RunGame("--headless --scene PracticeBrush --autoplay --frames 3000" + Common());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("App ► autoplay finished"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Practice ► Tools/Practice/PaintBoard done: Paint"), std::string::npos)
        << r.output;
    EXPECT_GT(TapFrame(r.output, "brush"), 0) << r.output;
    for (const char* bad : {"[warning]", "[error]", "[assert]"})
        EXPECT_EQ(r.output.find(bad), std::string::npos) << bad << "\n" << r.output;
    ExpectPaintedCapture(dir / "data");
}

TEST_F(GameRun, AnOffscreenPictureOfThePracticeBoardMidStrokeShowsThePaint)
{
    const fs::path shots = dir / "shots";
    fs::create_directories(shots);
    const RunResult r =
        RunGame("--offscreen --scene PracticeBrush --autoplay --frames 3000 --screenshot-every 10 " +
                shots.string() + Common());
    if (NoGl(r)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("App ► autoplay finished"), std::string::npos) << r.output;
    const long cont = TapFrame(r.output, "brush");
    ASSERT_GT(cont, 100) << r.output;
    CheckShots(shots, {{"practice brush mid-stroke", cont - 60, [](const Picture& p) {
                            EXPECT_GT(Share(p, p.height / 5, p.height * 4 / 5, Paint), 0.01)
                                << "paint on the board";
                        }}});
    ExpectPaintedCapture(dir / "data");
}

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

    const auto paint = Paint;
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
