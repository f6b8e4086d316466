#pragma once
#include <cstdint>

namespace Loom
{
// Filter level of the logger; see L for what each level lets through.
enum class Verbosity : std::int32_t
{
    None = 0,
    Verbose = 1,
    Normal = 2,
    ErrorsAndWarnings = 3,
    Errors = 4,
};
} // namespace Loom
