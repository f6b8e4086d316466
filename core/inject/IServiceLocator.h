#pragma once
#include <memory>
#include <string_view>
#include <typeindex>

namespace Loom
{
// Hands out registered implementations; null (with an error logged) when there is none.
// A singleton comes back shared with its owner (the container, or none when it was registered by
// pointer); any other type as a new instance the caller owns.
class IServiceLocator
{
  public:
    virtual ~IServiceLocator() = default;
    // A pointer to an object of aType.
    [[nodiscard]] virtual std::shared_ptr<void> Resolve(std::type_index aType,
                                                        std::string_view aKey = {}) = 0;
    template <typename T> [[nodiscard]] std::shared_ptr<T> Resolve(std::string_view aKey = {})
    {
        return std::static_pointer_cast<T>(Resolve(typeid(T), aKey));
    }
};
} // namespace Loom
