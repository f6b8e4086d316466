// The autoplay bots work an order of the wood shop (Level01) as a person would, headless and
// offscreen: the saved record after the order, the analytics of the order and its activities, a run
// killed in the middle of an order and started again, and pictures of the card, the assembly, the
// stars screen and the finish.
#include "tests/e2e/AutoplayLog.h"

#include <csignal>

namespace
{
using namespace Workbench::Test;

using OrderRun = GameRun;

// The analytics events the second SDK received, as `name{"Order":"0",...}` texts, in order.
std::vector<std::string> LevelEvents(const fs::path& aLog)
{
    static const std::regex line(
        R"re("sdk":"second","type":"event","name":"(Level\w+)"(,"properties":(\{[^}]*\}))?)re");
    std::vector<std::string> out;
    std::istringstream in(Read(aLog));
    for (std::string text; std::getline(in, text);)
    {
        std::smatch m;
        if (std::regex_search(text, m, line)) out.push_back(m[1].str() + m[3].str());
    }
    return out;
}

long First(const std::vector<Seen>& aScreens, const std::string& aScreen)
{
    auto it =
        std::find_if(aScreens.begin(), aScreens.end(), [&](const Seen& s) { return s.screen == aScreen; });
    return it == aScreens.end() ? -1L : it->frame;
}

TEST_F(OrderRun, PerfectAutoplayMakesTheFirstOrderAndIsPaidForIt)
{
    const RunResult r = RunGame("--headless --autoplay --seconds 40" + Common());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[assert]"), std::string::npos) << r.output;
    const std::vector<Seen> screens = Screens(r.output);
    const std::string names = Names(screens);
    EXPECT_EQ(names.rfind("loading, lobby, order, working, stars, working, stars, working, stars, working, "
                          "debriefing, loading, "
                          "lobby",
                          0),
              0u)
        << names;
    // The lobby after the order: the next level, the reward in the cash balance.
    const auto next =
        std::find_if(screens.begin() + 2, screens.end(), [](const Seen& s) { return s.screen == "lobby"; });
    ASSERT_NE(next, screens.end());
    EXPECT_EQ(next->levelIndex, 1);
    EXPECT_EQ(next->displayLevelIndex, 2);
    EXPECT_EQ(next->cashBalance, 250);

    const std::string prefs = Read(dir / "data" / "prefs.json");
    EXPECT_EQ(SavedInt(prefs, "orderIndex"), -1) << prefs;
    EXPECT_EQ(SavedInt(prefs, "workobjectIndex"), 0) << prefs;
    EXPECT_EQ(SavedInt(prefs, "activityIndex"), 0) << prefs;
    EXPECT_EQ(SavedInt(prefs, "finishStars"), 3) << "every assembly step is perfect, and so is the painting";
    EXPECT_EQ(SavedInt(prefs, "cashBalance"), 250) << prefs;

    // The crate: its lid and body by assembly, its painting, then the finish; the order's events carry
    // Order and Level.
    const std::string assembly = R"j({"Order":"0","Activity":"AssemblyTool(Clone)","Level":"1"})j";
    const std::string brush = R"j({"Order":"0","Activity":"BrushTool(Clone)","Level":"1"})j";
    const std::string finish = R"j({"Order":"0","Activity":"FinishTool(Clone)","Level":"1"})j";
    const std::string order = R"j({"Order":"0","Level":"1"})j";
    const std::vector<std::string> expected = {"LevelStart" + order,        "LevelStart" + assembly,
                                               "LevelCompleted" + assembly, "LevelStart" + assembly,
                                               "LevelCompleted" + assembly, "LevelStart" + brush,
                                               "LevelCompleted" + brush,    "LevelStart" + finish,
                                               "LevelCompleted" + order,    "LevelCompleted" + finish};
    std::vector<std::string> events = LevelEvents(dir / "data" / "analytics.jsonl");
    events.resize(std::min(events.size(), expected.size()));
    EXPECT_EQ(events, expected);
}

TEST_F(OrderRun, SloppyTurnsTheFirstOrderDownAndMakesTheNext)
{
    const RunResult r = RunGame("--headless --autoplay=sloppy --seconds 45" + Common());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_GE(TapFrame(r.output, "cancel order"), 0) << r.output;
    EXPECT_GT(TapFrame(r.output, "accept order"), TapFrame(r.output, "cancel order")) << r.output;
    EXPECT_GE(First(Screens(r.output), "debriefing"), 0) << Names(Screens(r.output));
    // One cancel: the manager offers order 1, the planter box (its sides, then the finish).
    const std::vector<std::string> events = LevelEvents(dir / "data" / "analytics.jsonl");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), R"j(LevelStart{"Order":"1","Level":"1"})j");
    EXPECT_EQ(std::count(events.begin(), events.end(), R"j(LevelCompleted{"Order":"1","Level":"1"})j"), 1);
    const std::string prefs = Read(dir / "data" / "prefs.json");
    EXPECT_EQ(SavedInt(prefs, "orderIndex"), -1) << prefs;
    EXPECT_EQ(SavedInt(prefs, "cashBalance"), 250) << prefs;
}

