/*
 * Drives task managers through simulated frames and checks the order in which their tasks write to
 * a shared log. A test queues processes on a manager owned by the fixture, calls Frame() to
 * advance time and run the engine, then reads the log or the manager's state. A process returns
 * true when it is done and false to be run again on the next frame. Adding a task to an idle
 * manager makes it current at once, but its process waits for the next Frame() or, in manual mode,
 * for Execute().
 */
#include "core/tasks/LoomTaskManager.h"
#include "core/engine/LoomEngine.h"
#include "core/tasks/LoomTaskManagerScenario.h"

#include "platform/time/Time.h"

#include "platform/base/Context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Loom;

namespace
{
class TaskManagerTest : public ::testing::Test
{
  protected:
    Anvil::ContextScope context; // a fresh engine, time and delayed-call scenario per test
    void TearDown() override { managers.clear(); }
    // Time moves before the engine runs, so a delay counts this frame's delta in the same call.
    // The default 0.25 is exact in binary, so two frames give exactly 0.5 and the frame counts in
    // the tests don't drift.
    static void Frame(float aDelta = 0.25f)
    {
        Anvil::Time::BeginFrame(aDelta);
        LoomEngine::Execute();
    }
    LoomTaskManager& Make(bool aCycled = false)
    {
        managers.push_back(LoomTaskManager::Do(aCycled));
        return *managers.back();
    }
    // A process that logs its name and is done at once.
    auto Step(std::string aName)
    {
        // The name is copied into the process because the argument is gone by the time it runs.
        return [this, aName]
        {
            log.push_back(aName);
            return true;
        };
    }
    std::vector<std::string> log;
    // Held by pointer so that references from Make() stay valid when the vector grows. Declared
    // after the log and the context, so the managers are destroyed before both.
    std::vector<std::unique_ptr<LoomTaskManager>> managers;
};
} // namespace

TEST_F(TaskManagerTest, RunsOneTaskPerFrameThenFinishes)
{
    LoomTaskManager& m = Make();
    m.EventFinished.Subscribe([&](LoomTaskManager* aM) { log.push_back(aM == &m ? "finished" : "?"); });
    m.Task(Step("A")).Task(Step("B")).OnComplete([&] { log.push_back("complete"); });
    EXPECT_TRUE(m.IsStarted());
    EXPECT_EQ(m.TaskCount(), 1); // A is current
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
    // B's own frame does not end the run: one more frame finds the queue empty, and only then come
    // EventFinished and, after it, the OnComplete callback.
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "finished", "complete"}));
    EXPECT_FALSE(m.IsStarted());
    Frame();
    EXPECT_EQ(log.size(), 4u);

    // The stored completion callback was cleared after its call.
    m.InstantTask([] {});
    Frame();
    Frame();
    EXPECT_EQ(log.size(), 5u);
    EXPECT_EQ(log.back(), "finished");
}

TEST_F(TaskManagerTest, SharedScenarioJoinsTheEngine)
{
    Make().Task(Step("A"));
    auto* scenario = LoomEngine::Get<LoomTaskManagerScenario>();
    ASSERT_NE(scenario, nullptr);
    EXPECT_EQ(scenario->Name(), "Task Manager Scenario");
    EXPECT_EQ(LoomEngine::Scenario().Systems()[0].Priority, -1);
    EXPECT_EQ(scenario->Managers().size(), 1u);
}

TEST_F(TaskManagerTest, UrgentTasksRunRightAfterTheCurrentOne)
{
    LoomTaskManager& m = Make();
    m.Task(Step("A")).Task(Step("B"));
    m.UrgentTask(Step("X"));
    m.UrgentTask(Step("Y"));
    for (int i = 0; i < 4; ++i)
        Frame();
    // A was current as soon as it was added, so urgent tasks can't overtake it. Each goes to the
    // front of the waiting ones: B, then X B, then Y X B.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "Y", "X", "B"}));
}

