#pragma once
#include <string_view>
#include <typeindex>

namespace Loom
{
// Hands out registered implementations; null (with an error logged) when there is none.
class IServiceLocator
{
  public:
    virtual ~IServiceLocator() = default;
    // A pointer to an object of aType.
    [[nodiscard]] virtual void* Resolve(std::type_index aType, std::string_view aKey = {}) = 0;
    template <typename T> [[nodiscard]] T* Resolve(std::string_view aKey = {})
    {
        return static_cast<T*>(Resolve(typeid(T), aKey));
    }
};
} // namespace Loom
