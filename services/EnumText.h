#pragma once
// Names of enumeration values, as the services send and match them.
//
// An enumeration's names come from a specialisation of Kiln::EnumNames<E>
// (names indexed by value, from 0) or, for any other enumeration, from the
// reflection registry (TypeRegistry::RegisterEnum). A value with no name is
// written as its decimal number.
#include "platform/reflect/TypeRegistry.h"

#include <charconv>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace Kiln
{
template <typename E> struct EnumNames
{
};

template <typename E>
concept HasEnumNames = requires
{
    {
        EnumNames<E>::Get()
        } -> std::convertible_to<std::span<const std::string_view>>;
};

template <typename E>
requires std::is_enum_v<E>
[[nodiscard]] std::string EnumText(E aValue)
{
    const auto number = static_cast<long long>(aValue);
    if constexpr (HasEnumNames<E>)
    {
        const std::span<const std::string_view> names = EnumNames<E>::Get();
        if (number >= 0 && static_cast<std::size_t>(number) < names.size()) return std::string(names[number]);
    }
    else if (const Anvil::EnumInfo* info = Anvil::TypeRegistry::FindEnum(typeid(E)))
    {
        if (const std::string* name = info->NameOf(number)) return *name;
    }
    return std::to_string(number);
}

// The value whose name is exactly aName (case-sensitive); false when there is none.
template <typename E>
requires std::is_enum_v<E>
[[nodiscard]] bool EnumFromText(std::string_view aName, E& aOut)
{
    if constexpr (HasEnumNames<E>)
    {
        const std::span<const std::string_view> names = EnumNames<E>::Get();
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i] == aName)
            {
                aOut = static_cast<E>(i);
                return true;
            }
    }
    else if (const Anvil::EnumInfo* info = Anvil::TypeRegistry::FindEnum(typeid(E)))
    {
        long long value = 0;
        if (info->ValueOf(aName, value))
        {
            aOut = static_cast<E>(value);
            return true;
        }
    }
    return false;
}

// The text form of a value: an enumeration's name, a number in plain decimal
// (floats in their shortest form), "True"/"False", or the text itself.
template <typename T> [[nodiscard]] std::string TextOf(const T& aValue)
{
    if constexpr (std::is_enum_v<T>)
        return EnumText(aValue);
    else if constexpr (std::is_same_v<T, bool>)
        return aValue ? "True" : "False";
    else if constexpr (std::is_arithmetic_v<T>)
    {
        char text[32];
        const auto result = std::to_chars(text, text + sizeof text, aValue);
        return std::string(text, result.ptr);
    }
    else
        return std::string(std::string_view(aValue));
}
} // namespace Kiln
