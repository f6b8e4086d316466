/*
 * Runs the data checks over small designer files and compares the reported text with the expected
 * messages. The fixture first writes a sound set of customers, cards, orders and order levels; a
 * test then adds broken files beside them and calls Check, which gathers the errors of the general
 * loader check and of the order check into one string. Files must be written before Check runs,
 * because it reads them from the data root. No stage is made here, so nothing is played.
 */
#include "gameplay/orders/OrderDataCheck.h"

#include "platform/data/CheckData.h"
#include "platform/data/DataError.h"
#include "tests/gameplay/OrdersFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;

namespace
{
class OrderDataCheckTest : public Test::OrdersFixture
{
  protected:
    void SetUp() override
    {
        OrdersFixture::SetUp();
        // Writes O0 to O2 and their levels L0 to L2, all sound. The broken orders below borrow L0,
        // so that only the part under test is wrong.
        WriteOrders({{2}, {1}});
    }
    // Everything check-data says: the loader's own checks and the orders'.
    [[nodiscard]] std::string Check() const
    {
        Anvil::DataReport report;
        Anvil::CheckAllData(root, report);
        // CheckAll takes only the report and no path, so the resource root has to point at the
        // test's data before it runs.
        Anvil::Resources::SetRoot(root);
        OrderDataCheck::CheckAll(report);
        std::string text;
        for (const Anvil::DataError& e : report.Errors())
            text += e.ToString() + "\n";
        return text;
    }
    // Takes the bare JSON members, without braces, and adds the type in front, so aFields must be
    // neither empty nor start with a comma.
    void Order(const std::string& aPath, const std::string& aFields) const
    {
        Write(aPath, R"({"type": "ScriptableOrder", )" + aFields + "}");
    }
    [[nodiscard]] static std::string Fields(const std::string& aOverride = {})
    {
        std::string fields = R"("orderName": "X", "cost": 5, "customer": {"asset": "Customers/Tester"},
            "orderLevel": {"asset": "Orders/L0"}, "previewModels": [{"asset": "Orders/PGood"}, {"asset": "Orders/PPoor"}])";
        return aOverride.empty() ? fields : aOverride;
    }
};

TEST_F(OrderDataCheckTest, SoundOrdersPass)
{
    EXPECT_EQ(Check(), "");
}

TEST_F(OrderDataCheckTest, EachBrokenPartOfAnOrderIsNamedWithItsFileAndPointer)
{
    // Has four of the five states a customer needs; "Sad" is left out.
    Write("Customers/Shy", R"({"name": "Shy", "components": [{"type": "Animator", "states": [{"name": "Show"},
        {"name": "Accept"}, {"name": "Hide"}, {"name": "Happy"}]}]})");
    // The file exists and loads, so the error must come from its root lacking an OrderController
    // and not from a missing asset.
    Write("Orders/NotALevel", R"({"name": "NotALevel"})");
    // Leaves out the cost and the preview scale, so a case can append its own bad value without
    // writing the same key twice.
    const std::string good = R"("orderName": "X", "customer": {"asset": "Customers/Tester"},
        "orderLevel": {"asset": "Orders/L0"}, "previewModels": [{"asset": "Orders/PGood"}, {"asset": "Orders/PPoor"}])";
    // The first case expects the file name in front of the pointer; the others match from the
    // pointer onwards.
    const struct
    {
        const char* file;
        std::string fields;
        const char* expected;
    } cases[] = {
        {"Orders/NoCustomer", R"("orderName": "X", "orderLevel": {"asset": "Orders/L0"},
            "previewModels": [{"asset": "Orders/PGood"}, {"asset": "Orders/PPoor"}])",
         "Orders/NoCustomer.json: /customer: the order has no customer"},
        {"Orders/ShyCustomer", R"("orderName": "X", "customer": {"asset": "Customers/Shy"},
            "orderLevel": {"asset": "Orders/L0"}, "previewModels": [{"asset": "Orders/PGood"}, {"asset": "Orders/PPoor"}])",
         "/customer: the customer's animator has no state \"Sad\""},
        {"Orders/OnePreview", R"("orderName": "X", "customer": {"asset": "Customers/Tester"},
            "orderLevel": {"asset": "Orders/L0"}, "previewModels": [{"asset": "Orders/PGood"}])",
         "/previewModels: expected the good and the poor preview, found 1"},
        {"Orders/Flat", good + R"(, "previewScale": 0)", "/previewScale: the preview scale must be above 0"},
        {"Orders/Free", good + R"(, "cost": -5)", "/cost: the price is below 0"},
        {"Orders/Nameless",
         R"("customer": {"asset": "Customers/Tester"}, "orderLevel": {"asset": "Orders/L0"},
            "previewModels": [{"asset": "Orders/PGood"}, {"asset": "Orders/PPoor"}])",
         "/orderName: the order has no name"},
        {"Orders/NoLevel", R"("orderName": "X", "customer": {"asset": "Customers/Tester"},
            "orderLevel": {"asset": "Orders/NotALevel"}, "previewModels": [{"asset": "Orders/PGood"}, {"asset": "Orders/PPoor"}])",
         "/orderLevel: the order level's root carries no OrderController"},
    };
    for (const auto& c : cases)
        Order(c.file, c.fields);
    // One run covers all seven orders, so an error in one must not keep the others from being
    // reported.
    const std::string text = Check();
    for (const auto& c : cases)
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.file << "\n" << text;
}

