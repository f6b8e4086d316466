/*
 * Checks how a scenario orders its systems, passes phases on to them and copes with systems added
 * or removed while it is walking them. Recorders write their name and phase into one global log,
 * so a test runs a phase and compares the log with the expected sequence. Systems passed by plain
 * address stay owned by the test, while those made by Add<T> or handed over in a unique_ptr belong
 * to the scenario. The last test sends the same phases through the engine to its root scenario.
 */
#include "core/engine/LoomEngine.h"
#include "core/engine/LoomScenario.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Loom;

namespace
{
// Shared by the recorders so that calls to different systems keep their relative order. Adding a
// system writes to it too, which is why tests clear it again after their setup.
std::vector<std::string> gLog;

// Takes part in every phase and records each call as "<name>.<phase>".
struct Recorder : ISystem,
                  IInitializeSystem,
                  IDeinitializeSystem,
                  IExecuteSystem,
                  IExecuteFixedSystem,
                  ICleanupSystem,
                  IEnableSystem,
                  IDisableSystem,
                  IResetSystem
{
    std::string name = "r";
    // Runs after the system's own Execute entry is written, so changes it makes to the scenario
    // show up in the log behind that entry.
    std::function<void()> onExecute;
    // Set to true by the destructor, which lets a test see when an owned system is freed. The bool
    // must outlive the recorder, or the pointer must be reset to null first.
    bool* destroyed = nullptr;

    Recorder() = default;
    explicit Recorder(std::string aName) : name(std::move(aName)) {}
    ~Recorder() override
    {
        if (destroyed) *destroyed = true;
    }
    void AddedToEngine() override { gLog.push_back(name + ".Added"); }
    void RemovedFromEngine() override { gLog.push_back(name + ".Removed"); }
    void Initialize() override { gLog.push_back(name + ".Initialize"); }
    void Deinitialize() override { gLog.push_back(name + ".Deinitialize"); }
    void Execute() override
    {
        gLog.push_back(name + ".Execute");
        if (onExecute) onExecute();
    }
    void ExecuteFixed() override { gLog.push_back(name + ".ExecuteFixed"); }
    void Cleanup() override { gLog.push_back(name + ".Cleanup"); }
    void Enable() override { gLog.push_back(name + ".Enable"); }
    void Disable() override { gLog.push_back(name + ".Disable"); }
    void Reset() override { gLog.push_back(name + ".Reset"); }
};

// Implements no phase interface, so there is nothing a scenario could call on it besides the two
// notices of ISystem.
struct OnlySystem : ISystem
{
    void AddedToEngine() override { gLog.push_back("only.Added"); }
    void RemovedFromEngine() override { gLog.push_back("only.Removed"); }
};

// A separate type for lookups that must fail: a plain Recorder does not count as one of these.
struct OtherRecorder : Recorder
{
    OtherRecorder() : Recorder("other") {}
};

// Exposes the lock to test the deferred changes.
struct LockingScenario : LoomScenario
{
    LockingScenario() : LoomScenario("Locking") {}
    using LoomScenario::Lock;
    using LoomScenario::Unlock;
};

class ScenarioTest : public ::testing::Test
{
  protected:
    void SetUp() override { gLog.clear(); }
    LoomScenario scenario{"Test"};
};
} // namespace

TEST_F(ScenarioTest, HigherPriorityRunsFirstAndLaterAddedFirstAmongEquals)
{
    Recorder low("low"), zero("zero"), zeroLater("zeroLater"), high("high");
    scenario.Add(&low, -1);
    scenario.Add(&zero, 0);
    scenario.Add(&high, 5);
    // Among equal priorities a new system goes in front of those already there, so this one runs
    // before "zero".
    scenario.Add(&zeroLater, 0);
    gLog.clear();
    scenario.Execute();
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"high.Execute", "zeroLater.Execute", "zero.Execute", "low.Execute"}));
    EXPECT_EQ(scenario.Name(), "Test");
}

