// The practice scenes of the ruler, bender and welder, played by their bots through the real
// executable: headless to the end of the practice, and offscreen mid-work for a picture.
#include "tests/e2e/GameProcess.h"

#include <regex>

namespace
{
using namespace Workbench::Test;

struct Practice
{
    const char* scene;
    const char* tool;
    int midFrames;        // a frame in the middle of the work
    std::uint32_t colour; // a colour the tool shows there (r | g << 8 | b << 16)
};

const Practice Practices[] = {
    {"PracticeRuler", "RulerTool", 140, 0x2fa8cdu},  // the ruler's yellow band
    {"PracticeBender", "BenderTool", 75, 0x2a2bc4u}, // the bender's red lever
    {"PracticeWeld", "WeldTool", 200, 0xf0f8ffu},    // the arc's white-hot glow
};

// The stars of the practice round the log reports, or -1.
int StarsOf(const std::string& aOutput, const std::string& aTool)
{
    std::smatch m;
    const std::regex line("Practice ► " + aTool + "\\(Clone\\): (\\d) stars");
    return std::regex_search(aOutput, m, line) ? std::stoi(m[1]) : -1;
}

class PracticeRun : public GameRun, public ::testing::WithParamInterface<Practice>
{
};

TEST_P(PracticeRun, PerfectEarnsThreeStarsAndSloppyFewerAndBothFinish)
{
    const Practice& p = GetParam();
    for (const char* mode : {"perfect", "sloppy"})
    {
        fs::remove_all(dir / "data");
        const RunResult r =
            RunGame(std::string("--headless --scene ") + p.scene + " --autoplay=" + mode + Common());
        ASSERT_EQ(r.exitCode, 0) << mode << "\n" << r.output;
        EXPECT_NE(r.output.find("App ► autoplay finished"), std::string::npos) << mode << "\n" << r.output;
        const int stars = StarsOf(r.output, p.tool);
        if (std::string(mode) == "perfect")
            EXPECT_EQ(stars, 3) << r.output;
        else
        {
            EXPECT_GE(stars, 1) << r.output;
            EXPECT_LE(stars, 2) << r.output;
        }
    }
}

TEST_P(PracticeRun, OffscreenPictureInTheMiddleOfTheWorkShowsTheTool)
{
    const Practice& p = GetParam();
    const fs::path shot = dir / "mid.png";
    const RunResult r =
        RunGame(std::string("--offscreen --scene ") + p.scene + " --autoplay=perfect --frames " +
                std::to_string(p.midFrames) + " --screenshot " + shot.string() + Common());
    if (NoGl(r)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    Picture picture;
    ASSERT_TRUE(picture.Load(shot)) << "no readable PNG at " << shot;
    EXPECT_GT(picture.colours.size(), 50u) << "the frame is (nearly) uniform";
    EXPECT_GT(picture.CountNear(0, 0, picture.width, picture.height, p.colour, 40), 150)
        << p.tool << " is not to be seen in the middle of its work";
}

INSTANTIATE_TEST_SUITE_P(Tools, PracticeRun, ::testing::ValuesIn(Practices),
                         [](const ::testing::TestParamInfo<Practice>& aInfo)
                         { return std::string(aInfo.param.tool); });
} // namespace