TEST_F(OrderDataCheckTest, OrderLevelsWorkObjectsActivitiesStepsAndToolsAreChecked)
{
    Write("Tools/NoTool", R"({"name": "NoTool"})");
    // The level refers to its work object by the path "W", so the object passed in has to carry
    // that name.
    const auto level = [](const std::string& aWorkObject)
    {
        return R"({"name": "Level", "components": [{"type": "OrderController", "workObjects": [
            {"ref": "W", "component": "WorkObjectController"}]}], "children": [)" +
               aWorkObject + "]}";
    };
    // The references are paths from the level's root, such as "W/A/Steps". Renaming an object here
    // or in the wrappers around it means changing these paths too.
    const std::string activity =
        R"({"name": "A", "components": [{"type": "ActivityController", "tool": {"asset": "%TOOL%"},
            "stepsHolder": {"ref": "W/A/Steps", "component": "Transform"}}], "children": [{"name": "Steps", "children": [%STEP%]}]})";
    // Fills a copy of the template, so every case starts from the unfilled one. The 6 is the
    // length of both "%TOOL%" and "%STEP%".
    const auto work = [&](const std::string& aTool, const std::string& aStep)
    {
        std::string a = activity;
        a.replace(a.find("%TOOL%"), 6, aTool);
        a.replace(a.find("%STEP%"), 6, aStep);
        return R"({"name": "W", "components": [{"type": "WorkObjectController", "activities": [
            {"ref": "W/A", "component": "ActivityController"}]}], "children": [)" +
               a + "]}";
    };
    const std::string step = R"({"name": "S", "components": [{"type": "ToolStepTrigger"},
        {"type": "PathCreator", "points": [[0, 0, 0], [1, 0, 0]]}]})";
    const struct
    {
        const char* file;
        std::string text;
        const char* expected;
    } cases[] = {
        {"Levels/Empty", R"({"name": "Empty", "components": [{"type": "OrderController"}]})",
         "Levels/Empty.json:1:34: /components/0/workObjects: the order level has no work objects"},
        {"Levels/Idle", level(R"({"name": "W", "components": [{"type": "WorkObjectController"}]})"),
         "the work object \"W\" has no activities"},
        {"Levels/Toolless", level(work("Tools/NoTool", step)),
         "/tool: the tool \"Tools/NoTool\" carries no ToolBase"},
        {"Levels/Pathless",
         level(work("Tools/TestTool", R"({"name": "S", "components": [{"type": "ToolStepTrigger"}]})")),
         "the step \"S\" has no path (PathCreator)"},
        {"Levels/Triggerless",
         level(
             work("Tools/TestTool",
                  R"({"name": "S", "components": [{"type": "PathCreator", "points": [[0,0,0],[1,0,0]]}]})")),
         "the step \"S\" has no ToolStepTrigger"},
        {"Levels/OnePoint",
         level(work("Tools/TestTool", R"({"name": "S", "components": [{"type": "ToolStepTrigger"},
            {"type": "PathCreator", "points": [[0, 0, 0]]}]})")),
         "/components/1/points: expected at least 2 elements, found 1"},
        {"Levels/Endless",
         level(work("Tools/TestTool", R"({"name": "S", "components": [{"type": "ToolStepTrigger"},
            {"type": "PathCreator", "points": [[0, 0, 0], [1e999, 0, 0]]}]})")),
         "Levels/Endless.json:5:60: expected a number within the range of a double"},
    };
    // No order refers to these levels, so the check has to find them on its own.
    for (const auto& c : cases)
        Write(c.file, c.text);
    const std::string text = Check();
    for (const auto& c : cases)
        EXPECT_NE(text.find(c.expected), std::string::npos) << c.file << "\n" << text;
}

TEST_F(OrderDataCheckTest, ALevelsOrdersManagerNeedsACardAndOrders)
{
    Write("Orders/Plain", R"({"name": "Plain"})");
    // Two managers are needed because a card without an Order and no card at all are different
    // errors on the same field. The first manager also has the empty pool; the second has a sound
    // order in its pool, so its card is the only thing wrong.
    WriteScene("Shop", R"({"name": "Shop", "objects": [{"name": "Stage", "children": [
        {"name": "Orders", "components": [{"type": "OrdersManager", "orderPref": {"asset": "Orders/Plain"}, "orderPool": []}]},
        {"name": "More", "components": [{"type": "OrdersManager", "orderPool": [{"asset": "Orders/O0"}]}]}]}]})");
    const std::string text = Check();
    EXPECT_NE(text.find("Scenes/Shop.json"), std::string::npos) << text;
    EXPECT_NE(text.find("/orderPool: the level offers no orders"), std::string::npos) << text;
    EXPECT_NE(text.find("/orderPref: the order card \"Orders/Plain\" carries no Order"), std::string::npos)
        << text;
    EXPECT_NE(text.find("/orderPref: the level has no order card"), std::string::npos) << text;
}
} // namespace
