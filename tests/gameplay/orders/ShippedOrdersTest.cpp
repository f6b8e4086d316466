// The shipped customers and orders as the game loads them: every customer has the animator states the
// order flow plays and fades through "_Transparency"; every order check-data would pass.
#include "gameplay/orders/OrderDataCheck.h"
#include "gameplay/orders/ScriptableOrder.h"
#include "platform/data/DataError.h"
#include "platform/data/Prefab.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/gameplay/OrdersFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;

namespace
{
// Works on the shipped asset folders, so a failure here points at the data and not at the order
// code.
class ShippedOrdersTest : public Test::OrdersFixture
{
  protected:
    void SetUp() override
    {
        OrdersFixture::SetUp();
        CopyShippedAssets({"Customers", "Orders", "Tools", "UI", "Textures"});
    }
};

TEST_F(ShippedOrdersTest, EveryCustomerHasTheStatesOfTheOrderFlowAndFades)
{
    for (const char* name : {"Carpenter", "Gardener", "Grandmother", "Kid"})
    {
        SCOPED_TRACE(name);
        const std::string path = std::string("Customers/") + name;
        Anvil::GameObject* customer = Anvil::Prefab(Anvil::Resources::Load(path), path).Instantiate();
        // A failed ASSERT leaves the whole test, so the customers after a broken one are not
        // looked at until it is mended.
        ASSERT_TRUE(customer);
        const auto* animator = customer->GetComponentInChildren<Anvil::Animator>(true);
        ASSERT_TRUE(animator);
        // "Happy" and "Sad" are the reactions to a finished order. The check covers the presence
        // of the states, not what they play.
        for (const char* state : {"Show", "Accept", "Hide", "Happy", "Sad"})
            EXPECT_TRUE(animator->HasState(state)) << state;
        const auto parts = customer->GetComponentsInChildren<Anvil::SkinnedMeshRenderer>(true);
        EXPECT_GE(parts.size(), 10u) << "a figure of parts";
        for (auto* part : parts)
            for (Anvil::Material* material : part->GetMaterials())
            {
                EXPECT_TRUE(material->HasProperty("_Transparency")) << part->GetGameObject().GetName();
                // The fallback of -1 differs from the expected 0, so a material without the
                // property cannot pass as fully faded.
                EXPECT_FLOAT_EQ(material->GetFloat("_Transparency", -1.f), 0.f) << "it fades in";
            }
    }
}

TEST_F(ShippedOrdersTest, TheShippedOrdersAreWhole)
{
    Anvil::DataReport report;
    OrderDataCheck::CheckAll(report);
    // The messages are joined into one string, so comparing it with the empty one prints all
    // errors of the data at once.
    std::string errors;
    for (const Anvil::DataError& e : report.Errors())
        errors += e.ToString() + "\n";
    EXPECT_EQ(errors, "");
    // An empty report alone would not show that these orders exist, so they are also loaded by
    // name. Two preview models are required of each, as in the wood shop's orders.
    for (const char* name : {"Crate", "PlanterBox", "ToyChest"})
    {
        SCOPED_TRACE(name);
        auto order = Anvil::Resources::LoadAsset<ScriptableOrder>(std::string("Orders/") + name);
        ASSERT_TRUE(order);
        EXPECT_GT(order->cost, 0);
        EXPECT_EQ(order->previewModels.size(), 2u);
        EXPECT_TRUE(order->customer);
    }
}
} // namespace
