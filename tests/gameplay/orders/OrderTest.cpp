/*
 * Checks a single order card: what it shows, how its customer fades, and what cancelling and
 * accepting do. SetUp builds the stage and enters the Order state, which puts up the card of the
 * first order in the pool. The tests then answer it, by calling its button methods or by a
 * scripted tap, and step time forward to look at the animators, the fade and the manager's next
 * card.
 */
#include "gameplay/orders/Order.h"

#include "gameplay/orders/OrdersManager.h"
#include "gameplay/orders/ScriptableOrder.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/UILabel.h"
#include "tests/gameplay/OrdersFixture.h"
#include "ui/buttons/UIButtonTrigger.h"

#include <gtest/gtest.h>

using namespace Kiln;
using States = GameManager::GameStates;

namespace
{
class OrderTest : public Test::OrdersFixture
{
  protected:
    void SetUp() override
    {
        OrdersFixture::SetUp();
        WriteOrders({{1}, {1}});
        MakeStage();
        // The card must be there as soon as the state changes, since no frame runs before it is
        // read. If it is not, the assertion fails in SetUp and the test body is skipped.
        game->SetGameState(States::Order);
        card = orders->CurrentCard();
        ASSERT_TRUE(card);
    }
    // "_Transparency" of every material of the customer's skinned parts.
    [[nodiscard]] std::vector<float> Fades() const
    {
        std::vector<float> out;
        if (Anvil::GameObject* customer = card->Customer())
            for (auto* part : customer->GetComponentsInChildren<Anvil::SkinnedMeshRenderer>(true))
                for (Anvil::Material* m : part->GetMaterials())
                    out.push_back(m->GetFloat(Order::TransparencyProperty, -1.f));
        return out;
    }
    // A plain pointer to the first card. It dangles once that card is destroyed, so later cards
    // are read through orders->CurrentCard().
    Order* card = nullptr;
};

TEST_F(OrderTest, TheCardShowsTheOrderAndItsCustomerFadesInOverASecond)
{
    EXPECT_EQ(card->orderText->GetText(), "Order 0");
    EXPECT_EQ(card->orderCost->GetText(), "100");
    EXPECT_EQ(card->orderAnim->GetCurrentStateName(), "Show");
    EXPECT_EQ(card->customerAnim->GetCurrentStateName(), "Show");
    ASSERT_EQ(card->previewHolder->GetChildCount(), 1);
    EXPECT_EQ(card->previewHolder->GetChild(0)->GetLocalScale(), Anvil::Vector3(0.5f)) << "previewScale";
    // Body and Head have one material each. Without this check the loops below would pass on an
    // empty list.
    ASSERT_EQ(Fades().size(), 2u);
    RunFor(0.5);
    for (float f : Fades())
        EXPECT_NEAR(f, 0.5f, 0.05f) << "half way after half a second";
    // 0.5 + 0.55 takes the clock just past the full second, where the fade must have stopped at 1.
    RunFor(0.55);
    for (float f : Fades())
        EXPECT_FLOAT_EQ(f, 1.f);
}

TEST_F(OrderTest, CancellingFadesTheCustomerOutAndTheNextCardComesAfterASecond)
{
    // Lets the fade-in finish, so that the fade-out starts from 1 and is at 0.5 after half a
    // second.
    RunFor(1.1);
    // Unlike the plain pointer, this reference tests false once the object is destroyed.
    Anvil::Ref<Anvil::GameObject> first(&card->GetGameObject());
    card->CancelButton();
    EXPECT_EQ(card->orderAnim->GetCurrentStateName(), "Hide");
    EXPECT_EQ(card->customerAnim->GetCurrentStateName(), "Hide");
    RunFor(0.5);
    for (float f : Fades())
        EXPECT_NEAR(f, 0.5f, 0.05f);
    RunFor(0.55);
    EXPECT_FALSE(first) << "the cancelled card is gone after a second";
    RunFor(0.1);
    ASSERT_TRUE(orders->CurrentCard());
    EXPECT_EQ(orders->CurrentCard()->orderData->orderName, "Order 1");
}

TEST_F(OrderTest, AcceptingHidesTheSignAndTheCustomerAccepts)
{
    std::vector<ScriptableOrder*> accepted;
    GameManager::OnOrderAccept().Subscribe([&](ScriptableOrder* aOrder) { accepted.push_back(aOrder); });
    card->AcceptButton();
    EXPECT_EQ(card->orderAnim->GetCurrentStateName(), "Hide");
    EXPECT_EQ(card->customerAnim->GetCurrentStateName(), "Accept");
    ASSERT_EQ(accepted.size(), 1u);
    EXPECT_EQ(accepted[0], orders->orderPool[0].Get());
    EXPECT_TRUE(card->IsAnswered());
}

// The card's buttons are world-space widgets: a tap where the camera shows one reaches it through the
// level's pointer, under the switched-off touch stick.
TEST_F(OrderTest, TheAcceptButtonTakesATapThroughTheCamera)
{
    stick->SetEnable(false);
    card->GetGameObject().GetTransform().SetPosition({0, 1.5f, 1.f});
    RunFor(0.6);
    Anvil::Vector3 corners[4];
    // The midpoint of two opposite corners is the button's centre. The button is 200 by 90 on a
    // panel scaled by 0.002, so only about 0.4 by 0.18 units in the world.
    card->acceptButton->GetGameObject().GetComponent<Anvil::UIWidget>()->WorldCorners(corners);
    input.Script().Tap(OnScreen((corners[0] + corners[2]) * 0.5f));
    RunFrames(3);
    EXPECT_TRUE(card->IsAnswered());
    EXPECT_TRUE(Level()) << "the order level is made";
}
} // namespace
