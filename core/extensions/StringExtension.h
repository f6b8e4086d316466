#pragma once
// StringExtension: text functions shared by the framework: emptiness test,
// hexadecimal colours, identifiers turned into labels, strict float parsing,
// path splitting. Paths use "/" or "\\" as separators.
// Main thread only: Nicify reuses one shared builder.
#include "platform/base/Math.h"
#include "platform/scene/Object.h"

#include <any>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

namespace Loom
{
class StringExtension
{
  public:
    // True for no string, or for an empty one (after trimming white space when aTrimSpaces).
    [[nodiscard]] static bool IsNullOrEmpty(const char* aStr, bool aTrimSpaces = true);
    [[nodiscard]] static bool IsNullOrEmpty(std::string_view aStr, bool aTrimSpaces = true);

    // "#RGB", "RGBA", "RRGGBB", "RRGGBBAA" (the "#" is optional, digits in either case).
    // Text that is too short or holds other characters is reported; what cannot be read counts as 0.
    [[nodiscard]] static Anvil::Color HexToColor(std::string_view aHex);
    // 0 to 15 for one hexadecimal digit; -1 for any other character.
    [[nodiscard]] static int HexToInt(char aHexValue);

    // "myFieldName" -> "My Field Name", "level2" -> "Level 2", "max_value" -> "Max value".
    [[nodiscard]] static std::string Nicify(std::string_view aStr);

    // Digits with at most one decimal point, nothing else (no sign, exponent or spaces).
    [[nodiscard]] static float ToFloat(const char* aStr, float aDefaultValue = 0.f);
    [[nodiscard]] static float ToFloat(std::string_view aStr, float aDefaultValue = 0.f);

    // "a/b/c" -> "a/b"; "a/b/c/" -> "a/b/".
    [[nodiscard]] static std::string Parent(std::string_view aDir);
    // "dir/file.txt" -> "file"; "dir/sub/" -> "sub".
    [[nodiscard]] static std::string FileOrDirectoryName(std::string_view aPath);
    // Index of the last "/", else of the last "\\", else -1.
    [[nodiscard]] static int LastIndexOfAnySlash(std::string_view aStr);

    // The value at a dotted member path. With aObj each part names a registered field
    // (nested records, object and asset references are followed). Without one, the
    // parts but the last name a type and the last a static member registered with
    // LoomStaticMembers. Any failure yields none, reported with L::Error when aLogErrors.
    template <typename T, typename O>
    requires(!std::is_same_v<O, std::nullptr_t>)
        [[nodiscard]] static std::optional<T> EvalAsProperty(std::string_view aStr, O* aObj,
                                                             bool aLogErrors = false)
    {
        if (!aObj) return EvalAsProperty<T>(aStr, nullptr, aLogErrors);
        EvalValue v;
        if constexpr (std::is_polymorphic_v<O>)
            v = EvalPath(aStr, typeid(*aObj), dynamic_cast<void*>(const_cast<std::remove_cv_t<O>*>(aObj)),
                         typeid(O), const_cast<std::remove_cv_t<O>*>(aObj), aLogErrors);
        else
            v = EvalPath(aStr, typeid(O), const_cast<std::remove_cv_t<O>*>(aObj), typeid(O),
                         const_cast<std::remove_cv_t<O>*>(aObj), aLogErrors);
        return Convert<T>(aStr, v, aLogErrors);
    }
    template <typename T>
    [[nodiscard]] static std::optional<T> EvalAsProperty(std::string_view aStr, std::nullptr_t = nullptr,
                                                         bool aLogErrors = false)
    {
        return Convert<T>(aStr, EvalStatic(aStr, aLogErrors), aLogErrors);
    }

  private:
    // What a path led to: a typed value somewhere, a scene object, or none.
    struct EvalValue
    {
        bool ok = false;
        bool none = false;
        const void* value = nullptr;
        std::type_index type = typeid(void);
        Anvil::Object* object = nullptr; // set when the value is an object reference
        std::any held;                   // static members are read by value
    };
    static EvalValue EvalPath(std::string_view aStr, std::type_index aDynamicType, void* aDynamicObject,
                              std::type_index aStaticType, void* aStaticObject, bool aLogErrors);
    static EvalValue EvalStatic(std::string_view aStr, bool aLogErrors);
    static void ReportEvalError(std::string_view aStr, const std::string& aMessage);

    template <typename T>
    static std::optional<T> Convert(std::string_view aStr, EvalValue& aValue, bool aLogErrors)
    {
        if (!aValue.ok || aValue.none) return std::nullopt;
        if (aValue.held.has_value())
        {
            if (const T* t = std::any_cast<T>(&aValue.held)) return *t;
        }
        else if (aValue.type == std::type_index(typeid(T)))
            return *static_cast<const T*>(aValue.value);
        if constexpr (std::is_pointer_v<T> &&
                      std::is_base_of_v<Anvil::Object, std::remove_cv_t<std::remove_pointer_t<T>>>)
            if (aValue.object)
                if (auto* t = dynamic_cast<T>(aValue.object)) return t;
        if (aLogErrors) ReportEvalError(aStr, "the value can't be read as the type asked for");
        return std::nullopt;
    }
    template <typename T>
    static std::optional<T> Convert(std::string_view aStr, EvalValue&& aValue, bool aLogErrors)
    {
        return Convert<T>(aStr, aValue, aLogErrors);
    }
};
} // namespace Loom
