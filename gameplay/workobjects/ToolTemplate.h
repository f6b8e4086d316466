#pragma once
// What the gameplay reads from an activity's tool template without making a
// copy of it: whether its root carries a ToolBase, and the tool's icon for
// the progress bar (its `activityIcon`). Templates are compiled once and
// shared, so these are cheap lookups on the compiled tree.
#include <string>

namespace Anvil
{
class Prefab;
class Template;
struct ComponentNode;
} // namespace Anvil

namespace Kiln::ToolTemplate
{
// The ToolBase (or derived) component of the template's root object, or null.
[[nodiscard]] const Anvil::ComponentNode* RootTool(const Anvil::Template& aTemplate);
// Whether the prefab loaded and its root carries a ToolBase.
[[nodiscard]] bool HasTool(const Anvil::Prefab& aTool);
// The tool's `activityIcon` as the template sets it; empty when the prefab is missing or sets none.
[[nodiscard]] std::string ActivityIcon(const Anvil::Prefab& aTool);
} // namespace Kiln::ToolTemplate
