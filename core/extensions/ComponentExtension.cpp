#include "core/extensions/ComponentExtension.h"

#include "core/log/L.h"
#include "platform/reflect/TypeRegistry.h"

namespace Loom
{
Anvil::Component* ComponentExtension::CopyComponent(Anvil::Component& aOriginal, Anvil::Component* aExisting,
                                                    std::type_index aRequested, Anvil::GameObject& aTo,
                                                    bool aRemoveOriginal,
                                                    void* (*aAsRequested)(Anvil::Component*))
{
    const Anvil::TypeInfo* info = Anvil::TypeRegistry::Find(std::type_index(typeid(aOriginal)));
    if (!info || !info->addComponent)
    {
        L::Error("Can't copy `" + aOriginal.GetName() + "`: its type is not registered as a component.",
                 "ComponentExtension");
        return nullptr;
    }

    Anvil::Component* target = aExisting;
    if (!target)
    {
        info->addComponent(&aTo);
        target = aTo.Components().back().get();
    }

    if (std::type_index(typeid(*target)) == info->type)
        // dynamic_cast<void*> gives the complete object, which is what the registry's accessors take.
        Anvil::TypeRegistry::CopyFields(*info, dynamic_cast<void*>(target), dynamic_cast<void*>(&aOriginal));
    else if (const Anvil::TypeInfo* requested = Anvil::TypeRegistry::Find(aRequested))
        // The reused component is another kind of T: only what T declares is common to both.
        Anvil::TypeRegistry::CopyFields(*requested, aAsRequested(target), aAsRequested(&aOriginal));

    if (aRemoveOriginal) Anvil::Object::Destroy(&aOriginal);
    return target;
}
} // namespace Loom
