#pragma once
// The walk over the items of several pool presets that both loaders share:
// a step adds up to N pools, moving to the next preset when one is used up.
// Presets without items are passed over.
#include "core/pools/LoomPoolPreset.h"

#include <vector>

namespace Loom
{
class LoomPoolLoading
{
  public:
    // A new "Pools" object becomes the parent of the pools made from now on.
    static void MakePoolsParent();

    void Begin(std::vector<const LoomPoolPreset*> aPresets);
    // Adds up to aCountPerStep pools (at least one).
    void Step(int aCountPerStep);
    [[nodiscard]] bool Done() const { return _current >= _count; }
    // Items loaded over items in all presets; 1 when there is nothing to load.
    [[nodiscard]] float Progress() const
    {
        return _count > 0 ? static_cast<float>(_current) / static_cast<float>(_count) : 1.f;
    }
    [[nodiscard]] int Current() const { return _current; }
    [[nodiscard]] int Count() const { return _count; }

  private:
    std::vector<const LoomPoolPreset*> _presets;
    const LoomPoolPreset* _currentPool = nullptr;
    std::size_t _currentPoolIndex = 0;
    std::size_t _currentItemIndex = 0;
    int _current = 0;
    int _count = 0;
};
} // namespace Loom
