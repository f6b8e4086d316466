// Each tool played on its own practice piece by its bot, as a user starts it
// (`workbench --scene PracticeSaw --autoplay`): the perfect bot earns three stars, the sloppy one
// fewer and the piece is still finished; the saved record is as before; and a picture of each tool
// in the middle of its work shows the tool, its piece and its indicator.
#include "tests/e2e/GameProcess.h"

#include <functional>
#include <iterator>
#include <regex>
#include <vector>

namespace
{
using namespace Workbench::Test;

struct Practice
{
    const char* scene;
    const char* activity; // the activity's object, as the practice log names it
    int frames;           // enough for the bot to finish the piece once, with room to spare
    int pictureFrame;     // a frame in the middle of the tool's work
};

const std::vector<Practice>& Practices()
{
    static const std::vector<Practice> all = {
        {"PracticeSaw", "Saw", 1200, 100},     {"PracticeJigSaw", "Cut", 2400, 350},
        {"PracticeDrill", "Drill", 1500, 100}, {"PracticeKern", "Punch", 1200, 90},
        {"PracticeRuler", "Mark", 1500, 140},  {"PracticeBender", "Bend", 900, 75},
        {"PracticeWeld", "Weld", 1500, 200},
    };
    return all;
}

// The stars of the first finished piece ("Practice ► ... done: <activity> N stars"), or -1.
int FirstStars(const std::string& aOutput, const std::string& aActivity)
{
    const std::regex line("Practice ► \\S+ done: " + aActivity + " (\\d) stars?");
    std::smatch m;
    return std::regex_search(aOutput, m, line) ? std::stoi(m[1]) : -1;
}

class PracticeTools : public GameRun
{
};

TEST_F(PracticeTools, ThePerfectBotEarnsThreeStarsAndTheSloppyOneFewerOnEveryTool)
{
    for (const Practice& p : Practices())
        for (const char* mode : {"perfect", "sloppy"})
        {
            SCOPED_TRACE(std::string(p.scene) + " " + mode);
            const RunResult r = RunGame("--headless --scene " + std::string(p.scene) + " --autoplay=" + mode +
                                        " --frames " + std::to_string(p.frames) + Common());
            ASSERT_EQ(r.exitCode, 0) << r.output;
            EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
            EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
            EXPECT_EQ(r.output.find("[assert]"), std::string::npos) << r.output;
            const int stars = FirstStars(r.output, p.activity);
            if (std::string(mode) == "perfect")
                EXPECT_EQ(stars, 3) << r.output;
            else
            {
                EXPECT_GE(stars, 1) << "the piece is finished\n" << r.output;
                EXPECT_LE(stars, 2) << r.output;
            }
            // Practice leaves the player's record as it found it.
            const std::string prefs = Read(dir / "data" / "prefs.json");
            EXPECT_NE(prefs.find("\"stepStars\": 0"), std::string::npos) << prefs;
            EXPECT_NE(prefs.find("\"activityStars\": 0"), std::string::npos) << prefs;
        }
}

TEST_F(PracticeTools, ABotPlaysOnePieceAndTheRunEndsByItself)
{
    for (const Practice& p : Practices())
    {
        SCOPED_TRACE(p.scene);
        // No frame limit: the run must end on its own; the timeout only keeps a regression from hanging.
        const RunResult r = RunCommand("timeout 300 " + std::string(WORKBENCH_BINARY_DIR) +
                                       "/workbench --headless --scene " + p.scene + " --autoplay" + Common());
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(FirstStars(r.output, p.activity), 3) << r.output;
        EXPECT_NE(r.output.find("App ► autoplay finished"), std::string::npos) << r.output;
        // One piece: no fresh one after it.
        const std::regex done("Practice ► \\S+ done:");
        EXPECT_EQ(std::distance(std::sregex_iterator(r.output.begin(), r.output.end(), done),
                                std::sregex_iterator()),
                  1)
            << r.output;
    }
}

TEST_F(PracticeTools, APictureOfEachToolAtWorkShowsTheToolThePieceAndTheIndicator)
{
    using Pixel = std::uint32_t;
    const auto r = [](Pixel c) { return int(c & 255); };
    const auto g = [](Pixel c) { return int((c >> 8) & 255); };
    const auto b = [](Pixel c) { return int((c >> 16) & 255); };
    // What of each tool must be in the picture, by colour.
    struct Sign
    {
        const char* what;
        std::function<bool(Pixel)> is;
        int atLeast;
    };
    const auto steel = [&](Pixel c)
    { return r(c) > 170 && std::abs(r(c) - b(c)) < 25 && std::abs(r(c) - g(c)) < 20; };
    const auto wood = [&](Pixel c) { return r(c) > 150 && g(c) > 90 && b(c) < 120 && r(c) - b(c) > 70; };
    const auto green = [&](Pixel c) { return g(c) > r(c) + 50 && g(c) > b(c) + 20; };
    const auto orange = [&](Pixel c)
    { return r(c) > 170 && g(c) > 70 && g(c) < 150 && b(c) < 80 && r(c) - g(c) > 60; };
    const auto barGrey = [&](Pixel c) { return r(c) > 110 && b(c) > r(c) && b(c) - r(c) < 40 && g(c) > 110; };
    const auto yellow = [&](Pixel c) { return r(c) > 170 && g(c) > 130 && b(c) < 90 && r(c) - b(c) > 110; };
    const auto red = [&](Pixel c) { return r(c) > 150 && g(c) < 80 && b(c) < 80; };
    const auto whiteHot = [&](Pixel c) { return r(c) > 225 && g(c) > 235 && b(c) > 240; };
    const std::vector<std::vector<Sign>> signs = {
        {{"the saw's steel blade", steel, 300},
         {"the plank", wood, 20000},
         {"a green indicator", green, 300}},
        {{"the jigsaw's green body and indicator", green, 1500}, {"the board", wood, 20000}},
        {{"the orange drill", orange, 1200}, {"the steel bar", barGrey, 8000}},
        {{"the steel bar", barGrey, 8000}, {"a green indicator", green, 300}, {"the bench", wood, 20000}},
        {{"the ruler's yellow band", yellow, 300},
         {"the plank", wood, 20000},
         {"a green indicator", green, 100}},
        {{"the bender's red lever", red, 150}, {"the steel bracket", barGrey, 1000}},
        {{"the arc's white-hot glow", whiteHot, 150}, {"the steel frame", barGrey, 8000}},
    };
    for (std::size_t i = 0; i < Practices().size(); ++i)
    {
        const Practice& p = Practices()[i];
        SCOPED_TRACE(p.scene);
        const fs::path shot = dir / (std::string(p.scene) + ".png");
        const RunResult run =
            RunGame("--offscreen --scene " + std::string(p.scene) + " --autoplay --frames " +
                    std::to_string(p.pictureFrame) + " --screenshot " + shot.string() + Common());
        if (NoGl(run)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << run.output;
        ASSERT_EQ(run.exitCode, 0) << run.output;
        EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << run.output;
        Picture pic;
        ASSERT_TRUE(pic.Load(shot));
        ASSERT_EQ(pic.width, 414);
        ASSERT_EQ(pic.height, 896);
        EXPECT_GT(pic.colours.size(), 300u) << "lit geometry, not a flat frame";
        for (const Sign& sign : signs[i])
        {
            int n = 0;
            for (const Pixel c : pic.pixels)
                n += sign.is(c) ? 1 : 0;
            EXPECT_GE(n, sign.atLeast) << sign.what;
        }
    }
}
} // namespace
