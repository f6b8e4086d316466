#pragma once
// Registration side of the injection container. Every form returns false
// (and logs "Register type is failed!") when the key is already taken for the
// requested type or the implementation type is already registered.
#include "core/inject/LoomInjectTypeInfo.h"

#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Loom
{
class IInjectContainer
{
  public:
    virtual ~IInjectContainer() = default;

    // aToInterface turns a pointer to the implementation into one to aInterfaceType.
    virtual bool Register(std::type_index aInterfaceType, const LoomInjectTypeInfo& aTypeInfo,
                          void* (*aToInterface)(void*), bool aIsSingleton, void* aInstance,
                          std::string_view aKey) = 0;

    // T for T; a new instance on every resolve.
    template <typename T> bool Register(std::string_view aKey = {}) { return Register<T, T>(aKey); }
    template <typename TRequested, typename TImplementation> bool Register(std::string_view aKey = {})
    {
        static_assert(std::is_base_of_v<TRequested, TImplementation>);
        return Register(typeid(TRequested), LoomInjectInfoOf<TImplementation>(),
                        &Upcast<TRequested, TImplementation>, false, nullptr, aKey);
    }
    // One instance, made (and injected) on first resolve.
    template <typename T> bool RegisterSingleton(std::string_view aKey = {})
    {
        return RegisterSingleton<T, T>(aKey);
    }
    template <typename TRequested, typename TImplementation>
    bool RegisterSingleton(std::string_view aKey = {})
    {
        static_assert(std::is_base_of_v<TRequested, TImplementation>);
        return Register(typeid(TRequested), LoomInjectInfoOf<TImplementation>(),
                        &Upcast<TRequested, TImplementation>, true, nullptr, aKey);
    }
    // The given instance, which the caller keeps alive for as long as the container lives.
    template <typename T> bool RegisterSingleton(T* aInstance, std::string_view aKey = {})
    {
        return Register(typeid(T), LoomInjectInfoOf<T>(), &Upcast<T, T>, true, static_cast<void*>(aInstance),
                        aKey);
    }

  private:
    template <typename TRequested, typename TImplementation> static void* Upcast(void* aObject)
    {
        return static_cast<void*>(static_cast<TRequested*>(static_cast<TImplementation*>(aObject)));
    }
};
} // namespace Loom
