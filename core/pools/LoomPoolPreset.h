#pragma once
// LoomPoolPreset: designer data of object pools (data asset "LoomPoolPreset",
// created from the menu "Loom/Pool Preset"). Each item names a template (its
// name is the pool's name; its root must carry a LoomPoolable) and how the
// pool may grow. The "template" of the data is objectTemplate here.
#include "platform/data/Prefab.h"
#include "platform/reflect/TypeRegistry.h"

#include <vector>

namespace Loom
{
class LoomPoolPreset
{
  public:
    static constexpr const char* MenuPath = "Loom/Pool Preset";

    struct Item
    {
        Anvil::Prefab objectTemplate;
        int initialSize = 0; // copies made when the pool is created
        bool isGrow = false; // may make a copy when empty
        bool isLimitCapacity = false;
        int maxCapacity = 0;   // most copies ever made, initial ones included
        bool isOpened = false; // editor only
        static void Reflect(Anvil::TypeBuilder<Item>& aType);
    };

    std::vector<Item> items;

    static void Reflect(Anvil::TypeBuilder<LoomPoolPreset>& aType);
};
} // namespace Loom
