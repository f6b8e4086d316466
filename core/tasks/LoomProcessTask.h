#pragma once
// LoomProcessTask<Self, R, Args...>: what LoomTask and LoomInstantTask share:
// a process returning R, the arguments stored at adding time (by value,
// handed unchanged to every call), IgnoreCycle and Release. A process
// returning bool says when the task is finished; one returning nothing
// finishes the task on its first call. A task without a process (released)
// counts as finished. Self is the task class, so the setters chain.
#include "core/tasks/ITask.h"

#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Loom
{
template <typename Self, typename R, typename... Args> class LoomProcessTask : public ITask
{
    static_assert(sizeof...(Args) <= 5, "a task takes up to five arguments");

  public:
    using TaskProcess = std::function<R(Args...)>;
    using TaskProcess0 = std::function<R()>;

    explicit LoomProcessTask(bool aIgnoreCycle = false) : _ignoreCycle(aIgnoreCycle) {}

    [[nodiscard]] bool IgnoreCycle() const override { return _ignoreCycle; }
    void SetIgnoreCycle(bool aIgnoreCycle) override { _ignoreCycle = aIgnoreCycle; }

    Self& SetProcess(TaskProcess aProcess)
    {
        _process = std::move(aProcess);
        return static_cast<Self&>(*this);
    }
    Self& SetArguments(Args... aArgs)
    {
        _args = std::tuple<Args...>(std::move(aArgs)...);
        return static_cast<Self&>(*this);
    }

    bool Execute() override
    {
        if (!_process) return true;
        if constexpr (std::is_void_v<R>)
        {
            std::apply(_process, _args);
            return true;
        }
        else
            return std::apply(_process, _args);
    }
    void Release() override
    {
        _process = nullptr;
        _args = std::tuple<Args...>();
    }

  private:
    TaskProcess _process;
    std::tuple<Args...> _args;
    bool _ignoreCycle;
};
} // namespace Loom
