#include "core/LoomTypes.h"

#include "core/engine/LoomEntity.h"
#include "core/fsm/LoomFsmAgent.h"
#include "platform/scene/RefField.h"

namespace Loom
{
void RegisterLoomTypes()
{
    using Anvil::RegisterComponent;
    using Anvil::TypeRegistry;

    RegisterComponent<LoomEntity>("LoomEntity");

    TypeRegistry::RegisterEnum<LoomFsmPreset::PropKind>("LoomFsmPreset.PropKind",
                                                        {{"Bool", LoomFsmPreset::PropKind::Bool},
                                                         {"Int", LoomFsmPreset::PropKind::Int},
                                                         {"Float", LoomFsmPreset::PropKind::Float},
                                                         {"Trigger", LoomFsmPreset::PropKind::Trigger}});
    TypeRegistry::Register<LoomFsmPreset::StateItem>("LoomFsmPreset.StateItem");
    TypeRegistry::Register<LoomFsmPreset::TransitionItem>("LoomFsmPreset.TransitionItem");
    TypeRegistry::Register<LoomFsmPreset::PropItem>("LoomFsmPreset.PropItem");
    TypeRegistry::Register<LoomFsmPreset>("LoomFsmPreset").isAsset = true;
    RegisterComponent<LoomFsmState>("LoomFsmState");
    RegisterComponent<LoomFsmAgent>("LoomFsmAgent");
}
} // namespace Loom
