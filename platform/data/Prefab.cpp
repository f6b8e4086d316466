#include "platform/data/Prefab.h"

#include "platform/base/Log.h"
#include "platform/data/Instantiate.h"

namespace Anvil
{
GameObject* Prefab::Instantiate(Transform* aParent, bool aWorldPositionStays) const
{
    const Template* t = Get();
    if (!t)
    {
        Log::Error("Prefab ► nothing to instantiate" +
                   (Path().empty() ? std::string() : ": \"" + Path() + "\" did not load"));
        return nullptr;
    }
    // Keep it alive through the call even if the cache lets go meanwhile.
    auto hold = Shared();
    return Anvil::Instantiate(*hold, aParent, aWorldPositionStays);
}
} // namespace Anvil
