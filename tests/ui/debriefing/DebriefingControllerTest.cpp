/*
 * Drives the debriefing screen in a booted game, from the reward it shows to the claim that sends
 * coins to the cash bar, saves progress and returns to the lobby. Tests prepare their input
 * through an orders component, which gives the reward, and a written save, which gives the cash
 * and level. Show starts the count-up and a claim starts a chain that only moves on as frames run,
 * so time is advanced between steps. Results are read from the view, the cash bar, the save and
 * the last loaded scene.
 */
#include "ui/debriefing/DebriefingController.h"
#include "ui/debriefing/DebriefingView.h"
#include "ui/debriefing/IOrderReward.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UILabel.h"
#include "shell/save/SaveBox.h"
#include "tests/ui/GameFixture.h"
#include "ui/buttons/UIButtonTrigger.h"
#include "ui/ingame/CashBar.h"
#include "ui/ingame/InGameView.h"
#include "ui/lobby/LobbyView.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Kiln;
using namespace Anvil;

namespace
{
// The level's orders as the debriefing sees them.
struct TestOrders : Component, IOrderReward
{
    // Empty means that there is no current order, which is distinct from an order costing 0.
    std::optional<int> cost;
    [[nodiscard]] std::optional<int> CurrentOrderCost() const override { return cost; }
    [[nodiscard]] bool Ticks() const override { return false; }
};

class DebriefingTest : public Kiln::Test::GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Boot();
        debriefing = &Screen<DebriefingController>();
        view = debriefing->View();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the view
        // without checking it.
        ASSERT_NE(view, nullptr);
        // The cash bar belongs to the in-game view, so that screen is up before the debriefing is
        // shown over it.
        Screen<InGameController>().Show();
    }
    void Orders(std::optional<int> aCost)
    {
        GameObject& go = GameObject::Create("Orders", Manager()->GetGameObject().GetScene());
        go.AddComponent<TestOrders>().cost = aCost;
    }
    // Starts from the stored save and changes three fields, so the other fields keep their loaded
    // values.
    void Save(int aCash, int aLevel, int aDisplay)
    {
        SaveBox box = SaveBoxLoader::Load();
        box.cashBalance = aCash;
        box.levelIndex = aLevel;
        box.displayLevelIndex = aDisplay;
        SaveBoxLoader::Write(box);
    }
    void Claim() { view->btnClaim->OnClick(); }
    CashBar& Cash() { return *Screen<InGameController>().View()->cashBar; }

    DebriefingController* debriefing = nullptr;
    DebriefingView* view = nullptr;
};

TEST_F(DebriefingTest, TheRewardIsTheOrderCostAndZeroWithoutAnOrder)
{
    struct Case
    {
        std::optional<int> cost;
        bool placed;
        int shown;
    };
    // A cost of -40 is raised to 0. An orders object without a cost and a scene without orders are
    // separate cases, as the reward can be absent at either point.
    for (const Case& c : {Case{150, true, 150}, Case{-40, true, 0}, Case{std::nullopt, true, 0},
                          Case{std::nullopt, false, 0}})
    {
        if (c.placed) Orders(c.cost);
        debriefing->Show();
        // The value is final as soon as Show returns, while the label counts up to it and is
        // therefore read 3 s later.
        EXPECT_EQ(view->RewardValue(), c.shown);
        RunFor(3.0);
        EXPECT_EQ(view->lblReward->GetText(), std::to_string(c.shown));
        debriefing->Hide();
        RunFor(1.0);
        EXPECT_FALSE(view->GetGameObject().ActiveSelf());
        // The orders object must go before the next round, or the last case, which places none,
        // would still find the one from the case before. The frame that follows lets the
        // destruction take effect.
        if (auto* orders = SceneManager::FindObjectOfType<TestOrders>())
            Object::Destroy(&orders->GetGameObject());
        RunFrames(1);
    }
}

