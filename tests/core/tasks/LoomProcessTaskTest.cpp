/*
 * Checks the two kinds of task: LoomTask repeats until its process returns true, while
 * LoomInstantTask is done after each call. Both take a process and its arguments through chained
 * setters, and Release drops the two together.
 */
#include "core/tasks/LoomInstantTask.h"
#include "core/tasks/LoomTask.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Loom;

namespace
{
TEST(LoomProcessTask, ATaskRunsUntilItsProcessSaysDoneAnInstantTaskOnce)
{
    int calls = 0;
    LoomTask<int> task;
    // With a limit of 3 the counter reaches 1, 2 and 3, so only the third call reports completion.
    task.SetProcess([&](int aLimit) { return ++calls >= aLimit; }).SetArguments(3);
    EXPECT_FALSE(task.Execute());
    EXPECT_FALSE(task.Execute());
    EXPECT_TRUE(task.Execute());

    std::string seen;
    LoomInstantTask<std::string, int> instant(true);
    instant.SetProcess([&](std::string aText, int aCount) { seen += aText + std::to_string(aCount); })
        .SetArguments("x", 2);
    EXPECT_TRUE(instant.Execute());
    EXPECT_TRUE(instant.Execute());
    EXPECT_EQ(seen, "x2x2") << "the stored arguments are handed over unchanged every call";
    // Reports the true given to the constructor.
    EXPECT_TRUE(instant.IgnoreCycle());
}

TEST(LoomProcessTask, ReleaseDropsTheProcessAndTheArgumentsAndLeavesAFinishedTask)
{
    auto argument = std::make_shared<int>(7);
    auto captured = std::make_shared<int>(8);
    // Weak pointers don't keep their objects alive, so they expire only when the tasks have
    // dropped their copies.
    std::weak_ptr<int> argumentWatch = argument, capturedWatch = captured;

    LoomTask<std::shared_ptr<int>> task;
    task.SetProcess([captured](std::shared_ptr<int>) { return false; }).SetArguments(argument);
    LoomInstantTask<std::shared_ptr<int>> instant;
    instant.SetProcess([captured](std::shared_ptr<int>) {}).SetArguments(argument);
    // From here on the tasks are the only owners left.
    argument.reset();
    captured.reset();
    EXPECT_FALSE(task.Execute());

    task.Release();
    instant.Release();
    EXPECT_TRUE(argumentWatch.expired());
    EXPECT_TRUE(capturedWatch.expired());
    EXPECT_TRUE(task.Execute()) << "a released task counts as finished";
    EXPECT_TRUE(instant.Execute());
}
} // namespace
