/*
 * Adds to the data fixture what the pool tests share: a component type, the JSON templates that
 * pools copy, and a builder for preset items. Coin is registered before any template is used,
 * since the templates refer to it by its type name.
 */
#pragma once
// Templates and presets of the pool tests, written into a scratch assets root.
#include "core/pools/LoomPool.h"

#include "platform/scene/RefField.h"
#include "tests/core/LoomDataFixture.h"

#include <string>

namespace Loom::Test
{
struct Coin : Anvil::Component
{
};

class PoolFixture : public LoomDataFixture
{
  protected:
    void SetUp() override
    {
        LoomDataFixture::SetUp();
        Anvil::RegisterComponent<Coin>("Coin");
        for (const char* name :
             {"Coin", "Gem", "Star", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K"})
            Write(std::string("Pool/") + name,
                  std::string(R"({"name": ")") + name +
                      R"(", "components": [{"type": "LoomPoolable"}, {"type": "Coin"}]})");
        // Has neither LoomPoolable nor Coin, so it can be copied but not stored.
        Write("Pool/Bare", R"({"name": "Bare"})");
    }

    // The defaults describe a pool of fixed size. The maximum includes the initial copies:
    // Item("Coin", 1, true, true, 3) allows two more.
    static LoomPoolPreset::Item Item(const std::string& aName, int aInitial, bool aGrow = false,
                                     bool aLimit = false, int aMax = 0)
    {
        LoomPoolPreset::Item item;
        item.objectTemplate = Anvil::Prefab("Pool/" + aName);
        item.initialSize = aInitial;
        item.isGrow = aGrow;
        item.isLimitCapacity = aLimit;
        item.maxCapacity = aMax;
        return item;
    }
};
} // namespace Loom::Test
