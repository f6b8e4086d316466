/*
 * Maps the keys of a pool preset's data to the members they fill, item by item. Only initialSize
 * carries a limit here, from 0 to 4096.
 */
#include "core/pools/LoomPoolPreset.h"

namespace Loom
{
void LoomPoolPreset::Item::Reflect(Anvil::TypeBuilder<Item>& aType)
{
    aType.Field("template", &Item::objectTemplate)
        .Field("initialSize", &Item::initialSize, Anvil::FieldLimits::Range(0, 4096))
        .Field("isGrow", &Item::isGrow)
        .Field("isLimitCapacity", &Item::isLimitCapacity)
        .Field("maxCapacity", &Item::maxCapacity)
        .Field("isOpened", &Item::isOpened);
}

void LoomPoolPreset::Reflect(Anvil::TypeBuilder<LoomPoolPreset>& aType)
{
    aType.Field("items", &LoomPoolPreset::items);
}
} // namespace Loom
