#pragma once
// LoomTaskManager: a queue of small per-frame jobs run one after another.
// The current task is called once per frame until it reports done; the next
// one is first called on the following frame. A cycled manager puts finished
// tasks back at the end of its queue. In Auto mode the shared
// LoomTaskManagerScenario (priority -1 in the engine) runs every started
// manager once per frame; in Manual mode the owner calls Execute.
//
//   _hand = LoomTaskManager::Do(true);
//   _hand->Task(showTap).Task(hideTap).Delay(0.5f);
//
// Adders take the process, then the process's arguments (up to five, stored
// by value), then optionally aIgnoreCycle: Task(move, target, true).
// The owner keeps the manager; destroying it takes it off the scenario. A
// task's process must not destroy its own manager.
// Main thread only.
#include "core/tasks/LoomInstantTask.h"
#include "core/tasks/LoomTask.h"
#include "core/tasks/UpdateMode.h"

#include "platform/base/Event.h"

#include <deque>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Loom
{
class LoomTaskManagerScenario;

class LoomTaskManager
{
  public:
    using TaskManagerDelegate = Anvil::Event<LoomTaskManager*>;
    using TaskManagerCompleteDelegate = std::function<void()>;

    TaskManagerDelegate EventFinished;

    [[nodiscard]] static std::unique_ptr<LoomTaskManager> Do(bool aIsCycled = false);
    LoomTaskManager() = default;
    ~LoomTaskManager();
    LoomTaskManager(const LoomTaskManager&) = delete;
    LoomTaskManager& operator=(const LoomTaskManager&) = delete;

    LoomTaskManager& SetUpdateMode(UpdateMode aUpdateMode);
    [[nodiscard]] UpdateMode GetUpdateMode() const { return _updateMode; }

    template <typename F, typename... Args> LoomTaskManager& Task(F&& aProcess, Args&&... aArgs)
    {
        return AddTask<false, false>(std::forward<F>(aProcess), std::forward<Args>(aArgs)...);
    }
    template <typename F, typename... Args> LoomTaskManager& InstantTask(F&& aProcess, Args&&... aArgs)
    {
        return AddTask<true, false>(std::forward<F>(aProcess), std::forward<Args>(aArgs)...);
    }
    // At the front of the queue: runs right after the current task.
    template <typename F, typename... Args> LoomTaskManager& UrgentTask(F&& aProcess, Args&&... aArgs)
    {
        return AddTask<false, true>(std::forward<F>(aProcess), std::forward<Args>(aArgs)...);
    }
    template <typename F, typename... Args> LoomTaskManager& UrgentInstantTask(F&& aProcess, Args&&... aArgs)
    {
        return AddTask<true, true>(std::forward<F>(aProcess), std::forward<Args>(aArgs)...);
    }
    // A pause of aTime seconds of scaled game time.
    LoomTaskManager& Delay(float aTime, bool aIgnoreCycle = false);
    LoomTaskManager& UrgentDelay(float aTime, bool aIgnoreCycle = false);

    // The one completion callback, replacing an earlier one; cleared once called.
    LoomTaskManager& OnComplete(TaskManagerCompleteDelegate aCallback);
    // Stops and throws the queue away; the current task stays as it is.
    void Kill();
    // Abandons the current task as if it had finished.
    void Break();
    // One frame of work.
    void Execute();

    [[nodiscard]] bool IsCycled() const { return _isCycled; }
    void SetIsCycled(bool aIsCycled) { _isCycled = aIsCycled; }
    [[nodiscard]] bool IsPaused() const { return _isPaused; }
    void SetIsPaused(bool aIsPaused) { _isPaused = aIsPaused; }
    [[nodiscard]] bool IsStarted() const { return _isStarted; }
    // Tasks waiting; the current one is not counted.
    [[nodiscard]] int TaskCount() const { return static_cast<int>(_queue.size()); }

  protected:
    void SetIsStarted(bool aIsStarted) { _isStarted = aIsStarted; }

  private:
    template <bool Instant, bool Urgent, typename F, typename... Args>
    LoomTaskManager& AddTask(F&& aProcess, Args&&... aArgs)
    {
        if constexpr (std::is_invocable_v<std::decay_t<F>&, std::decay_t<Args>&...>)
            return MakeTask<Instant, Urgent>(false, std::forward<F>(aProcess), std::forward<Args>(aArgs)...);
        else
        {
            static_assert(sizeof...(Args) >= 1, "the process can't be called with these arguments");
            return SplitIgnoreCycle<Instant, Urgent>(std::forward<F>(aProcess),
                                                     std::forward_as_tuple(std::forward<Args>(aArgs)...),
                                                     std::make_index_sequence<sizeof...(Args) - 1>{});
        }
    }
    // The last argument was aIgnoreCycle.
    template <bool Instant, bool Urgent, typename F, typename Tuple, std::size_t... I>
    LoomTaskManager& SplitIgnoreCycle(F&& aProcess, Tuple&& aArgs, std::index_sequence<I...>)
    {
        const bool ignoreCycle = static_cast<bool>(std::get<sizeof...(I)>(aArgs));
        return MakeTask<Instant, Urgent>(
            ignoreCycle, std::forward<F>(aProcess),
            std::forward<std::tuple_element_t<I, std::decay_t<Tuple>>>(std::get<I>(aArgs))...);
    }
    template <bool Instant, bool Urgent, typename F, typename... A>
    LoomTaskManager& MakeTask(bool aIgnoreCycle, F&& aProcess, A&&... aArgs)
    {
        static_assert(sizeof...(A) <= 5, "a task takes up to five arguments");
        static_assert(std::is_invocable_v<std::decay_t<F>&, std::decay_t<A>&...>,
                      "the process can't be called with these arguments");
        using TaskType =
            std::conditional_t<Instant, LoomInstantTask<std::decay_t<A>...>, LoomTask<std::decay_t<A>...>>;
        auto task = std::make_shared<TaskType>(aIgnoreCycle);
        task->SetProcess(typename TaskType::TaskProcess(std::forward<F>(aProcess)));
        if constexpr (sizeof...(A) > 0) task->SetArguments(std::forward<A>(aArgs)...);
        return Push(std::move(task), Urgent);
    }

    LoomTaskManager& Push(std::shared_ptr<ITask> aTask, bool aUrgent);
    void Start();
    void Stop();
    void NextTask(bool aIgnoreCycle = false);
    void ReleaseTask(const std::shared_ptr<ITask>& aTask);
    bool DelayProcess(float aTime);
    static LoomTaskManagerScenario& Scenario();

    TaskManagerCompleteDelegate _completeDelegate;
    std::deque<std::shared_ptr<ITask>> _queue;
    std::shared_ptr<ITask> _currentTask;
    bool _isHasTask = false;
    float _delay = 0.f;
    UpdateMode _updateMode = UpdateMode::Auto;
    bool _isCycled = false;
    bool _isPaused = false;
    bool _isStarted = false;
    ITask* _executing = nullptr;       // the task whose process is running now
    bool _releaseAfterExecute = false; // released while it ran: done once it returns
};
} // namespace Loom