TEST_F(DebriefingTest, AClaimCountsCoinsIntoTheCashBarSavesAndMovesToTheNextLevel)
{
    Orders(150);
    Save(1000, 0, 1);
    debriefing->Show();
    RunFor(1.2); // popup in, reward counted up
    EXPECT_EQ(view->lblReward->GetText(), "150");
    int spawned = 0, collected = 0;
    Screen<FlyingCoinsController>().EventCoinSpawn.Subscribe([&] { ++spawned; });
    Screen<FlyingCoinsController>().EventCoinCollect.Subscribe([&] { ++collected; });
    Claim();
    Claim(); // a second tap does nothing
    // One batch is 25 coins; a second accepted tap would have put more in the air.
    EXPECT_EQ(Screen<FlyingCoinsController>().CoinsInFlight(), 25);
    // The bar still reads the old balance right after the claim, as it counts up later, with the
    // coins.
    EXPECT_EQ(Cash().label->GetText(), "1000");
    EXPECT_TRUE(Cash().GetGameObject().ActiveSelf());
    // Once the first coin shows, the reward counts down to 0.
    while (spawned == 0)
        RunFrames(1);
    EXPECT_FLOAT_EQ(view->RewardValue(), 0);
    RunFor(3.0);
    EXPECT_EQ(spawned, 25);
    EXPECT_EQ(collected, 25);
    // The balance goes from 1000 to 1250 with the batch of 25 coins. The last-level test, which
    // has no order, also ends 250 up.
    EXPECT_FLOAT_EQ(Cash().Value(), 1250.f);
    const SaveBox saved = SaveBoxLoader::Load();
    EXPECT_EQ(saved.cashBalance, 1250);
    EXPECT_EQ(saved.levelIndex, 1);
    EXPECT_EQ(saved.displayLevelIndex, 2);
    // The save is already written at this point; the extra time is for the level load and the
    // change of screens.
    RunFor(3.0);
    EXPECT_EQ(LastScene(), "Level1");
    EXPECT_TRUE(Screen<LobbyController>().View()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(view->GetGameObject().ActiveSelf());
    EXPECT_FALSE(Cash().GetGameObject().ActiveSelf());
}

TEST_F(DebriefingTest, ClaimingOnTheLastLevelKeepsItsIndexAndPlaysARandomLevel)
{
    // Index 1 is the last level, so it stays at 1 after the claim, while the displayed number goes
    // on from 9 to 10.
    Save(0, 1, 9);
    debriefing->Show();
    RunFor(1.2);
    Claim();
    RunFor(7.0);
    const SaveBox saved = SaveBoxLoader::Load();
    EXPECT_EQ(saved.levelIndex, 1);
    EXPECT_EQ(saved.displayLevelIndex, 10);
    EXPECT_EQ(saved.cashBalance, 250);
    // The next level is drawn at random, so either scene is a correct result.
    EXPECT_TRUE(LastScene() == "Level0" || LastScene() == "Level1") << LastScene();
    EXPECT_TRUE(Screen<LobbyController>().View()->GetGameObject().ActiveSelf());
}

TEST_F(DebriefingTest, ShowingTwiceAttachesOneClaimListener)
{
    Save(0, 0, 1);
    debriefing->Show();
    // Shown again without hiding first: a second subscription would make one click launch two
    // batches, 50 coins instead of 25.
    debriefing->Show();
    RunFor(1.2);
    int batches = 0;
    Screen<FlyingCoinsController>().EventCoinSpawn.Subscribe([&] { ++batches; });
    Claim();
    EXPECT_EQ(Screen<FlyingCoinsController>().CoinsInFlight(), 25);
    // The claim removes its own listener, so a further tap finds nothing to call.
    EXPECT_FALSE(debriefing->HasClaimListener());
}

TEST_F(DebriefingTest, TheCoinIconPositionStacksItsAncestors)
{
    // The expected value is a plain sum of the local positions of icon, popup and view; scale and
    // rotation play no part in it.
    const Vector3 expected = view->coins->GetTransform().GetLocalPosition() +
                             view->popup->GetTransform().GetLocalPosition() +
                             view->GetTransform().GetLocalPosition();
    EXPECT_EQ(view->GetCoinsIconPosition(), expected);
}
} // namespace
