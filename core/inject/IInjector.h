#pragma once
#include "core/inject/LoomInjectTypeInfo.h"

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
    template <typename T> T* Inject(T* aObject)
    {
        if (aObject) Inject(LoomInjectInfoOf<T>(), static_cast<void*>(aObject));
        return aObject;
    }
};
} // namespace Loom