TEST_F(TaskManagerTest, CycledManagerSkipsIgnoredTasksAfterTheirFirstRun)
{
    LoomTaskManager& m = Make(true);
    bool finished = false;
    m.EventFinished.Subscribe([&](LoomTaskManager*) { finished = true; });
    m.Task(Step("A")).Task(Step("B"), true).Task(Step("C"));
    for (int i = 0; i < 7; ++i)
        Frame();
    // Seven frames make the rounds A B C, A C and A C: B, added with true, drops out after the
    // first, and no frame is lost between rounds.
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C", "A", "C", "A", "C"}));
    EXPECT_FALSE(finished);
}

TEST_F(TaskManagerTest, DelaysCountScaledTime)
{
    struct Case
    {
        float delay;
        int frames;
    };
    // At 0.25 a frame, 0.4 is not reached after one frame and is passed after two, the same count
    // as for 0.5. Zero and negative delays still take one frame.
    for (const Case c : {Case{0.5f, 2}, Case{0.4f, 2}, Case{0.f, 1}, Case{-1.f, 1}, Case{0.75f, 3}})
    {
        log.clear();
        LoomTaskManager& m = Make();
        m.Delay(c.delay).InstantTask([&] { log.push_back("after"); });
        int frames = 0;
        // The limit of ten frames turns a delay that never ends into a failed check instead of a
        // hang.
        while (log.empty() && frames < 10)
        {
            Frame(0.25f);
            ++frames;
        }
        EXPECT_EQ(frames - 1, c.frames) << c.delay; // the instant task takes the frame after the delay
    }
}

TEST_F(TaskManagerTest, BrokenDelayLeavesItsTimeToTheNextOne)
{
    LoomTaskManager& m = Make();
    m.Delay(10.f).Delay(0.5f).InstantTask([&] { log.push_back("after"); });
    Frame(0.25f); // first delay holds 0.25
    m.Break();    // abandoned: the second delay starts from 0.25
    Frame(0.25f); // 0.5: done
    Frame(0.25f);
    // The third frame is enough only because 0.25 was carried over; a second delay starting from
    // zero would end on that frame and leave the log empty.
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

TEST_F(TaskManagerTest, PauseFreezesTheTaskAndTheDelay)
{
    LoomTaskManager& m = Make();
    m.Delay(0.5f).InstantTask([&] { log.push_back("after"); });
    Frame();
    m.SetIsPaused(true);
    for (int i = 0; i < 5; ++i)
        Frame();
    m.SetIsPaused(false);
    // 0.25 from before the pause plus 0.25 now; the five paused frames add nothing.
    Frame(); // 0.5 reached
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"after"}));
}

TEST_F(TaskManagerTest, ManualModeRunsOnlyWhenTheOwnerSaysSo)
{
    LoomTaskManager& m = Make();
    m.SetUpdateMode(UpdateMode::Manual).Task(Step("A")).Task(Step("B"));
    Frame();
    Frame();
    EXPECT_TRUE(log.empty());
    m.Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"A"}));
    m.SetUpdateMode(UpdateMode::Auto);
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
    m.SetUpdateMode(UpdateMode::Manual);
    // Going back to manual takes the manager out of the scenario's list, so the engine no longer
    // reaches it.
    EXPECT_TRUE(LoomEngine::Get<LoomTaskManagerScenario>()->Managers().empty());
}

TEST_F(TaskManagerTest, RestartedFromItsFinishRunsOncePerFrame)
{
    LoomTaskManager& m = Make();
    int runs = 0;
    bool restarted = false;
    m.EventFinished.Subscribe(
        [&](LoomTaskManager* aM)
        {
            // Only the first finish adds a task, so a later one could not stack up more.
            if (restarted) return;
            restarted = true;
            aM->Task(
                [&]
                {
                    ++runs;
                    return false;
                });
        });
    m.Task(Step("A"));
    Frame(); // A
    Frame(); // finish, listener adds a task: not run this frame
    EXPECT_EQ(runs, 0);
    Frame();
    Frame();
    EXPECT_EQ(runs, 2);
    // Restarting from inside its own finish must not list the manager twice, or the task would run
    // twice a frame.
    EXPECT_EQ(LoomEngine::Get<LoomTaskManagerScenario>()->Managers().size(), 1u);
}

