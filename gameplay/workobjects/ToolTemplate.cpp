#include "gameplay/workobjects/ToolTemplate.h"

#include "platform/data/Prefab.h"
#include "platform/data/Template.h"
#include "platform/data/TemplateNode.h"
#include "platform/reflect/TypeRegistry.h"

#include <variant>

namespace Kiln::ToolTemplate
{
using namespace Anvil;

const ComponentNode* RootTool(const Template& aTemplate)
{
    // By name, so this reads any tool without depending on the tools' code.
    const TypeInfo* toolBase = TypeRegistry::Find("ToolBase");
    if (!toolBase || aTemplate.IsScene()) return nullptr;
    for (const ComponentNode& component : aTemplate.Root().components)
        if (component.type && component.type->IsA(*toolBase)) return &component;
    return nullptr;
}

bool HasTool(const Prefab& aTool)
{
    const Template* t = aTool.Get();
    return t && RootTool(*t);
}

std::string ActivityIcon(const Prefab& aTool)
{
    const Template* t = aTool.Get();
    const ComponentNode* tool = t ? RootTool(*t) : nullptr;
    if (!tool) return {};
    // A template over a base carries the base's values with its own applied on top: the last one wins.
    std::string icon;
    for (const FieldSetter& field : tool->fields)
        if (field.name == "activityIcon")
            if (const auto* text = std::get_if<std::string>(&field.value.plain)) icon = *text;
    return icon;
}
} // namespace Kiln::ToolTemplate
