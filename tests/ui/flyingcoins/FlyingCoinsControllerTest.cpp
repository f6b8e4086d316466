/*
 * Checks how batches of coins are launched, counted and completed in a booted game. SpawnCoins
 * takes coins from the pool and makes more if it runs short; spawn and collect events follow per
 * coin, and a completion callback ends the latest batch. The fixture writes both events to one
 * log, so their order can be checked as well as their number. The batch count and the coins in
 * flight are separate: a new batch replaces the first but leaves earlier coins flying.
 */
#include "ui/flyingcoins/FlyingCoinsController.h"

#include "tests/support/LogCapture.h"
#include "tests/ui/GameFixture.h"
#include "ui/flyingcoins/FlyingCoinsView.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Kiln;
using namespace Anvil;

namespace
{
class FlyingCoinsControllerTest : public Kiln::Test::GameFixture
{
  protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        Boot();
        coins = &Screen<FlyingCoinsController>();
        coins->EventCoinSpawn.Subscribe([this] { log.push_back("spawn"); });
        coins->EventCoinCollect.Subscribe([this] { log.push_back("collect"); });
    }
    int Count(const std::string& aWhat) const
    {
        return static_cast<int>(std::count(log.begin(), log.end(), aWhat));
    }

    FlyingCoinsController* coins = nullptr;
    std::vector<std::string> log;
};

TEST_F(FlyingCoinsControllerTest, ABatchReportsEveryCoinOnceAndEndsRightAfterTheLastLanding)
{
    EXPECT_EQ(coins->PoolSize(), 30);
    // The callback writes to the same log as the events, so the last two entries prove that it
    // comes right after the last landing.
    coins->SpawnCoins(5, {0, -100, 0}, {0, 700, 0}).OnComplete([this] { log.push_back("done"); });
    EXPECT_EQ(coins->CoinsInFlight(), 5);
    RunFor(4.0);
    EXPECT_EQ(Count("spawn"), 5);
    EXPECT_EQ(Count("collect"), 5);
    ASSERT_EQ(log.back(), "done");
    EXPECT_EQ(log[log.size() - 2], "collect");
    EXPECT_EQ(coins->CoinsInFlight(), 0);
    EXPECT_EQ(coins->SpawnCount(), 0);
}

TEST_F(FlyingCoinsControllerTest, ALaterBatchReplacesTheCountAndItsCallbackComesFirst)
{
    int first = 0, second = 0;
    coins->SpawnCoins(6, {0, 0, 0}, {0, 700, 0}).OnComplete([&] { ++first; });
    coins->SpawnCoins(2, {0, 0, 0}, {0, 700, 0}).OnComplete([&] { ++second; });
    EXPECT_EQ(coins->SpawnCount(), 2);
    // Landings count towards the current batch whichever batch the coin came from, so two of the
    // eight coins complete the second batch.
    while (Count("collect") < 2)
        RunFrames(1);
    EXPECT_EQ(second, 1);
    RunFor(4.0);
    // The replaced callback is dropped for good, although all six coins of its batch still land.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Count("collect"), 8);
}

TEST_F(FlyingCoinsControllerTest, AnEmptyBatchWaitsForACoinStillInTheAir)
{
    coins->SpawnCoins(3, {0, 0, 0}, {0, 700, 0});
    RunFrames(5);
    int done = 0;
    // A batch of 0 does not complete at once while coins are flying: its callback waits for the
    // next landing, even though two more coins are still to come.
    coins->SpawnCoins(0, {0, 0, 0}, {0, 0, 0}).OnComplete([&] { ++done; });
    EXPECT_EQ(coins->SpawnCount(), 0);
    RunFrames(5);
    EXPECT_EQ(done, 0);
    while (Count("collect") == 0)
        RunFrames(1);
    EXPECT_EQ(done, 1);
}

TEST_F(FlyingCoinsControllerTest, MoreCoinsThanPooledGrowThePoolForGood)
{
    coins->SpawnCoins(42, {0, 0, 0}, {0, 700, 0});
    EXPECT_EQ(coins->PoolSize(), 42);
    EXPECT_EQ(coins->CoinsInFlight(), 42);
    RunFor(4.0);
    EXPECT_EQ(coins->PoolSize(), 42);
    // After 4 s the 42 coins are free again, so this batch needs no new ones.
    coins->SpawnCoins(10, {0, 0, 0}, {0, 700, 0});
    EXPECT_EQ(coins->PoolSize(), 42); // reused
}

TEST_F(FlyingCoinsControllerTest, ABatchWithoutAnyCoinTemplateStillEnds)
{
    coins->View()->coins.clear();
    coins->SpawnCoins(50, {0, 0, 0}, {0, 700, 0}); // the 30 pooled coins fly, the rest cannot be made
    int done = 0;
    // The callback can also be attached after the launch. The batch ends with the 30 coins that
    // could fly and does not wait for 50.
    coins->OnComplete([&] { ++done; });
    RunFor(4.0);
    EXPECT_EQ(Count("collect"), 30);
    EXPECT_EQ(done, 1);

    // Free coins are inactive, so the search must cover inactive objects to empty the pool
    // completely.
    for (FlyingCoin* c : SceneManager::FindObjectsOfType<FlyingCoin>(true))
        Object::Destroy(&c->GetGameObject());
    RunFrames(1);
    Anvil::Test::LogCapture capture;
    coins->SpawnCoins(5, {0, 0, 0}, {0, 700, 0}).OnComplete([&] { ++done; });
    RunFrames(2);
    // With no coin to land, the batch still completes within two frames, and the five failed coins
    // give a single assert.
    EXPECT_EQ(done, 2);
    EXPECT_EQ(capture.Count(Severity::Assert, "could not be made"), 1);
}
} // namespace