// The game is killed while the crate's body is being made (its lid is saved); started again, the lobby
// leads straight back to the body, with no card, then the painting, and the order is finished and paid.
TEST_F(OrderRun, KilledInTheMiddleOfAnOrderItResumesAtTheSavedWorkObject)
{
    const fs::path prefs = dir / "data" / "prefs.json";
    // The run is ended from outside once the record says the second work object is under way.
    const std::string killer =
        "sh -c '" + std::string(WORKBENCH_BINARY_DIR) + "/workbench --headless --autoplay" + Common() +
        " > " + (dir / "first.log").string() +
        " 2>&1 & pid=$!; n=0; while [ $n -lt 2000 ] && ! grep -q \"\\\"workobjectIndex\\\": 1\" " +
        prefs.string() + " 2>/dev/null; do n=$((n+1)); sleep 0.01; done; kill -9 $pid; wait $pid'";
    const RunResult killed = RunCommand(killer);
    EXPECT_NE(killed.exitCode, 0) << "killed, not ended";
    const std::string saved = Read(prefs);
    ASSERT_EQ(SavedInt(saved, "orderIndex"), 0) << saved << Read(dir / "first.log");
    ASSERT_EQ(SavedInt(saved, "workobjectIndex"), 1) << saved;

    const RunResult r = RunGame("--headless --autoplay --seconds 32" + Common());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    const std::string names = Names(Screens(r.output));
    EXPECT_EQ(names.rfind("loading, lobby, working, stars, working, stars, working, debriefing", 0), 0u)
        << names;
    EXPECT_NE(r.output.find("Start loading `Level01` scene."), std::string::npos) << r.output;
    const std::string after = Read(prefs);
    EXPECT_EQ(SavedInt(after, "orderIndex"), -1) << after;
    EXPECT_EQ(SavedInt(after, "cashBalance"), 250) << after;
    EXPECT_EQ(SavedInt(after, "levelIndex"), 1) << after;
}

TEST_F(OrderRun, OffscreenPicturesOfTheCardTheAssemblyTheStarsAndTheFinish)
{
    const fs::path shots = dir / "shots";
    fs::create_directories(shots);
    const RunResult r =
        RunGame("--offscreen --autoplay --frames 1900 --screenshot-every 5 " + shots.string() + Common());
    if (NoGl(r)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<Seen> screens = Screens(r.output);
    const long order = First(screens, "order"), stars = First(screens, "stars");
    const long finish = TapFrame(r.output, "finish");
    const std::vector<long> fits = TapFrames(r.output, "assembly");
    ASSERT_TRUE(order > 0 && fits.size() >= 3 && stars > 0 && finish > 0) << r.output;

    const auto cream = [](int r, int g, int b) { return r > 235 && g > 225 && b > 190; };
    const auto red = [](int r, int g, int b) { return r > 150 && g < 80 && b < 80; };
    const auto wood = [](int r, int g, int b)
    { return r > 150 && g > 90 && g < 200 && b < 130 && r > g && g > b; };
    const auto green = [](int r, int g, int b) { return g > 150 && r < 120 && b < 140; };
    const auto gold = [](int r, int g, int b) { return r > 220 && g > 170 && g < 230 && b < 110; };
    // The arrow over the next part spins (edge-on it all but vanishes): the frame it shows most, in the
    // second and a half before the first part is tapped (the camera settled, no praise yet).
    long arrowFrame = fits[0] - 3;
    double arrowShare = -1.0;
    for (long f = fits[0] - 90; f <= fits[0] - 3; f += 5)
    {
        Picture p;
        if (!p.Load(ShotAfter(shots, f))) continue;
        if (const double share = Share(p, 0, p.height, green); share > arrowShare)
        {
            arrowShare = share;
            arrowFrame = f;
        }
    }
    const std::vector<Shot> pictures = {
        {"order-card", order + 80,
         [&](const Picture& p)
         {
             EXPECT_GT(Share(p, 0, p.height / 2, cream), 0.06) << "the card in the upper half";
             EXPECT_GT(Share(p, p.height / 3, p.height * 2 / 3, red), 0.01) << "the carpenter's shirt";
         }},
        {"assembly", arrowFrame,
         [&](const Picture& p)
         {
             EXPECT_GT(Share(p, p.height / 4, p.height, wood), 0.3) << "the bench and the pieces";
             EXPECT_GT(Share(p, 0, p.height, green), 0.002) << "the arrow on the next part";
         }},
        {"stars", stars + 140,
         [&](const Picture& p)
         {
             EXPECT_GT(Share(p, p.height / 4, p.height * 3 / 4, cream), 0.2) << "the panel";
             EXPECT_GT(Share(p, p.height / 3, p.height * 2 / 3, gold), 0.01) << "the stars";
         }},
        {"finish", finish - 5,
         [&](const Picture& p)
         {
             EXPECT_GT(Share(p, p.height / 4, p.height * 3 / 4, red), 0.01) << "the customer and the plinth";
             EXPECT_GT(Share(p, p.height * 3 / 4, p.height, green), 0.01) << "the finishing button";
         }},
    };
    CheckShots(shots, pictures);
}
} // namespace
