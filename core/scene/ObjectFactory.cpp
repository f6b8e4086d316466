/*
 * Makes an object from a template path and passes a null on to the caller.
 */
#include "core/scene/ObjectFactory.h"

#include "core/log/L.h"
#include "platform/data/Instantiate.h"

namespace Loom
{
Anvil::GameObject* ObjectFactory::CreateObject(std::string_view aPath, Anvil::Transform* aParent)
{
    Anvil::GameObject* object = Anvil::Instantiate(aPath, aParent, false);
    // The condition is the failure itself: true when nothing was made.
    L::Assert(object == nullptr, "Can't create `" + std::string(aPath) + "` template.", "ObjectFactory");
    return object;
}
} // namespace Loom
