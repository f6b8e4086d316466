/*
 * Walks the items of several presets in order and turns each into a pool through LoomPool::Add;
 * Begin resets the walk, Step advances it, and the presets must outlive it because only pointers
 * are kept.
 */
#include "core/pools/LoomPoolLoading.h"

#include "core/pools/LoomPool.h"
#include "platform/scene/GameObject.h"

#include <algorithm>

namespace Loom
{
void LoomPoolLoading::MakePoolsParent()
{
    Anvil::GameObject& pools = Anvil::GameObject::Create("Pools");
    LoomPool::SetParent(&pools.GetTransform());
}

void LoomPoolLoading::Begin(std::vector<const LoomPoolPreset*> aPresets)
{
    std::erase(aPresets, nullptr);
    _presets = std::move(aPresets);
    _count = 0;
    for (const LoomPoolPreset* preset : _presets)
        _count += static_cast<int>(preset->items.size());
    _current = 0;
    _currentPoolIndex = 0;
    _currentItemIndex = 0;
    _currentPool = _presets.empty() ? nullptr : _presets.front();
}

void LoomPoolLoading::Step(int aCountPerStep)
{
    // At least one a step, or a loader set to 0 would never finish.
    const int step = std::min(std::max(aCountPerStep, 1), _count - _current);
    for (int i = 0; i < step; ++i)
    {
        // A loop, as empty presets may follow: with 3, 0 and 4 items, the fourth pool comes from
        // the third preset. The clamp above guarantees that an item is left, so the index stays
        // within _presets.
        while (_currentItemIndex >= _currentPool->items.size())
        {
            ++_currentPoolIndex;
            _currentItemIndex = 0;
            _currentPool = _presets[_currentPoolIndex];
        }
        LoomPool::Add(_currentPool->items[_currentItemIndex]);
        ++_currentItemIndex;
        ++_current;
    }
}
} // namespace Loom
