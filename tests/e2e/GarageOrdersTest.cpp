// The garage's orders (Level05) played start to debriefing by the bots, headless, one run per order.
// The perfect bot: the saved record offers the order (its index is the offered level's, modulo the pool), the
// tools come in the order the work objects and their activities are made, every step is perfect, every
// graded activity earns three stars, and the level's reward is paid into prefs.json.
#include "tests/e2e/AutoplayLog.h"

namespace
{
using namespace Workbench::Test;

struct GarageOrder
{
    const char* name;
    int displayLevelIndex; // offers pool entry displayLevelIndex - 1
    std::vector<std::string> tools;
    int steps; // graded steps, the finish not counted
    int gradedActivities;
};

const std::vector<GarageOrder> kOrders = {
    {"GardenBench",
     1,
     {"RulerTool", "SawTool", "BenderTool", "WeldTool", "AssemblyTool", "FinishTool"},
     15,
     5},
    {"Toolbox",
     2,
     {"RulerTool", "JigSawTool", "BenderTool", "WeldTool", "KernTool", "DrillTool", "AssemblyTool",
      "BrushTool", "FinishTool"},
     12,
     8},
    {"ShelfBracket",
     3,
     {"RulerTool", "KernTool", "DrillTool", "BenderTool", "WeldTool", "BrushTool", "FinishTool"},
     10,
     6},
};

void PrintTo(const GarageOrder& aOrder, std::ostream* aOut)
{
    *aOut << aOrder.name;
}

// The activities' tools in the order they started, from the second SDK's LevelStart events.
std::vector<std::string> StartedTools(const fs::path& aLog)
{
    static const std::regex line(
        R"re("name":"LevelStart","properties":\{[^}]*"Activity":"(\w+)\(Clone\)")re");
    std::vector<std::string> out;
    std::istringstream in(Read(aLog));
    for (std::string text; std::getline(in, text);)
    {
        std::smatch m;
        if (text.find("\"sdk\":\"second\"") != std::string::npos && std::regex_search(text, m, line))
            out.push_back(m[1].str());
    }
    return out;
}

long Count(const std::string& aText, const std::string& aNeedle)
{
    long n = 0;
    for (std::size_t at = aText.find(aNeedle); at != std::string::npos; at = aText.find(aNeedle, at + 1))
        ++n;
    return n;
}

class GarageOrders : public GameRun, public ::testing::WithParamInterface<GarageOrder>
{
  protected:
    // A first start whose saved record offers level aDisplayLevelIndex, played by the aMode bot; its output,
    // checked to end cleanly.
    RunResult PlayOffered(int aDisplayLevelIndex, const std::string& aMode)
    {
        fs::create_directories(dir / "data");
        Write(dir / "data" / "prefs.json",
              R"({"version": 1, "ints": {"levelIndex": 0, "displayLevelIndex": )" +
                  std::to_string(aDisplayLevelIndex) +
                  R"(, "cashBalance": 0}, "floats": {}, "strings": {}})");
        RunResult r = RunGame("--headless --scene GarageBoot --autoplay=" + aMode +
                              " --autoplay-levels 1 --seconds 300" + Common());
        EXPECT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("[assert]"), std::string::npos) << r.output;
        return r;
    }
};

TEST_P(GarageOrders, ThePerfectBotMakesTheOrderWithThreeStarsOnEveryActivityAndIsPaid)
{
    const GarageOrder& order = GetParam();
    const RunResult r = PlayOffered(order.displayLevelIndex, "perfect");
    EXPECT_NE(r.output.find("Autoplay ► 1 level played as asked"), std::string::npos) << r.output;

    // Three graded work objects, each with its stars screen, then the finish and the debriefing.
    const std::string names = Names(Screens(r.output));
    EXPECT_EQ(names.rfind("loading, lobby, order, working, stars, working, stars, working, stars, working, "
                          "debriefing, loading, lobby",
                          0),
              0u)
        << names;
    EXPECT_EQ(StartedTools(dir / "data" / "analytics.jsonl"), order.tools);
    EXPECT_EQ(Count(r.output, "True: PERFECTS"), order.steps) << r.output;
    EXPECT_EQ(Count(r.output, "False: PERFECTS"), 0) << r.output;
    EXPECT_EQ(Count(r.output, "ACTIVITY STARS: 3 "), order.gradedActivities) << r.output;

    const std::string prefs = Read(dir / "data" / "prefs.json");
    EXPECT_EQ(SavedInt(prefs, "orderIndex"), -1) << prefs;
    EXPECT_EQ(SavedInt(prefs, "finishStars"), 3) << prefs;
    EXPECT_EQ(SavedInt(prefs, "totalStars"), 3 * 3 + 1) << "three graded work objects and the finish\n"
                                                        << prefs;
    EXPECT_EQ(SavedInt(prefs, "cashBalance"), 250) << prefs;
    EXPECT_EQ(SavedInt(prefs, "displayLevelIndex"), order.displayLevelIndex + 1) << prefs;
}

// The sloppy bot turns the offered order down and makes the next one of the pool, with misses: fewer
// stars, the order still made, finished and paid.
TEST_P(GarageOrders, TheSloppyBotMakesTheNextOrderWithFewerStars)
{
    const GarageOrder& order = GetParam();
    const int offered = order.displayLevelIndex == 1 ? 3 : order.displayLevelIndex - 1;
    const RunResult r = PlayOffered(offered, "sloppy");
    EXPECT_GE(TapFrame(r.output, "cancel order"), 0) << r.output;
    EXPECT_EQ(StartedTools(dir / "data" / "analytics.jsonl"), order.tools);
    EXPECT_GT(Count(r.output, "False: PERFECTS"), 0) << r.output;
    const std::string prefs = Read(dir / "data" / "prefs.json");
    EXPECT_EQ(SavedInt(prefs, "orderIndex"), -1) << prefs;
    EXPECT_LT(SavedInt(prefs, "totalStars"), 3 * 3 + 1) << prefs;
    EXPECT_EQ(SavedInt(prefs, "cashBalance"), 250) << prefs;
}

INSTANTIATE_TEST_SUITE_P(Level05, GarageOrders, ::testing::ValuesIn(kOrders),
                         [](const ::testing::TestParamInfo<GarageOrder>& aInfo) { return aInfo.param.name; });
} // namespace
