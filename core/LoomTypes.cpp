/*
 * Tells the reflection registry about the framework's entity, state machine and pool types, one
 * registration at a time. The strings are the registered names and are written out separately from
 * the C++ names, so renaming a class leaves its registered name unchanged until the string is
 * edited too.
 */
#include "core/LoomTypes.h"

#include "core/engine/LoomEntity.h"
#include "core/fsm/LoomFsmAgent.h"
#include "core/pools/LoomPoolLoader.h"
#include "core/pools/LoomPoolPreset.h"
#include "core/pools/LoomPoolable.h"
#include "platform/scene/RefField.h"

namespace Loom
{
void RegisterLoomTypes()
{
    using Anvil::RegisterComponent;
    using Anvil::TypeRegistry;

    RegisterComponent<LoomEntity>("LoomEntity");

    // The pairs are listed by hand: an enumerator added to PropKind has no name here until its own
    // pair is added.
    TypeRegistry::RegisterEnum<LoomFsmPreset::PropKind>("LoomFsmPreset.PropKind",
                                                        {{"Bool", LoomFsmPreset::PropKind::Bool},
                                                         {"Int", LoomFsmPreset::PropKind::Int},
                                                         {"Float", LoomFsmPreset::PropKind::Float},
                                                         {"Trigger", LoomFsmPreset::PropKind::Trigger}});
    TypeRegistry::Register<LoomFsmPreset::StateItem>("LoomFsmPreset.StateItem");
    TypeRegistry::Register<LoomFsmPreset::TransitionItem>("LoomFsmPreset.TransitionItem");
    TypeRegistry::Register<LoomFsmPreset::PropItem>("LoomFsmPreset.PropItem");
    // Only the two presets carry the asset flag; their nested records are registered without it.
    TypeRegistry::Register<LoomFsmPreset>("LoomFsmPreset").isAsset = true;
    RegisterComponent<LoomFsmState>("LoomFsmState");
    RegisterComponent<LoomFsmAgent>("LoomFsmAgent");

    TypeRegistry::Register<LoomPoolPreset::Item>("LoomPoolPreset.Item");
    TypeRegistry::Register<LoomPoolPreset>("LoomPoolPreset").isAsset = true;
    RegisterComponent<LoomPoolable>("LoomPoolable");
    RegisterComponent<LoomPoolLoader>("LoomPoolLoader");
}
} // namespace Loom
