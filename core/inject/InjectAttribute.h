#pragma once
#include <string>

namespace Loom
{
// Marks a member for injection; Key selects one of several implementations (empty: the default).
struct InjectAttribute
{
    std::string Key;
};
} // namespace Loom
