#pragma once
// One-shot callbacks: a single slot, replaced by a later registration and
// cleared before it is called, so the callback may register the next one.
#include <utility>

namespace Anvil
{
template <typename Callback, typename... Args> void CallOnce(Callback& aSlot, Args&&... aArgs)
{
    Callback callback = std::move(aSlot);
    aSlot = nullptr;
    if (callback) callback(std::forward<Args>(aArgs)...);
}
} // namespace Anvil
