#pragma once
// Turning "any object" into text for the logger.
//
// LogText is what every L operation takes for its message, sender and
// context. It converts at the call site, so callers pass whatever they have:
// strings, numbers, bools, math types, objects with ToString() or GetName(),
// anything with an operator<<, or a pointer to any of those. A null pointer
// (or nullptr) is "no value": an absent sender is not composed, an absent
// message composes as empty text.
//
// Strings are viewed, not copied: a LogText lives only for the call it is an
// argument of, so the viewed text outlives it.
#include "platform/base/Math.h"

#include <charconv>
#include <concepts>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace Loom
{
// Shortest text that reads back to the same value ("0.5", "1e-05"), locale-free.
std::string ToText(float aValue);
std::string ToText(double aValue);
inline std::string ToText(bool aValue)
{
    return aValue ? "True" : "False";
}
std::string ToText(const Anvil::Vector2& aValue);
std::string ToText(const Anvil::Vector3& aValue);
std::string ToText(const Anvil::Vector4& aValue);
std::string ToText(const Anvil::Quaternion& aValue);
std::string ToText(const Anvil::Color& aValue);

template <std::integral T>
requires(!std::same_as<T, bool> && !std::same_as<T, char>) std::string ToText(T aValue)
{
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, aValue);
    return std::string(buf, r.ptr);
}

namespace Detail
{
template <typename T>
concept HasFreeToText = requires(const T& t)
{
    {
        ToText(t)
        } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasToString = requires(const T& t)
{
    {
        t.ToString()
        } -> std::convertible_to<std::string>;
};
template <typename T>
concept HasGetName = requires(const T& t)
{
    {
        t.GetName()
        } -> std::convertible_to<std::string>;
};
template <typename T>
concept Streamable = requires(std::ostream& s, const T& t)
{
    s << t;
};
template <typename T>
concept StringLike = std::convertible_to<const T&, std::string_view>;

template <typename T> std::string Convert(const T& aValue)
{
    if constexpr (HasFreeToText<T>)
        return ToText(aValue);
    else if constexpr (std::is_enum_v<T>)
        return ToText(static_cast<std::underlying_type_t<T>>(aValue));
    else if constexpr (HasToString<T>)
        return std::string(aValue.ToString());
    else if constexpr (HasGetName<T>)
        return std::string(aValue.GetName());
    else if constexpr (Streamable<T>)
    {
        std::ostringstream s;
        s << aValue;
        return s.str();
    }
    else
        static_assert(sizeof(T) == 0,
                      "LogText: give this type ToString(), GetName(), operator<< or a ToText overload");
}
} // namespace Detail

class LogText
{
  public:
    LogText() = default;
    LogText(std::nullptr_t) {}
    LogText(const char* aText) : _given(aText != nullptr), _view(aText ? aText : "") {}
    LogText(std::string_view aText) : _given(true), _view(aText) {}
    LogText(const std::string& aText) : _given(true), _view(aText) {}
    LogText(char aChar) : _given(true), _owned(1, aChar) { _view = _owned; }

    template <typename T>
    requires(!Detail::StringLike<T> && !std::is_pointer_v<T> && !std::same_as<T, char>)
        LogText(const T& aValue)
        : _given(true), _owned(Detail::Convert(aValue))
    {
        _view = _owned;
    }

    // Pointers to objects: null is "no value", anything else is the object's text.
    template <typename T>
    requires(!std::same_as<std::remove_cv_t<T>, char>) LogText(T* aObject)
    {
        if (aObject == nullptr) return;
        _given = true;
        if constexpr (Detail::StringLike<T>)
            _view = std::string_view(*aObject);
        else
        {
            _owned = Detail::Convert(*aObject);
            _view = _owned;
        }
    }

    // Views into _owned must not be copied.
    LogText(const LogText&) = delete;
    LogText& operator=(const LogText&) = delete;

    [[nodiscard]] bool Given() const { return _given; }
    [[nodiscard]] std::string_view View() const { return _view; }

  private:
    bool _given = false;
    std::string _owned;
    std::string_view _view;
};
} // namespace Loom
