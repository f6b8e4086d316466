#pragma once
#include "core/inject/LoomInjectTypes.h"

#include <typeindex>

namespace Loom
{
// Fills the injectable members of an object from the registered implementations.
class IInjector
{
  public:
    virtual ~IInjector() = default;
    // aObject points to an object of aType, whose description must have been seen before.
    virtual void* Inject(std::type_index aType, void* aObject) = 0;
    virtual void* Inject(const LoomInjectTypeInfo& aInfo, void* aObject) = 0;
    // Fills the members of aObject's whole hierarchy, by its dynamic type.
    template <typename T> T* Inject(T* aObject)
    {
        if (!aObject) return aObject;
        const LoomInjectTarget target = LoomInjectTargetOf(aObject);
        Inject(*target.info, target.object);
        return aObject;
    }
};
} // namespace Loom
