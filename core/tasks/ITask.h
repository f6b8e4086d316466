#pragma once
namespace Loom
{
// One queued item of a task manager.
class ITask
{
  public:
    virtual ~ITask() = default;
    // When set, a cycled manager does not queue this task again after it finishes.
    [[nodiscard]] virtual bool IgnoreCycle() const = 0;
    virtual void SetIgnoreCycle(bool aIgnoreCycle) = 0;
    // One step; true when the task is finished.
    virtual bool Execute() = 0;
    // Drops the process and the arguments so nothing stays referenced.
    virtual void Release() = 0;
};
} // namespace Loom
