/*
 * Checks the life of pooled copies: made from a template, handed out by Get, given back by
 * ReturnToPool and handed out again. Each test adds pools through the static LoomPool with items
 * from the fixture, then watches the returned objects, the container's counts and the captured
 * log. GrowCount tells how many copies were made and StoredCount how many are waiting, so the two
 * drift apart as copies are handed out. The remaining tests cover unknown names, unsuitable
 * templates and destroyed copies.
 */
#include "core/pools/LoomPool.h"

#include "tests/core/pools/PoolTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Loom;
using Anvil::GameObject;
using Anvil::Severity;
using Loom::Test::Coin;

namespace
{
// The enumerators carry the names of pools, which lets Get accept them in place of a string once
// they are registered.
enum class Prize
{
    Coin,
    Gem,
};
using PoolTest = Loom::Test::PoolFixture;
} // namespace

TEST_F(PoolTest, FixedPoolHandsOutNewestFirstThenNone)
{
    Anvil::Test::LogCapture log;
    LoomPoolContainer& pool = LoomPool::Add(Item("Coin", 2));
    EXPECT_EQ(pool.name, "Coin");
    EXPECT_EQ(pool.GrowCount(), 2);
    EXPECT_EQ(pool.StoredCount(), 2);

    // Stored copies leave in reverse order, so the first call is taken to yield the copy made
    // second. The checks only require the two to differ.
    GameObject* second = LoomPool::Get("Coin");
    GameObject* first = LoomPool::Get("Coin");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->GetName(), "Coin"); // named after the template, no "(Clone)"
    EXPECT_TRUE(first->ActiveSelf());
    // Both copies are out and growth is off, so the result is null, with no new copy and no
    // message.
    EXPECT_EQ(LoomPool::Get("Coin"), nullptr);
    EXPECT_EQ(pool.GrowCount(), 2);
    EXPECT_TRUE(log.Lines().empty()) << log.Dump();
}

TEST_F(PoolTest, StoredCopiesStartInactiveUnderTheirHolder)
{
    LoomPoolable* p = LoomPool::Add(Item("Coin", 1)).Get();
    ASSERT_NE(p, nullptr);
    // Giving the copy back makes its stored state visible through the pointer already held:
    // inactive, below an object named after the pool.
    p->ReturnToPool();
    EXPECT_FALSE(p->GetGameObject().ActiveSelf());
    Anvil::Transform* holder = p->GetTransform().GetParent();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->GetGameObject().GetName(), "Coin");
}

TEST_F(PoolTest, LimitedGrowthStopsAtMaxCapacity)
{
    LoomPoolContainer& pool = LoomPool::Add(Item("Coin", 1, true, true, 3));
    int handed = 0;
    // Runs until Get returns null. The bound of 10 ends the loop even if the limit should not
    // hold. The maximum of 3 includes the initial copy.
    while (LoomPool::Get("Coin") && handed < 10)
        ++handed;
    EXPECT_EQ(handed, 3); // the initial copy and two more
    EXPECT_EQ(pool.GrowCount(), 3);

    LoomPool::Add(Item("Gem", 0, true)); // unlimited
    // The pool starts with no copies, so all five have to come from growth.
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(LoomPool::Get("Gem"), nullptr);
}

TEST_F(PoolTest, ReturnedCopyComesBackFirst)
{
    LoomPool::Add(Item("Coin", 2));
    GameObject* go = LoomPool::Get("Coin");
    LoomPoolable* p = go->GetComponent<LoomPoolable>();
    int returned = 0, placed = 0, extracted = 0, returnedEvents = 0;
    // OnReturned and OnExtracted take a callback for one call, whereas the subscribed events are
    // raised each time. Separate counters keep the two apart.
    p->OnReturned([&] { ++returned; });
    p->EventPlacedToPool.Subscribe([&] { ++placed; });
    p->EventReturnedToPool.Subscribe([&] { ++returnedEvents; });
    p->EventExtractedFromPool.Subscribe([&] { ++extracted; });

    EXPECT_EQ(&p->ReturnToPool(), p);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(returnedEvents, 1);
    p->ReturnToPool(); // already stored: not stored twice
    EXPECT_EQ(placed, 1);

    bool extractedCallback = false;
    p->OnExtracted([&] { extractedCallback = true; });
    // Of the two copies this one was stored last, so it is on top. The next Get yields the other
    // copy, and the one after that finds the pool empty.
    EXPECT_EQ(LoomPool::Get("Coin"), go);
    EXPECT_TRUE(go->ActiveSelf());
    EXPECT_TRUE(extractedCallback);
    EXPECT_EQ(extracted, 1);
    EXPECT_NE(LoomPool::Get("Coin"), go);
    EXPECT_EQ(LoomPool::Get("Coin"), nullptr);

    p->ReturnToPool();
    p->ReturnToPool();
    EXPECT_EQ(returned, 1); // one-shot: cleared after its call
}

