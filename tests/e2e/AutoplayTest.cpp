// The autoplay bots play the shipped sample levels through the game's own pointer input, headless and
// offscreen, as CI runs them: the saved record after each screen, the screens in order, and pictures
// of the lobby, the play, the game over and the debriefing with its coins in flight.
#include "tests/e2e/AutoplayLog.h"

#include <algorithm>
#include <regex>

namespace
{
using namespace Workbench::Test;

// The shipped assets with a level list of the two sample levels alone, so their courses are played as
// they were before the workshop's levels led the list.
std::string SampleLevels(const fs::path& aDir)
{
    const fs::path assets = aDir / "samples";
    if (!fs::exists(assets))
    {
        fs::copy(fs::path(WORKBENCH_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
        Write(
            assets / "Resources" / "Levels" / "LevelsPreset.json",
            R"({"type": "LevelsPreset", "levels": [{"sceneName": "Sandbox01", "isAllowForRandomSelection": true},
                  {"sceneName": "Sandbox02", "isAllowForRandomSelection": true}]})");
    }
    return "WORKBENCH_ASSETS=" + assets.string();
}

class Autoplay : public GameRun
{
};

TEST_F(Autoplay, PerfectPlaysBothSampleLevelsAndSavesTheRewardOfEach)
{
    const RunResult r =
        RunGame(SampleLevels(dir), "--headless --autoplay --autoplay-levels 2 --seconds 120" + Common());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[assert]"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Autoplay ► 2 levels played as asked"), std::string::npos) << r.output;

    const std::vector<Seen> screens = Screens(r.output);
    EXPECT_EQ(Names(screens),
              "loading, lobby, playing, debriefing, loading, lobby, playing, debriefing, loading, "
              "lobby");
    // Each lobby after a debriefing: 250 more coins and the next level number; the level index stops at
    // the last listed level (the next level is a random one).
    const std::vector<std::tuple<int, int, int>> lobbies = {{0, 1, 0}, {1, 2, 250}, {1, 3, 500}};
    std::size_t n = 0;
    for (const Seen& seen : screens)
        if (seen.screen == "lobby" && n < lobbies.size())
        {
            const auto [level, display, cash] = lobbies[n++];
            EXPECT_EQ(seen.levelIndex, level) << "lobby " << n;
            EXPECT_EQ(seen.displayLevelIndex, display) << "lobby " << n;
            EXPECT_EQ(seen.cashBalance, cash) << "lobby " << n;
        }
    EXPECT_EQ(n, lobbies.size());

    const std::string prefs = Read(dir / "data" / "prefs.json");
    EXPECT_EQ(SavedInt(prefs, "levelIndex"), 1) << prefs;
    EXPECT_EQ(SavedInt(prefs, "displayLevelIndex"), 3) << prefs;
    EXPECT_EQ(SavedInt(prefs, "cashBalance"), 500) << prefs;
    EXPECT_EQ(SavedInt(prefs, "orderIndex"), -1) << prefs;
}

TEST_F(Autoplay, SloppyLosesEachLevelOnceAndTheGameOverAndRestartChangeNothing)
{
    const RunResult r = RunGame(SampleLevels(dir),
                                "--headless --autoplay=sloppy --autoplay-levels 2 --seconds 180" + Common());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    const std::vector<Seen> screens = Screens(r.output);
    EXPECT_EQ(Names(screens),
              "loading, lobby, playing, game over, loading, lobby, playing, debriefing, loading, "
              "lobby, playing, game over, loading, lobby, playing, debriefing, loading, lobby");
    // The record at the lobby after a restart is the one the lost level started with.
    for (std::size_t i = 0; i + 3 < screens.size(); ++i)
        if (screens[i + 1].screen == "playing" && screens[i + 2].screen == "game over")
        {
            const Seen& before = screens[i];
            const Seen& after = screens[i + 4];
            ASSERT_EQ(after.screen, "lobby");
            EXPECT_EQ(after.levelIndex, before.levelIndex);
            EXPECT_EQ(after.displayLevelIndex, before.displayLevelIndex);
            EXPECT_EQ(after.cashBalance, before.cashBalance);
        }
    const std::string prefs = Read(dir / "data" / "prefs.json");
    EXPECT_EQ(SavedInt(prefs, "cashBalance"), 500) << prefs;
    EXPECT_EQ(SavedInt(prefs, "displayLevelIndex"), 3) << prefs;
}

