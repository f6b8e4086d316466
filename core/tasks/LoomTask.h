#pragma once
// LoomTask<Args...>: a task whose process is called once per frame until it
// returns true. LoomTask<> takes no arguments; LoomTask<T1..T5> hand the
// arguments stored at adding time (by value, unchanged) to every call.
// A task without a process (released) counts as finished.
#include "core/tasks/LoomProcessTask.h"

namespace Loom
{
template <typename... Args> class LoomTask : public LoomProcessTask<LoomTask<Args...>, bool, Args...>
{
  public:
    using LoomProcessTask<LoomTask, bool, Args...>::LoomProcessTask;
};
} // namespace Loom