TEST_F(ScenarioTest, SystemWithoutPhasesOnlyHearsAddAndRemove)
{
    OnlySystem only;
    scenario.Add(&only);
    scenario.Initialize();
    scenario.Execute();
    scenario.ExecuteFixed();
    scenario.Cleanup();
    scenario.Disable();
    scenario.Enable();
    scenario.Reset();
    scenario.Deinitialize();
    scenario.Remove(&only);
    EXPECT_EQ(gLog, (std::vector<std::string>{"only.Added", "only.Removed"}));
}

TEST_F(ScenarioTest, DisabledScenarioSkipsExecuteFixedAndCleanup)
{
    Recorder r;
    scenario.Add(&r);
    // Disabling stops Execute, ExecuteFixed and Cleanup. Initialize, Reset and Deinitialize still
    // reach the systems, so setup and teardown don't depend on the enabled state.
    scenario.Disable();
    EXPECT_FALSE(scenario.IsEnabled());
    scenario.Execute();
    scenario.ExecuteFixed();
    scenario.Cleanup();
    scenario.Initialize();
    scenario.Reset();
    scenario.Deinitialize();
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.Added", "r.Disable", "r.Initialize", "r.Reset",
                                              "r.Deinitialize"}));
    gLog.clear();
    scenario.Enable();
    scenario.Execute();
    EXPECT_EQ(gLog, (std::vector<std::string>{"r.Enable", "r.Execute"}));
}

TEST_F(ScenarioTest, GetFindsLowestPriorityAndRemoveOfTypeTellsIt)
{
    Recorder* first = scenario.Add<Recorder>(3);
    Recorder* second = scenario.Add<Recorder>(-2);
    first->name = "first";
    second->name = "second";
    // With priorities 3 and -2 the lookup picks -2, the system that runs last and not the first
    // one in running order.
    EXPECT_EQ(scenario.Get<Recorder>(), second);
    EXPECT_EQ(scenario.Get<OtherRecorder>(), nullptr);
    EXPECT_EQ(scenario.Remove<OtherRecorder>(), nullptr);

    gLog.clear();
    // Removal by type makes the same pick as Get and returns the system it took out, or null when
    // there is no match.
    EXPECT_EQ(scenario.Remove<Recorder>(), second);
    EXPECT_EQ(gLog, (std::vector<std::string>{"second.Removed"}));
    EXPECT_EQ(scenario.Get<Recorder>(), first);
    EXPECT_EQ(scenario.SystemCount(), 1);
}

TEST_F(ScenarioTest, RemovingASystemThatIsNotThereTellsNothing)
{
    Recorder r;
    // Removal by pointer returns its argument even when nothing was removed, so the result does
    // not tell whether the system was there.
    EXPECT_EQ(scenario.Remove(&r), &r);
    EXPECT_TRUE(gLog.empty());
}

// Systems a (priority 2), b (1) and d (0); x is added during the walk.
class WalkChangeTest : public ScenarioTest
{
  protected:
    void SetUp() override
    {
        ScenarioTest::SetUp();
        scenario.Add(&a, 2);
        scenario.Add(&b, 1);
        scenario.Add(&d, 0);
        gLog.clear();
    }
    // Runs one Execute and returns a copy of what it logged. Clearing first keeps the results of
    // successive walks apart.
    std::vector<std::string> Walk()
    {
        gLog.clear();
        scenario.Execute();
        return gLog;
    }
    Recorder a{"a"}, b{"b"}, d{"d"}, x{"x"};
};

TEST_F(WalkChangeTest, ASystemRemovedBeforeItsTurnIsSkippedAndTheRestRunOnce)
{
    // Taking b out moves d up into the place the walk is about to visit. d must still run exactly
    // once.
    a.onExecute = [&] { scenario.Remove(&b); };
    EXPECT_EQ(Walk(), (std::vector<std::string>{"a.Execute", "b.Removed", "d.Execute"}));
}