TEST_F(TaskManagerTest, TasksPassStoredArgumentsUnchanged)
{
    LoomTaskManager& m = Make();
    std::string got;
    m.Task(
        [&](int aCount, std::string aText)
        {
            got += aText + std::to_string(aCount);
            aText = "changed"; // a copy: the stored one stays
            // The first run gives "x1", two characters, so the task repeats; the second gives
            // "x1x1" and ends it. Had the change to aText reached the stored argument, the second
            // run would add "changed1".
            return got.size() >= 4;
        },
        1, std::string("x"));
    m.InstantTask(
        [&](char a, char b, char c, char d, char e) {
            got += {a, b, c, d, e};
        },
        'a', 'b', 'c', 'd', 'e', true);
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(got, "x1x1abcde");
}

TEST_F(TaskManagerTest, KillKeepsTheCurrentTaskUntilTheNextStart)
{
    LoomTaskManager& m = Make();
    bool finished = false;
    m.EventFinished.Subscribe([&](LoomTaskManager*) { finished = true; });
    int aRuns = 0;
    m.Task(
         [&]
         {
             ++aRuns;
             return false;
         })
        .Task(Step("B"))
        .OnComplete([&] { log.push_back("complete"); });
    Frame();
    m.Kill();
    EXPECT_FALSE(m.IsStarted());
    EXPECT_EQ(m.TaskCount(), 0);
    // Kill empties the queue without raising EventFinished, and the frame after it does not run
    // the old process again, so aRuns stays at 1.
    Frame();
    EXPECT_EQ(aRuns, 1);
    EXPECT_FALSE(finished);

    // Adding starts again: the old current task is released, the new one runs.
    m.Task(Step("C"));
    Frame();
    Frame();
    EXPECT_EQ(aRuns, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"C", "complete"})); // the stored callback survived the kill
}

TEST_F(TaskManagerTest, BreakingItsOwnTaskFromItsProcessIsSafe)
{
    LoomTaskManager& m = Make();
    m.Task(
        [&]
        {
            log.push_back("A");
            m.Break();
            return true; // already moved on: B must not be skipped
        });
    m.Task(Step("B"));
    Frame();
    Frame();
    // Break() makes the next task current while A's process is still running. If the returned true
    // were then applied to the current task, B would be dropped and the log would hold only "A".
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
}

TEST_F(TaskManagerTest, EveryManagerRunsOnceEvenWhenAnotherStops)
{
    LoomTaskManager& first = Make();
    LoomTaskManager& second = Make();
    LoomTaskManager& third = Make();
    first.Task(
        [&]
        {
            log.push_back("first");
            return false;
        });
    second.Task(
        [&]
        {
            log.push_back("second");
            return false;
        });
    third.Task(
        [&]
        {
            log.push_back("third");
            first.Kill();        // not yet run this frame: skipped
            // Resetting the pointer, not erasing it, keeps the other indexes in place; the
            // reference named second must not be used from here on.
            managers[1].reset(); // second destroyed: leaves the scenario
            return false;
        });
    Frame();
    // The manager added last runs first, so it can stop the other two before their turn in the
    // same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"third"}));
    log.clear();
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"third"}));
}

TEST_F(TaskManagerTest, KillAllStopsEveryAutoManager)
{
    LoomTaskManager& a = Make();
    LoomTaskManager& b = Make();
    a.Task(Step("A"));
    b.Task(Step("B"));
    // Called before any frame has run, so neither process ever gets to log.
    LoomEngine::Get<LoomTaskManagerScenario>()->KillAll();
    EXPECT_FALSE(a.IsStarted());
    EXPECT_FALSE(b.IsStarted());
    Frame();
    EXPECT_TRUE(log.empty());
}
