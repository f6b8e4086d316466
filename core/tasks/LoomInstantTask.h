#pragma once
// LoomInstantTask<Args...>: like LoomTask, but the process returns nothing
// and the task is finished after its first call: it lasts exactly one frame.
#include "core/tasks/ITask.h"

#include <functional>
#include <tuple>
#include <utility>

namespace Loom
{
template <typename... Args> class LoomInstantTask;

template <> class LoomInstantTask<> : public ITask
{
  public:
    using TaskProcess0 = std::function<void()>;
    using TaskProcess = TaskProcess0;

    explicit LoomInstantTask(bool aIgnoreCycle = false) : _ignoreCycle(aIgnoreCycle) {}

    [[nodiscard]] bool IgnoreCycle() const override { return _ignoreCycle; }
    void SetIgnoreCycle(bool aIgnoreCycle) override { _ignoreCycle = aIgnoreCycle; }

    LoomInstantTask& SetProcess(TaskProcess0 aProcess)
    {
        _process = std::move(aProcess);
        return *this;
    }
    bool Execute() override
    {
        if (_process) _process();
        return true;
    }
    void Release() override { _process = nullptr; }

  private:
    TaskProcess0 _process;
    bool _ignoreCycle;
};

template <typename... Args> class LoomInstantTask : public LoomInstantTask<>
{
    static_assert(sizeof...(Args) <= 5, "a task takes up to five arguments");

  public:
    using TaskProcess = std::function<void(Args...)>;

    explicit LoomInstantTask(bool aIgnoreCycle = false) : LoomInstantTask<>(aIgnoreCycle) {}

    LoomInstantTask& SetProcess(TaskProcess aProcess)
    {
        _process = std::move(aProcess);
        return *this;
    }
    LoomInstantTask& SetArguments(Args... aArgs)
    {
        _args = std::tuple<Args...>(std::move(aArgs)...);
        return *this;
    }
    bool Execute() override
    {
        if (_process) std::apply(_process, _args);
        return true;
    }
    void Release() override
    {
        _process = nullptr;
        _args = std::tuple<Args...>();
    }

  private:
    TaskProcess _process;
    std::tuple<Args...> _args;
};
} // namespace Loom