TEST_F(WalkChangeTest, RemovingSystemsThatAlreadyRanOrTheCallerItselfKeepsThePlace)
{
    // Both removals are at or before the walk's place, so d moves from the third position to the
    // first. Unless the walk's place moves back with it, d would be missed.
    b.onExecute = [&]
    {
        scenario.Remove(&a);
        scenario.Remove(&b);
    };
    EXPECT_EQ(Walk(),
              (std::vector<std::string>{"a.Execute", "b.Execute", "a.Removed", "b.Removed", "d.Execute"}));
    EXPECT_EQ(Walk(), (std::vector<std::string>{"d.Execute"}));
}

TEST_F(WalkChangeTest, ASystemAddedAheadOfTheWalkRunsAtItsPlace)
{
    // Lower than the caller and than every system left: it runs last, after d.
    b.onExecute = [&]
    {
        b.onExecute = nullptr;
        scenario.Add(&x, -1);
    };
    EXPECT_EQ(Walk(),
              (std::vector<std::string>{"a.Execute", "b.Execute", "x.Added", "d.Execute", "x.Execute"}));
}

TEST_F(WalkChangeTest, ASystemAddedAtAPlaceTheWalkPassedRunsFromTheNextWalk)
{
    struct Case
    {
        const char* name;
        int priority;
        // The order expected from the walk after the one that added x. At priority 5 x leads; at 1
        // it ties with b and goes in front of it. Both places lie behind the walk while b is
        // running.
        std::vector<std::string> next;
    } const cases[] = {
        {"above the caller", 5, {"x.Execute", "a.Execute", "b.Execute", "d.Execute"}},
        {"equal to the caller", 1, {"a.Execute", "x.Execute", "b.Execute", "d.Execute"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        b.onExecute = [&]
        {
            b.onExecute = nullptr;
            scenario.Add(&x, c.priority);
        };
        EXPECT_EQ(Walk(), (std::vector<std::string>{"a.Execute", "b.Execute", "x.Added", "d.Execute"}));
        EXPECT_EQ(Walk(), c.next);
        // Back to the three systems of the setup, so the next case can add x again.
        scenario.Remove(&x);
    }
}

TEST_F(WalkChangeTest, ASystemRemovedAndAddedBackDuringTheWalkCountsAsNew)
{
    a.onExecute = [&]
    {
        a.onExecute = nullptr;
        // d still had its turn ahead at priority 0. Removing it gives up that turn, and at 3 it
        // comes back in front of a, which is already running, so this walk does not execute it at
        // all.
        scenario.Remove(&d);
        scenario.Add(&d, 3); // passed: next walk
    };
    EXPECT_EQ(Walk(), (std::vector<std::string>{"a.Execute", "d.Removed", "d.Added", "b.Execute"}));
    EXPECT_EQ(Walk(), (std::vector<std::string>{"d.Execute", "a.Execute", "b.Execute"}));
}

TEST_F(WalkChangeTest, ANestedWalkAndTheOuterOneBothKeepTheirPlaces)
{
    bool nested = false;
    a.onExecute = [&]
    {
        // The exchange gives the old value: false on the outer run, which starts the inner walk,
        // and true on the inner one, which returns. Without it the walks would nest forever.
        if (std::exchange(nested, true)) return;
        scenario.Execute();
    };
    // b runs in both walks. The inner walk removes d, and the outer one then carries on with b,
    // whose second removal finds nothing and logs nothing.
    b.onExecute = [&] { scenario.Remove(&d); };
    EXPECT_EQ(Walk(),
              (std::vector<std::string>{"a.Execute", "a.Execute", "b.Execute", "d.Removed", "b.Execute"}));
}

TEST_F(ScenarioTest, OwnedSystemRemovingItselfLivesUntilTheWalkEnds)
{
    bool destroyed = false;
    // Made and owned by the scenario. Freeing it inside Remove would destroy an object whose
    // Execute is still on the stack, so that has to wait until the walk is over.
    Recorder* self = scenario.Add<Recorder>(0);
    self->name = "self";
    self->destroyed = &destroyed;
    self->onExecute = [&]
    {
        scenario.Remove(self);
        EXPECT_FALSE(destroyed);
        self->name = "still-here"; // touching itself after removal is safe
    };
    Recorder after("after");
    scenario.Add(&after, -1);
    gLog.clear();
    scenario.Execute();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(gLog, (std::vector<std::string>{"self.Execute", "self.Removed", "after.Execute"}));
}

TEST_F(ScenarioTest, RemovedOwnedSystemCanBeAddedBack)
{
    bool destroyed = false;
    Recorder* r = scenario.Add<Recorder>(0);
    r->destroyed = &destroyed;
    scenario.Remove(r);
    // A removed owned system is still alive here, and adding the same pointer takes it back. The
    // walk that follows would free a system left removed, so surviving it shows that the removal
    // was undone.
    scenario.Add(r, 1);
    scenario.Execute();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(scenario.Get<Recorder>(), r);
    r->destroyed = nullptr; // the scenario outlives this test's locals
}

TEST_F(ScenarioTest, ScenariosNest)
{
    // A scenario is itself a system, so it can be handed to another one. Phases pass through it to
    // its own systems, and disabling the outer one disables it too. The returned pointer does not
    // own it.
    LoomScenario* nested = scenario.Add(std::make_unique<LoomScenario>("Nested"), 1);
    Recorder r("deep");
    nested->Add(&r);
    gLog.clear();
    scenario.Execute();
    scenario.Disable();
    scenario.Execute();
    EXPECT_EQ(gLog, (std::vector<std::string>{"deep.Execute", "deep.Disable"}));
    EXPECT_FALSE(nested->IsEnabled());
}

TEST_F(ScenarioTest, LockedChangesAreReplayedInOrder)
{
    LockingScenario locking;
    Recorder a("a"), b("b");
    locking.Add(&a);
    locking.Lock();
    locking.Lock();
    locking.Add(&b, 2);
    locking.Remove(&a);
    // The queued add and remove leave the count at 1 both before and after the replay (1 + 1 - 1),
    // so the log and the final lookup have to show that they happened.
    EXPECT_EQ(locking.SystemCount(), 1);
    // Locks are counted: after two Lock calls the first Unlock replays nothing, and the second one
    // does.
    locking.Unlock();
    EXPECT_EQ(locking.SystemCount(), 1);
    EXPECT_TRUE(locking.IsLocked());
    locking.Unlock();
    EXPECT_FALSE(locking.IsLocked());
    EXPECT_EQ(gLog, (std::vector<std::string>{"a.Added", "b.Added", "a.Removed"}));
    EXPECT_EQ(locking.Get<Recorder>(), &b);
}

TEST_F(ScenarioTest, EngineForwardsToItsRootScenario)
{
    LoomEngine::SetScenario(std::make_unique<LoomScenario>("Systems"));
    EXPECT_EQ(LoomEngine::Scenario().Name(), "Systems");
    Recorder* r = LoomEngine::Add<Recorder>(0);
    Recorder other("other");
    LoomEngine::Add(&other, 4);
    EXPECT_EQ(LoomEngine::Get<Recorder>(), r);
    gLog.clear();
    LoomEngine::Initialize();
    LoomEngine::Execute();
    LoomEngine::ExecuteFixed();
    LoomEngine::Cleanup();
    LoomEngine::Reset();
    LoomEngine::Deinitialize();
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"other.Initialize", "r.Initialize", "other.Execute", "r.Execute",
                                        "other.ExecuteFixed", "r.ExecuteFixed", "other.Cleanup", "r.Cleanup",
                                        "other.Reset", "r.Reset", "other.Deinitialize", "r.Deinitialize"}));
    EXPECT_EQ(LoomEngine::Remove(&other), &other);
    EXPECT_EQ(LoomEngine::Remove<Recorder>(), r);
    // The root is reached through static calls and is not part of the fixture, so the test has to
    // let go of its own root.
    LoomEngine::SetScenario(nullptr);
}
