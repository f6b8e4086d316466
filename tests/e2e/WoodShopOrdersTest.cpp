// The wood shop's three orders played start to debriefing by the autoplay bots, headless at the fixed
// frame time: the Wooden Stool from a first run (through its card), the Birdhouse and the Coat Rack
// taken up from a saved record, as a game closed on the order would. A perfect bot earns three stars on
// every activity and is paid; a sloppy one earns fewer. Each run is a few seconds.
#include "tests/e2e/AutoplayLog.h"

#include <fstream>

namespace
{
using namespace Workbench::Test;

using WoodShopOrders = GameRun;

struct OrderCase
{
    const char* name;
    int poolIndex;  // in Level01's pool
    int pieces;     // work objects, the finishing one last
    int activities; // graded activities before the finishing
};

const OrderCase Orders[] = {
    {"Wooden Stool", 0, 5, 7},
    {"Birdhouse", 1, 4, 6},
    {"Coat Rack", 2, 5, 6},
};

// The grade of every activity in the order it ended ("ACTIVITY STARS: <grade> : ...").
std::vector<int> ActivityGrades(const std::string& aOutput)
{
    static const std::regex line(R"(ACTIVITY STARS: (\d+) :)");
    std::vector<int> out;
    for (std::sregex_iterator it(aOutput.begin(), aOutput.end(), line), end; it != end; ++it)
        out.push_back(std::stoi((*it)[1]));
    return out;
}

// The screens of one order: the card on a first run, then each piece with its stars screen, the
// finishing piece and the debriefing.
std::string OrderScreens(const OrderCase& aOrder, bool aWithCard)
{
    std::string s = aWithCard ? "loading, lobby, order" : "loading, lobby";
    for (int i = 1; i < aOrder.pieces; ++i)
        s += ", working, stars";
    return s + ", working, debriefing";
}

class WoodShopOrderRun : public WoodShopOrders
{
  protected:
    // Orders after the first are taken up from a record that has them in progress at their first piece.
    void SaveOrderInProgress(const OrderCase& aOrder)
    {
        if (aOrder.poolIndex == 0) return;
        fs::create_directories(dir / "data");
        std::ofstream(dir / "data" / "prefs.json")
            << R"({"version": 1, "ints": {"orderIndex": )" << aOrder.poolIndex
            << R"(, "workobjectIndex": 0, "activityIndex": 0, "levelIndex": 0, "displayLevelIndex": 1}, "floats": {}, "strings": {}})";
    }

    RunResult Play(const OrderCase& aOrder, const std::string& aMode)
    {
        SaveOrderInProgress(aOrder);
        return RunGame("--headless --autoplay" + aMode + " --autoplay-levels 1 --seconds 150" + Common());
    }
};

TEST_F(WoodShopOrderRun, PerfectBotEarnsThreeStarsOnEveryActivityAndIsPaid)
{
    for (const OrderCase& order : Orders)
    {
        SCOPED_TRACE(order.name);
        fs::remove_all(dir / "data");
        const RunResult r = Play(order, "");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("[assert]"), std::string::npos) << r.output;
        const std::string names = Names(Screens(r.output));
        EXPECT_EQ(names.rfind(OrderScreens(order, order.poolIndex == 0), 0), 0u) << names;

        // Every activity perfect; the finishing one earns no stars of its own.
        std::vector<int> grades = ActivityGrades(r.output);
        ASSERT_EQ(grades.size(), static_cast<std::size_t>(order.activities + 1)) << r.output;
        grades.pop_back();
        EXPECT_EQ(grades, std::vector<int>(static_cast<std::size_t>(order.activities), 3));

        const std::string prefs = Read(dir / "data" / "prefs.json");
        EXPECT_EQ(SavedInt(prefs, "finishStars"), 3) << prefs;
        EXPECT_EQ(SavedInt(prefs, "orderIndex"), -1) << "the order is done: " << prefs;
        EXPECT_EQ(SavedInt(prefs, "cashBalance"), 250) << "the level's reward is paid: " << prefs;
        EXPECT_EQ(SavedInt(prefs, "levelIndex"), 1) << prefs;
    }
}

TEST_F(WoodShopOrderRun, SloppyBotMakesEachOrderWithFewerStars)
{
    for (const OrderCase& order : Orders)
    {
        if (order.poolIndex == 0) continue; // a first run's sloppy bot turns the stool down (below)
        SCOPED_TRACE(order.name);
        fs::remove_all(dir / "data");
        const RunResult r = Play(order, "=sloppy");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("[assert]"), std::string::npos) << r.output;
        std::vector<int> grades = ActivityGrades(r.output);
        ASSERT_EQ(grades.size(), static_cast<std::size_t>(order.activities + 1)) << r.output;
        grades.pop_back();
        EXPECT_LT(*std::min_element(grades.begin(), grades.end()), 3) << r.output;
        const std::string prefs = Read(dir / "data" / "prefs.json");
        EXPECT_EQ(SavedInt(prefs, "orderIndex"), -1) << prefs;
        EXPECT_EQ(SavedInt(prefs, "cashBalance"), 250) << prefs;
    }
}

// On a first run the sloppy bot turns the first order down: the stool's card goes, the birdhouse's comes,
// and the birdhouse is made.
TEST_F(WoodShopOrderRun, SloppyFirstRunTurnsTheStoolDownAndMakesTheBirdhouse)
{
    const RunResult r = Play(Orders[0], "=sloppy");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
    EXPECT_GE(TapFrame(r.output, "cancel order"), 0) << r.output;
    EXPECT_EQ(ActivityGrades(r.output).size(), static_cast<std::size_t>(Orders[1].activities + 1))
        << r.output;
    EXPECT_EQ(SavedInt(Read(dir / "data" / "prefs.json"), "cashBalance"), 250);
}
} // namespace
