/*
 * Describes the preset and its nested item types for reflection, pairing each data field name with
 * a member. The two names may differ, as with the template, so a member can be renamed here
 * without touching its data name.
 */
#include "core/fsm/LoomFsmPreset.h"

namespace Loom
{
void LoomFsmPreset::StateItem::Reflect(Anvil::TypeBuilder<StateItem>& aType)
{
    aType.Field("name", &StateItem::name)
        .Field("template", &StateItem::objectTemplate)
        .Field("position", &StateItem::position)
        .Field("isDefault", &StateItem::isDefault);
}

void LoomFsmPreset::TransitionItem::Reflect(Anvil::TypeBuilder<TransitionItem>& aType)
{
    // Both are zero-based positions in states: with idle, walk and run, the pair 0 and 2 allows
    // idle to run.
    aType.Field("fromStateIndex", &TransitionItem::fromStateIndex)
        .Field("toStateIndex", &TransitionItem::toStateIndex);
}

void LoomFsmPreset::PropItem::Reflect(Anvil::TypeBuilder<PropItem>& aType)
{
    // The three value fields are described whatever kind holds.
    aType.Field("name", &PropItem::name)
        .Field("kind", &PropItem::kind)
        .Field("boolValue", &PropItem::boolValue)
        .Field("intValue", &PropItem::intValue)
        .Field("floatValue", &PropItem::floatValue);
}

void LoomFsmPreset::Reflect(Anvil::TypeBuilder<LoomFsmPreset>& aType)
{
    aType.Field("name", &LoomFsmPreset::name)
        .Field("states", &LoomFsmPreset::states)
        .Field("transitions", &LoomFsmPreset::transitions)
        .Field("properties", &LoomFsmPreset::properties);
}
} // namespace Loom
