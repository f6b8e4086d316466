/*
 * Keeps here the members that need TemplateNode and TemplatePlan complete, which Template.h only
 * forward-declares.
 */
#include "platform/data/Template.h"

#include "platform/data/TemplateNode.h"

namespace Anvil
{
Template::Template() : _root(std::make_unique<TemplateNode>()), _plan(std::make_unique<TemplatePlan>()) {}
Template::~Template() = default;

std::size_t Template::ObjectCount() const
{
    return _plan->objects.size();
}
} // namespace Anvil
