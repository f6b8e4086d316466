#pragma once
// The compiled tree of a template and the flat plan Instantiate walks.
//
// A TemplateNode is one object: name, tag, layer, active, local transform,
// components with their field setters, children. A template with a base
// starts as a copy of the base's tree and applies its own values on top, so a
// node never needs its JSON again. The plan lists the objects in pre-order
// with parent indices; it points into the tree it was built from.
// Internal to the data module.
#include "platform/base/Math.h"
#include "platform/data/FieldSetter.h"
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace Anvil
{
struct ComponentNode
{
    const TypeInfo* type = nullptr;
    std::string id; // tells apart two components of one type in overrides
    bool enabled = true;
    std::vector<FieldSetter> fields;
    SourceLocation where;
};

struct TemplateNode
{
    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
    std::vector<ComponentNode> components;
    std::vector<TemplateNode> children;
    SourceLocation where;
};

struct PlanObject
{
    const TemplateNode* node = nullptr;
    int parent = -1;                  // index in the plan, -1 for a root
    std::uint32_t firstComponent = 0; // index of its first component among all the plan's components
};

struct TemplatePlan
{
    std::vector<PlanObject> objects;
    std::size_t componentCount = 0;
};
} // namespace Anvil
