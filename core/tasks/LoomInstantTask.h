#pragma once
// LoomInstantTask<Args...>: like LoomTask, but the process returns nothing
// and the task is finished after its first call: it lasts exactly one frame.
#include "core/tasks/LoomProcessTask.h"

namespace Loom
{
template <typename... Args>
class LoomInstantTask : public LoomProcessTask<LoomInstantTask<Args...>, void, Args...>
{
  public:
    using LoomProcessTask<LoomInstantTask, void, Args...>::LoomProcessTask;
};
} // namespace Loom
