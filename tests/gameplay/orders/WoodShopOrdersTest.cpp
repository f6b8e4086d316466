// The wood shop's orders as the game loads them: each order level makes exactly the pieces of its
// product, in order, each piece by its tools with their step counts, the finishing piece last; the
// card's price, customer and previews are the order's.
#include "gameplay/orders/OrderController.h"
#include "gameplay/orders/ScriptableOrder.h"
#include "gameplay/workobjects/ActivityController.h"
#include "gameplay/workobjects/WorkObjectController.h"
#include "platform/data/Prefab.h"
#include "tests/gameplay/OrdersFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;

namespace
{
// Needs the product folders on top of the customers and orders, since the test instantiates whole
// order levels and reads their work objects.
class WoodShopOrdersTest : public Test::OrdersFixture
{
  protected:
    void SetUp() override
    {
        OrdersFixture::SetUp();
        CopyShippedAssets({"Customers", "Orders", "Products", "Tools", "UI", "Textures"});
    }
};

// "Piece: Tool × steps, ..." for every work object of the level, one line each.
std::string Layout(const OrderController& aLevel)
{
    // The layout is built as text so that one comparison covers the number and order of pieces,
    // tools and steps, and a failure prints both layouts in readable form.
    std::string out;
    for (const auto& ref : aLevel.workObjects)
    {
        const WorkObjectController* piece = ref.Get();
        if (!piece)
        {
            // An empty reference gets a line of its own, so it keeps its place in the list and
            // fails the comparison instead of crashing.
            out += "(missing)\n";
            continue;
        }
        out += piece->GetGameObject().GetName() + ":";
        for (const auto& activityRef : piece->activities)
        {
            const ActivityController* activity = activityRef.Get();
            std::string tool = activity ? activity->tool.Path() : "(missing)";
            // Keeps what follows the last slash, so "Tools/SawTool" becomes "SawTool". Without a
            // slash rfind returns npos, and npos + 1 wraps to 0, which leaves "(missing)" whole.
            tool = tool.substr(tool.rfind('/') + 1);
            out += " " + tool + " x" + std::to_string(activity ? activity->StepCount() : 0);
        }
        out += "\n";
    }
    return out;
}

// The table has to change together with the order data. In the stool, for example, the seat takes
// three activities with 2 + 2 + 4 = 8 steps, and the finishing piece comes last with a single
// step.
TEST_F(WoodShopOrdersTest, EachOrderLevelMakesItsPiecesWithTheirToolsAndSteps)
{
    const struct
    {
        const char* asset;
        const char* name;
        int cost;
        const char* customer;
        const char* layout;
    } cases[] = {
        {"WoodenStool", "Wooden Stool", 120, "Customers/Grandmother",
         "Seat: RulerTool x2 SawTool x2 DrillTool x4\n"
         "Legs: SawTool x3 KernTool x2\n"
         "Assembly: AssemblyTool x4\n"
         "Paint: BrushTool x1\n"
         "Finish: FinishTool x1\n"},
        {"Birdhouse", "Birdhouse", 150, "Customers/Kid",
         "Front: RulerTool x1 JigSawTool x1 DrillTool x1\n"
         "Roof: SawTool x2 AssemblyTool x3\n"
         "Paint: BrushTool x1\n"
         "Finish: FinishTool x1\n"},
        {"CoatRack", "Coat Rack", 160, "Customers/Carpenter",
         "Board: RulerTool x1 SawTool x1 DrillTool x3\n"
         "Hooks: BenderTool x3\n"
         "Assembly: AssemblyTool x3\n"
         "Paint: BrushTool x1\n"
         "Finish: FinishTool x1\n"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.asset);
        auto order = Anvil::Resources::LoadAsset<ScriptableOrder>(std::string("Orders/") + c.asset);
        // ASSERT is used where the following lines dereference the result. The plain values are
        // checked with EXPECT, so one wrong price does not hide a wrong customer or layout.
        ASSERT_TRUE(order);
        EXPECT_EQ(order->orderName, c.name);
        EXPECT_EQ(order->cost, c.cost);
        EXPECT_EQ(order->customer.Path(), c.customer);
        ASSERT_EQ(order->previewModels.size(), 2u);
        EXPECT_GT(order->previewScale, 0.f);
        // The level is instantiated through the order's own reference, so a link to another
        // product's level would show up as a wrong layout.
        Anvil::GameObject* level = order->orderLevel.Instantiate();
        ASSERT_TRUE(level);
        // Looked up on the root object itself: a controller placed on a child would not be found.
        const auto* controller = level->GetComponent<OrderController>();
        ASSERT_TRUE(controller);
        EXPECT_EQ(Layout(*controller), c.layout);
    }
}
} // namespace
