#pragma once
// LoomTask<Args...>: a task whose process is called once per frame until it
// returns true. LoomTask<> takes no arguments; LoomTask<T1..T5> hand the
// arguments stored at adding time (by value, unchanged) to every call.
// A task without a process (released) counts as finished.
#include "core/tasks/ITask.h"

#include <functional>
#include <tuple>
#include <utility>

namespace Loom
{
template <typename... Args> class LoomTask;

template <> class LoomTask<> : public ITask
{
  public:
    using TaskProcess0 = std::function<bool()>;
    using TaskProcess = TaskProcess0;

    explicit LoomTask(bool aIgnoreCycle = false) : _ignoreCycle(aIgnoreCycle) {}

    [[nodiscard]] bool IgnoreCycle() const override { return _ignoreCycle; }
    void SetIgnoreCycle(bool aIgnoreCycle) override { _ignoreCycle = aIgnoreCycle; }

    LoomTask& SetProcess(TaskProcess0 aProcess)
    {
        _process = std::move(aProcess);
        return *this;
    }
    bool Execute() override { return _process ? _process() : true; }
    void Release() override { _process = nullptr; }

  private:
    TaskProcess0 _process;
    bool _ignoreCycle;
};

template <typename... Args> class LoomTask : public LoomTask<>
{
    static_assert(sizeof...(Args) <= 5, "a task takes up to five arguments");

  public:
    using TaskProcess = std::function<bool(Args...)>;

    explicit LoomTask(bool aIgnoreCycle = false) : LoomTask<>(aIgnoreCycle) {}

    LoomTask& SetProcess(TaskProcess aProcess)
    {
        _process = std::move(aProcess);
        return *this;
    }
    LoomTask& SetArguments(Args... aArgs)
    {
        _args = std::tuple<Args...>(std::move(aArgs)...);
        return *this;
    }
    bool Execute() override { return _process ? std::apply(_process, _args) : true; }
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