// In the second workshop the sloppy bot restarts the level once while a tool is at work: the level
// comes back with its order taken up again (no new card), and the order is still made and paid.
TEST_F(Autoplay, SloppyRestartsAnOrderOnceAndLosesNothing)
{
    const RunResult r = RunGame("--headless --autoplay=sloppy --autoplay-levels 2 --seconds 480" + Common());
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[assert]"), std::string::npos) << r.output;
    const std::size_t restart = r.output.find("Autoplay ► tap (restart mid-order)");
    ASSERT_NE(restart, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Autoplay ► tap (restart mid-order)", restart + 1), std::string::npos)
        << "once in a run";
    const std::vector<Seen> after = Screens(r.output.substr(restart));
    EXPECT_EQ(Names(after).rfind("loading, lobby, working", 0), 0u) << Names(after);
    const std::string prefs = Read(dir / "data" / "prefs.json");
    EXPECT_EQ(SavedInt(prefs, "cashBalance"), 500) << prefs;
    EXPECT_EQ(SavedInt(prefs, "displayLevelIndex"), 3) << prefs;
    EXPECT_EQ(SavedInt(prefs, "orderIndex"), -1) << prefs;
}

TEST_F(Autoplay, AnUnknownStyleIsRefused)
{
    const RunResult r = RunGame("--headless --autoplay=careless --frames 5" + Common());
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.output.find("--autoplay"), std::string::npos) << r.output;
}

TEST_F(Autoplay, ALevelOutsideTheListIsRefusedWithOneLine)
{
    const RunResult r = RunGame("--headless --level 7 --frames 5" + Common());
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("--level 7 is outside the level list (5 levels: 0 to 4)"), std::string::npos)
        << r.output;
    EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    const RunResult ok = RunGame("--headless --level 2 --frames 120" + Common());
    EXPECT_EQ(ok.exitCode, 0) << ok.output;
    EXPECT_NE(ok.output.find("Start loading `Level03` scene."), std::string::npos) << ok.output;
}

TEST_F(GameRun, OffscreenAutoplayPicturesOfEveryScreenHaveTheirContent)
{
    const fs::path shots = dir / "shots";
    fs::create_directories(shots);
    const RunResult r =
        RunGame(SampleLevels(dir), "--offscreen --autoplay=sloppy --frames 1650 --screenshot-every 5 " +
                                       shots.string() + Common());
    if (NoGl(r)) GTEST_SKIP() << "no OpenGL context can be made here:\n" << r.output;
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<Seen> screens = Screens(r.output);
    auto first = [&](const std::string& aScreen)
    {
        auto it =
            std::find_if(screens.begin(), screens.end(), [&](const Seen& s) { return s.screen == aScreen; });
        return it == screens.end() ? -1L : it->frame;
    };
    const long lobby = first("lobby"), playing = first("playing"), over = first("game over");
    const long claim = TapFrame(r.output, "claim");
    ASSERT_TRUE(lobby > 0 && playing > 0 && over > 0 && claim > 0) << r.output;

    const auto dark = [](int r, int g, int b) { return r + g + b < 3 * 90; };
    const auto bright = [](int r, int g, int b) { return r + g + b > 3 * 150; };
    const auto gold = [](int r, int g, int b) { return r > 200 && g > 150 && g < 230 && b < 120; };
    const auto orange = [](int r, int g, int b) { return r > 200 && g > 90 && g < 175 && b < 100; };
    const auto cream = [](int r, int g, int b) { return r > 235 && g > 225 && b > 190; };
    CheckShots(shots,
               {
                   {"lobby", lobby + 40,
                    [&](const Picture& p)
                    {
                        EXPECT_GT(Share(p, 0, p.height / 10, dark), 0.8) << "the top bar";
                        EXPECT_GT(Share(p, p.height * 3 / 10, p.height * 7 / 10, bright), 0.4)
                            << "the level under it";
                        EXPECT_GT(Share(p, p.height * 8 / 10, p.height, gold), 0.01) << "the call to play";
                    }},
                   {"playing", playing + 90,
                    [&](const Picture& p)
                    {
                        EXPECT_GT(Share(p, 0, p.height / 10, orange), 0.01) << "the restart button";
                        EXPECT_GT(Share(p, p.height / 3, p.height, bright), 0.5) << "the lit course";
                    }},
                   {"game over", over + 60,
                    [&](const Picture& p)
                    { EXPECT_GT(Share(p, p.height / 3, p.height * 3 / 4, cream), 0.3) << "the popup"; }},
                   {"debriefing, coins in flight", claim + 20,
                    [&](const Picture& p)
                    { EXPECT_GT(Share(p, p.height / 4, p.height * 3 / 4, gold), 0.03) << "the coins"; }},
               });
}
} // namespace

namespace
{
using namespace Workbench::Test;

// A level list naming a scene that is not there: check-data names the file and the JSON pointer.
TEST_F(GameRun, CheckDataReportsALevelListNamingAMissingScene)
{
    const fs::path assets = dir / "assets";
    fs::copy(fs::path(WORKBENCH_SOURCE_DIR) / "assets", assets, fs::copy_options::recursive);
    Write(assets / "Resources" / "Levels" / "LevelsPreset.json",
          R"({"type": "LevelsPreset", "levels": [{"sceneName": "Sandbox01"}, {"sceneName": "Sandbox09"}]})");
    const RunResult r = RunGame("WORKBENCH_ASSETS=" + assets.string(), "check-data");
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Levels/LevelsPreset.json: /levels/1/sceneName: there is no scene \"Sandbox09\""),
              std::string::npos)
        << r.output;
}
} // namespace
