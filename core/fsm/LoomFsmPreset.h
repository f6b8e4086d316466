#pragma once
// LoomFsmPreset: the designer data of a finite-state machine (data asset
// "LoomFsmPreset", created from the menu "Loom/Finite State Machine"): its
// states (each a template whose root carries a LoomFsmState), the allowed
// transitions between state indices, and properties kept with the preset.
// The "template" of the data is objectTemplate here ("template" is a C++ word).
#include "platform/base/Math.h"
#include "platform/data/Prefab.h"
#include "platform/reflect/TypeRegistry.h"

#include <string>
#include <vector>

namespace Loom
{
class LoomFsmPreset
{
  public:
    static constexpr const char* MenuPath = "Loom/Finite State Machine";

    enum class PropKind
    {
        Bool = 0,
        Int = 1,
        Float = 2,
        Trigger = 3,
    };

    struct StateItem
    {
        std::string name;
        Anvil::Prefab objectTemplate;
        Anvil::Vector2 position{0, 0}; // editor layout only
        bool isDefault = false;
        static void Reflect(Anvil::TypeBuilder<StateItem>& aType);
    };

    struct TransitionItem
    {
        int fromStateIndex = 0;
        int toStateIndex = 0;
        static void Reflect(Anvil::TypeBuilder<TransitionItem>& aType);
    };

    struct PropItem
    {
        std::string name;
        PropKind kind = PropKind::Bool;
        bool boolValue = false;
        int intValue = 0;
        float floatValue = 0.f;
        static void Reflect(Anvil::TypeBuilder<PropItem>& aType);
    };

    std::string name; // shown in messages; the file's name when empty
    std::vector<StateItem> states;
    std::vector<TransitionItem> transitions;
    std::vector<PropItem> properties;

    static void Reflect(Anvil::TypeBuilder<LoomFsmPreset>& aType);
};
} // namespace Loom
