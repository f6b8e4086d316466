#pragma once
// LoomPool: the registry of object pools, by template name, in the order
// they were added. Get takes a copy from the first pool of that name.
// Pools live for the whole run; Reset() forgets them (tests, a restart).
// Main thread only.
#include "core/pools/LoomPoolContainer.h"

#include "platform/base/Math.h"
#include "platform/scene/GameObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Loom
{
class LoomPool
{
  public:
    // Where later pools' holder objects are placed.
    static void SetParent(Anvil::Transform* aParent);
    // A pool from one preset item (its initial copies are made now).
    static LoomPoolContainer& Add(const LoomPoolPreset::Item& aSource);

    // The scene object of a copy from the pool named aName (exact text), or null.
    static Anvil::GameObject* Get(std::string_view aName);
    static Anvil::GameObject* Get(std::string_view aName, const Anvil::Vector3& aPosition);
    static Anvil::GameObject* Get(std::string_view aName, const Anvil::Vector3& aPosition,
                                  const Anvil::Quaternion& aRotation);

    template <typename T> static T* Get(std::string_view aName) { return ComponentOf<T>(Get(aName)); }
    template <typename T> static T* Get(std::string_view aName, const Anvil::Vector3& aPosition)
    {
        return ComponentOf<T>(Get(aName, aPosition));
    }
    template <typename T>
    static T* Get(std::string_view aName, const Anvil::Vector3& aPosition, const Anvil::Quaternion& aRotation)
    {
        return ComponentOf<T>(Get(aName, aPosition, aRotation));
    }

    // The pool named after an enumeration value (its registered name).
    template <typename E>
    requires std::is_enum_v<E>
    static Anvil::GameObject* Get(E aEnumName) { return Get(EnumName(aEnumName)); }
    template <typename E>
    requires std::is_enum_v<E>
    static Anvil::GameObject* Get(E aEnumName, const Anvil::Vector3& aPosition)
    {
        return Get(EnumName(aEnumName), aPosition);
    }
    template <typename E>
    requires std::is_enum_v<E>
    static Anvil::GameObject* Get(E aEnumName, const Anvil::Vector3& aPosition,
                                  const Anvil::Quaternion& aRotation)
    {
        return Get(EnumName(aEnumName), aPosition, aRotation);
    }
    template <typename T, typename E>
    requires std::is_enum_v<E>
    static T* Get(E aEnumName) { return ComponentOf<T>(Get(EnumName(aEnumName))); }
    template <typename T, typename E>
    requires std::is_enum_v<E>
    static T* Get(E aEnumName, const Anvil::Vector3& aPosition)
    {
        return ComponentOf<T>(Get(EnumName(aEnumName), aPosition));
    }
    template <typename T, typename E>
    requires std::is_enum_v<E>
    static T* Get(E aEnumName, const Anvil::Vector3& aPosition, const Anvil::Quaternion& aRotation)
    {
        return ComponentOf<T>(Get(EnumName(aEnumName), aPosition, aRotation));
    }

    // The first pool of that name, or null; no message.
    [[nodiscard]] static LoomPoolContainer* GetContainer(std::string_view aName);
    [[nodiscard]] static std::vector<std::string> GetPoolNames();
    // Pools whose next copy carries a T (an empty pool makes one copy to tell).
    template <typename T> [[nodiscard]] static std::vector<std::string> GetPoolNames()
    {
        std::vector<std::string> names;
        for (std::size_t i = 0; i < Count(); ++i)
            if (At(i).Has<T>()) names.push_back(At(i).name);
        return names;
    }
    // Logs every pool that has made copies.
    static void DebugInfo();

    [[nodiscard]] static std::size_t Count();
    [[nodiscard]] static LoomPoolContainer& At(std::size_t aIndex);
    static void Reset();

  private:
    template <typename T> static T* ComponentOf(Anvil::GameObject* aObject)
    {
        return aObject ? aObject->GetComponent<T>() : nullptr;
    }
    template <typename E> static std::string EnumName(E aValue)
    {
        return EnumName(typeid(E), static_cast<long long>(aValue));
    }
    static std::string EnumName(std::type_index aType, long long aValue);
};
} // namespace Loom