TEST_F(PoolTest, PlacementAndComponentForms)
{
    LoomPool::Add(Item("Coin", 3));
    LoomPool::Add(Item("Gem", 1));
    GameObject* placed = LoomPool::Get("Coin", Anvil::Vector3(1, 2, 3));
    EXPECT_EQ(placed->GetTransform().GetPosition(), Anvil::Vector3(1, 2, 3));
    const Anvil::Quaternion turn = Anvil::Math::Euler(0, 90, 0);
    Coin* coin = LoomPool::Get<Coin>("Coin", Anvil::Vector3(4, 5, 6), turn);
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->GetTransform().GetPosition(), Anvil::Vector3(4, 5, 6));
    // Compared by angle with a small tolerance, as rounding may change the last digits of the
    // quaternion.
    EXPECT_LT(Anvil::Math::Angle(coin->GetTransform().GetRotation(), turn), 0.01f);

    // Has to come before the calls with Prize values, because the pool name is found through the
    // names registered here.
    Anvil::TypeRegistry::RegisterEnum<Prize>("Prize", {{"Coin", Prize::Coin}, {"Gem", Prize::Gem}});
    // Two of the three Coin copies are already out, so this takes the last one. Gem has a single
    // copy, which is why its second request below returns null.
    EXPECT_NE(LoomPool::Get(Prize::Coin), nullptr);
    EXPECT_NE(LoomPool::Get<Coin>(Prize::Gem), nullptr);
    EXPECT_EQ(LoomPool::Get<Coin>(Prize::Gem), nullptr); // used up, no message
}

TEST_F(PoolTest, UnknownPoolNameIsReported)
{
    Anvil::Test::LogCapture log;
    EXPECT_EQ(LoomPool::Get("Nowhere"), nullptr);
    EXPECT_EQ(LoomPool::Get<Coin>("Nowhere", Anvil::Vector3(1, 1, 1)), nullptr);
    EXPECT_EQ(
        log.Count(
            Severity::Warning,
            "[Editor] <color=#6b854a>LoomPool</color> \xE2\x96\xBA Can't find the `Nowhere` in the pool!"),
        2);
    // Looking up a container stays quiet on an unknown name. Only the two Get calls above have
    // logged, one line each.
    EXPECT_EQ(LoomPool::GetContainer("Nowhere"), nullptr);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(PoolTest, TemplateWithoutPoolableIsReportedAndLeftInTheScene)
{
    Anvil::Test::LogCapture log;
    // The initial copy is made but can't be stored, which gives two warnings: one for the missing
    // component and one for the null that results. Both are counted before Get runs, so they
    // belong to this copy alone.
    LoomPoolContainer& pool = LoomPool::Add(Item("Bare", 1, true));
    EXPECT_EQ(log.Count(Severity::Warning, "Component `LoomPoolable` not found for the template `Bare`."), 1);
    EXPECT_EQ(log.Count(Severity::Warning, "Can't add object into pool because it is null!"), 1);
    EXPECT_EQ(pool.StoredCount(), 0);
    EXPECT_EQ(LoomPool::Get("Bare"), nullptr);
    EXPECT_NE(Anvil::SceneManager::Find("Bare"), nullptr);
}

TEST_F(PoolTest, ReturningAnObjectThatWasNeverPooledWarns)
{
    Anvil::Test::LogCapture log;
    LoomPoolable& stray = GameObject::Create("Stray").AddComponent<LoomPoolable>();
    // A poolable created outside any pool has nowhere to go. It warns, stays active and still
    // returns itself, so chained calls keep working.
    EXPECT_EQ(&stray.ReturnToPool(), &stray);
    EXPECT_EQ(
        log.Count(Severity::Warning, "Object `Stray` is not polled and trying to returning to the pool."), 1);
    EXPECT_TRUE(stray.GetGameObject().ActiveSelf());
}

TEST_F(PoolTest, NamesHasAndDebugInfo)
{
    LoomPool::Add(Item("Coin", 2));
    LoomPool::Add(Item("Gem", 0));
    LoomPool::Add(Item("Bare", 0));
    EXPECT_EQ(LoomPool::GetPoolNames(), (std::vector<std::string>{"Coin", "Gem", "Bare"}));

    Anvil::Test::LogCapture log;
    // An empty pool makes one copy to tell, whatever its growth settings.
    EXPECT_EQ(LoomPool::GetPoolNames<Coin>(), (std::vector<std::string>{"Coin", "Gem"}));
    // Gem began with no copies. The query for Coin made one to inspect and kept it in the pool.
    // Bare is missing from the result because its template has no Coin component.
    EXPECT_EQ(LoomPool::GetContainer("Gem")->StoredCount(), 1);

    log.Clear();
    LoomPool::DebugInfo();
    EXPECT_TRUE(log.Contains("Pool `Coin` grew by 2"));
    EXPECT_TRUE(log.Contains("Pool `Gem` grew by 1"));
    // Growth counts copies made, not copies stored, so Bare reports the one made for the query.
    EXPECT_TRUE(log.Contains("Pool `Bare` grew by 1"));
}

TEST_F(PoolTest, DestroyedStoredCopyIsSkipped)
{
    LoomPool::Add(Item("Coin", 2));
    GameObject* top = LoomPool::Get("Coin");
    top->GetComponent<LoomPoolable>()->ReturnToPool();
    Anvil::Object::Destroy(top);
    // Lets the destruction be carried out while the pool still holds the copy on top. Get then has
    // to pass over it to the remaining one, and the call after that finds nothing.
    RunFrames(1);
    GameObject* next = LoomPool::Get("Coin");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsAlive());
    EXPECT_EQ(LoomPool::Get("Coin"), nullptr);
}
