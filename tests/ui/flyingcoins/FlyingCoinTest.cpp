/*
 * Steps a single flying coin through its life: free and hidden, delayed after a spawn, moved out
 * to a waiting place, flown to the target, finished, and freed again. The fixture swaps the coin's
 * settings for fixed times, linear curves and no randomness, so the state and position after each
 * update can be worked out by hand. Spawn sets the coin up, UpdateLogic advances it by a given
 * time, and Free returns it to the pool.
 */
#include "ui/flyingcoins/FlyingCoin.h"

#include "platform/scene/Transform.h"
#include "tests/ui/ScreenFixture.h"

#include <gtest/gtest.h>

using namespace Kiln;
using namespace Anvil;
using State = FlyingCoin::State;

namespace
{
class FlyingCoinTest : public Kiln::Test::ScreenFixture
{
  protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        sprite = &AddWidget("Coin", {0, 0}, {64, 64});
        coin = &sprite->GetGameObject().AddComponent<FlyingCoin>();
        // Exact binary steps and no randomness, so every phase ends on a known update.
        coin->spawnDelay = 0.25f;
        coin->spawnRandomness = 0.f;
        // With angle 0 and distance 40 the waiting place lies 40 units along +x from the spawn
        // point, so 100 becomes 140.
        coin->spawnAngle = 0.f;
        coin->spawnDistance = {40.f, 40.f};
        coin->spawnDuration = 0.5f;
        coin->spawnCurve = AnimationCurve::Linear(0, 0, 1, 1);
        coin->waitTime = 0.25f;
        coin->waitTimeRandomness = 0.f;
        coin->flyingDuration = 1.f;
        coin->flyCurve = AnimationCurve::Linear(0, 0, 1, 1);
        // Equal ends leave a range with a single value, as with the distance above.
        coin->randomScale = {0.75f, 0.75f};
    }
    Vector3 Position() const { return coin->GetTransform().GetLocalPosition(); }

    UISprite* sprite = nullptr;
    FlyingCoin* coin = nullptr;
};

TEST_F(FlyingCoinTest, AWokenPoolCopyIsFreeAndInactive)
{
    // No frame has run yet, so the coin must have hidden its object when the component was added.
    EXPECT_TRUE(coin->IsFree());
    EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
}

TEST_F(FlyingCoinTest, SpawnPlacesScalesAndHidesTheCoin)
{
    // Made opaque first, so the alpha of 0 checked below can only come from Spawn.
    sprite->SetAlpha(1.f);
    coin->Spawn({100, 50, 7}, {0, 800, 0});
    EXPECT_FALSE(coin->IsFree());
    EXPECT_TRUE(coin->GetGameObject().ActiveSelf());
    EXPECT_EQ(Position(), Vector3(100, 50, 7)); // z too, until the first movement
    EXPECT_EQ(coin->GetTransform().GetLocalScale(), Vector3(0.75f));
    // The waiting place drops the spawn point's z: (100, 50, 7) gives (140, 50, 0).
    EXPECT_EQ(coin->WaitPlace(), Vector3(140, 50, 0));
    EXPECT_EQ(coin->CurrentState(), State::Delay);
    EXPECT_EQ(coin->PrevState(), State::Delay);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.f);
}

TEST_F(FlyingCoinTest, PhasesAdvanceOneStepAtATime)
{
    // The target shares x 140 with the waiting place, so the flight changes y alone, from 50 to
    // 850. Each update covers a quarter of the 0.5 s move-out, 10 units, and an eighth of the 1 s
    // flight, 100 units. An update that enters a new phase does not move the coin, which is why
    // positions repeat at each change.
    coin->Spawn({100, 50, 7}, {140, 850, 0});
    struct Step
    {
        State state;
        Vector3 position;
    };
    // One update of 0.125 s per row.
    const Step steps[] = {
        {State::Delay, {100, 50, 7}}, {State::Spawn, {100, 50, 7}}, // appears; no movement yet
        {State::Spawn, {110, 50, 0}}, {State::Spawn, {120, 50, 0}},   {State::Spawn, {130, 50, 0}},
        {State::Spawn, {140, 50, 0}}, {State::Wait, {140, 50, 0}}, // past the duration: waits
        {State::Wait, {140, 50, 0}},  {State::Fly, {140, 50, 0}},     {State::Fly, {140, 150, 0}},
        {State::Fly, {140, 250, 0}},  {State::Fly, {140, 350, 0}},    {State::Fly, {140, 450, 0}},
        {State::Fly, {140, 550, 0}},  {State::Fly, {140, 650, 0}},    {State::Fly, {140, 750, 0}},
        {State::Fly, {140, 850, 0}},  {State::Finish, {140, 850, 0}}, {State::Finish, {140, 850, 0}},
    };
    int i = 0;
    for (const Step& s : steps)
    {
        coin->UpdateLogic(0.125f);
        SCOPED_TRACE("update " + std::to_string(++i));
        EXPECT_EQ(coin->CurrentState(), s.state);
        EXPECT_NEAR(Position().x, s.position.x, 1e-3f);
        EXPECT_NEAR(Position().y, s.position.y, 1e-3f);
        // No tolerance is needed, as z is either the spawn point's 7 or 0 and nothing in between.
        EXPECT_EQ(Position().z, s.position.z);
    }
}

TEST_F(FlyingCoinTest, ACoinWithoutDelayAppearsOnItsFirstUpdateAndFadesIn)
{
    coin->spawnDelay = 0.f;
    coin->Spawn({0, 0, 0}, {0, 100, 0});
    // With no delay, any elapsed time is enough to leave the Delay state, but this update still
    // only makes the coin appear at its start.
    coin->UpdateLogic(1.f / 60.f);
    EXPECT_EQ(coin->CurrentState(), State::Spawn);
    EXPECT_EQ(Position(), Vector3(0, 0, 0));
    RunFor(0.3);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.f);
}

TEST_F(FlyingCoinTest, RandomDrawsStayInsideTheirRanges)
{
    coin->randomScale = {0.5f, 1.f};
    coin->spawnAngle = 360.f;
    coin->spawnDistance = {5.f, 20.f};
    // Each Spawn draws again, even though the coin was not freed in between, so 50 calls sample
    // the ranges.
    for (int i = 0; i < 50; ++i)
    {
        coin->Spawn({10, 10, 0}, {0, 0, 0});
        const float s = coin->GetTransform().GetLocalScale().x;
        EXPECT_GE(s, 0.5f);
        EXPECT_LE(s, 1.f);
        // The direction varies with the angle, so the length of the offset is checked instead of
        // its coordinates; the small margin covers rounding at the range ends.
        const float d = glm::length(coin->WaitPlace() - Vector3(10, 10, 0));
        EXPECT_GE(d, 5.f - 1e-3f);
        EXPECT_LE(d, 20.f + 1e-3f);
    }
}

TEST_F(FlyingCoinTest, FreeHidesTheCoinAndMakesItAvailable)
{
    coin->Spawn({0, 0, 0}, {0, 100, 0});
    // Freed while still in its delay: a coin need not reach Finish to become available.
    coin->Free();
    EXPECT_TRUE(coin->IsFree());
    EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
}
} // namespace
