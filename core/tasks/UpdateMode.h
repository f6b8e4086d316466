#pragma once
namespace Loom
{
// Who drives a task manager: the shared scenario (Auto) or its owner (Manual).
enum class UpdateMode
{
    Auto = 0,
    Manual = 1,
};
} // namespace Loom
