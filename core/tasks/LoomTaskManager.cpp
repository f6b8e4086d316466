/*
 * Runs queued tasks, one step of the current task per Execute call. Push queues a task and calls
 * Start, which puts an Auto manager on the list of the context's scenario and takes the first
 * task. When a task is done, NextTask requeues or releases it and takes the next. With none left,
 * the following Execute stops the manager and reports completion. The scenario holds plain
 * pointers, so the destructor calls Stop to take the manager off the list.
 */
#include "core/tasks/LoomTaskManager.h"

#include "platform/base/Context.h"

#include "core/engine/LoomEngine.h"
#include "core/tasks/LoomTaskManagerScenario.h"
#include "platform/time/Time.h"

#include <algorithm>

namespace Loom
{
namespace
{
// The scenario of the current engine context; null until first used.
LoomTaskManagerScenario*& TaskScenario()
{
    struct Slot
    {
        LoomTaskManagerScenario* scenario = nullptr;
    };
    return Anvil::Context::Current().Get<Slot>().scenario;
}
} // namespace

// ---- LoomTaskManagerScenario

LoomTaskManagerScenario::~LoomTaskManagerScenario()
{
    if (TaskScenario() == this) TaskScenario() = nullptr;
}

void LoomTaskManagerScenario::AddedToEngine()
{
    LoomScenario::AddedToEngine();
    _managers.clear();
}

void LoomTaskManagerScenario::RemovedFromEngine()
{
    LoomScenario::RemovedFromEngine();
    _managers.clear();
    // With the slot empty, the next Scenario() call adds a new scenario instead of using this one.
    if (TaskScenario() == this) TaskScenario() = nullptr;
}

void LoomTaskManagerScenario::Add(LoomTaskManager* aTaskManager)
{
    _managers.push_back(aTaskManager);
}

void LoomTaskManagerScenario::Remove(LoomTaskManager* aTaskManager)
{
    if (const auto it = std::find(_managers.begin(), _managers.end(), aTaskManager); it != _managers.end())
        _managers.erase(it);
}

void LoomTaskManagerScenario::KillAll()
{
    // Kill takes a started Auto manager off this list through Stop. Walking from the end keeps
    // that erase from shifting entries still to be visited, and the second check covers a list
    // that shrank by more than one.
    for (std::size_t i = _managers.size(); i-- > 0;)
        if (i < _managers.size()) _managers[i]->Kill();
}

void LoomTaskManagerScenario::Execute()
{
    LoomScenario::Execute();
    // A snapshot, so each manager of this frame runs exactly once even when others
    // stop, finish or start during the walk; one that left the list is skipped
    // without touching it (its owner may have destroyed it).
    _walk.assign(_managers.begin(), _managers.end());
    for (std::size_t i = _walk.size(); i-- > 0;)
    {
        LoomTaskManager* manager = _walk[i];
        if (std::find(_managers.begin(), _managers.end(), manager) == _managers.end()) continue;
        manager->Execute();
    }
    _walk.clear();
}

// ---- LoomTaskManager

std::unique_ptr<LoomTaskManager> LoomTaskManager::Do(bool aIsCycled)
{
    auto manager = std::make_unique<LoomTaskManager>();
    manager->_isCycled = aIsCycled;
    return manager;
}

LoomTaskManager::~LoomTaskManager()
{
    Stop();
}

LoomTaskManagerScenario& LoomTaskManager::Scenario()
{
    if (!TaskScenario()) TaskScenario() = LoomEngine::Add<LoomTaskManagerScenario>(-1);
    return *TaskScenario();
}

LoomTaskManager& LoomTaskManager::SetUpdateMode(UpdateMode aUpdateMode)
{
    if (aUpdateMode == _updateMode) return *this;
    _updateMode = aUpdateMode;
    // Only a started manager can be on the list; an idle one just stores the mode, which Start
    // reads later.
    if (_isStarted)
    {
        if (aUpdateMode == UpdateMode::Manual)
        {
            // TaskScenario() is asked directly, because Scenario() would create a scenario merely
            // to remove something from it.
            if (TaskScenario()) TaskScenario()->Remove(this);
        }
        else
            Scenario().Add(this);
    }
    return *this;
}

LoomTaskManager& LoomTaskManager::Delay(float aTime, bool aIgnoreCycle)
{
    return MakeTask<false, false>(
        aIgnoreCycle, [this](float aT) { return DelayProcess(aT); }, aTime);
}

LoomTaskManager& LoomTaskManager::UrgentDelay(float aTime, bool aIgnoreCycle)
{
    return MakeTask<false, true>(
        aIgnoreCycle, [this](float aT) { return DelayProcess(aT); }, aTime);
}

LoomTaskManager& LoomTaskManager::OnComplete(TaskManagerCompleteDelegate aCallback)
{
    _completeDelegate = std::move(aCallback);
    return *this;
}

LoomTaskManager& LoomTaskManager::Push(std::shared_ptr<ITask> aTask, bool aUrgent)
{
    // Urgent tasks pushed while another task is current run in reverse order: push A, then B, and
    // B runs first.
    if (aUrgent)
        _queue.push_front(std::move(aTask));
    else
        _queue.push_back(std::move(aTask));
    Start();
    return *this;
}

void LoomTaskManager::Start()
{
    if (_isStarted) return;
    if (_updateMode == UpdateMode::Auto) Scenario().Add(this);
    // Takes the first task at once, so Push must fill the queue before it calls Start. A current
    // task left by Kill is released here, or requeued if the manager is cycled.
    NextTask(false);
    _isPaused = false;
    _isStarted = true;
}

void LoomTaskManager::Stop()
{
    if (!_isStarted) return;
    if (_updateMode == UpdateMode::Auto && TaskScenario()) TaskScenario()->Remove(this);
    _isStarted = false;
}

void LoomTaskManager::ReleaseTask(const std::shared_ptr<ITask>& aTask)
{
    // A process that breaks or kills its own manager is still running: release it after.
    if (aTask.get() == _executing)
        _releaseAfterExecute = true;
    else
        aTask->Release();
}

void LoomTaskManager::NextTask(bool aIgnoreCycle)
{
    if (_isHasTask && _currentTask)
    {
        // The old task goes back before the queue is checked, so a cycled manager with a single
        // task takes it again. With A current and B, C waiting, the queue becomes B, C, A and B is
        // taken.
        if (_isCycled && !aIgnoreCycle)
            _queue.push_back(_currentTask);
        else
            ReleaseTask(_currentTask);
    }
    if (_queue.empty())
    {
        _currentTask = nullptr;
        _isHasTask = false;
        return;
    }
    _currentTask = std::move(_queue.front());
    _queue.pop_front();
    _isHasTask = true;
}

void LoomTaskManager::Execute()
{
    if (!_isStarted || _isPaused) return;

    if (!_isHasTask)
    {
        // Stopped before anyone is told, so a listener or callback that adds a task starts the
        // manager again through Push.
        Stop();
        EventFinished.Raise(this);
        // Taken out first, so a callback registered from inside it is kept.
        TaskManagerCompleteDelegate callback = std::move(_completeDelegate);
        _completeDelegate = nullptr;
        if (callback) callback();
        return;
    }

    const std::shared_ptr<ITask> task = _currentTask; // alive while its process runs
    _executing = task.get();
    const bool done = task->Execute();
    _executing = nullptr;
    // Release clears the stored std::function, which must not be destroyed in the middle of its
    // own call.
    if (_releaseAfterExecute)
    {
        _releaseAfterExecute = false;
        task->Release();
    }
    // A process that called Break has already moved on.
    if (done && _currentTask == task) NextTask(task->IgnoreCycle());
}

void LoomTaskManager::Break()
{
    if (_isHasTask && _currentTask) NextTask(_currentTask->IgnoreCycle());
}

void LoomTaskManager::Kill()
{
    Stop();
    // A cycled task that called Break may sit in the queue while its process still runs, so queued
    // tasks go through ReleaseTask too.
    for (const auto& task : _queue)
        ReleaseTask(task);
    _queue.clear();
}

// Adds up frame times in _delay, which the delay tasks share since only one task is current at a
// time. With aTime 0.5 and frames of 0.2, the sums are 0.2, 0.4 and 0.6, so the third call
// finishes; the extra 0.1 is dropped.
bool LoomTaskManager::DelayProcess(float aTime)
{
    const float sum = _delay + Anvil::Time::DeltaTime();
    if (sum >= aTime)
    {
        _delay = 0.f;
        return true;
    }
    _delay = sum;
    return false;
}
} // namespace Loom
