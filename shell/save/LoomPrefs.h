#pragma once
// LoomPrefs: the reflective serialiser between plain objects and the
// preference store (Anvil::Prefs). Serialize<T> writes, Deserialize<T> reads
// every field T lists in DeclarePrefs (see PrefsAttribute.h), each under its
// own key:
//
//   32-bit integer, float  the store's integer and float
//   boolean                integer 1 or 0 (read: true when greater than 0)
//   string                 string
//   2D/3D vector, rotation "x y", "x y z", "x y z w" (en-US numbers)
//   colour                 "#RRGGBBAA"
//   enumeration            the value's registered name
//   integer/float arrays   the values joined with one blank
//   anything else          not stored, left unchanged
//
// Reading passes the field's current value as the default, so a missing key
// leaves the field as it was. A key that holds another type (a hand-edited
// file with "3" where an integer belongs) also leaves the field as it was,
// with a warning naming the key. Serialize does not flush; SaveBoxLoader
// does. Main thread only.
#include "platform/base/Math.h"
#include "shell/save/PrefsAttribute.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Kiln
{
class LoomPrefs
{
  public:
    template <typename T> static void Serialize(const T& aObject)
    {
        Writer<T> writer{aObject};
        T::DeclarePrefs(writer);
    }
    template <typename T> static T& Deserialize(T& aObject)
    {
        Reader<T> reader{aObject};
        T::DeclarePrefs(reader);
        return aObject;
    }

    [[nodiscard]] static std::string Vec2ToStr(const Anvil::Vector2& aValue);
    [[nodiscard]] static Anvil::Vector2 StrToVec2(std::string_view aText);
    [[nodiscard]] static std::string Vec3ToStr(const Anvil::Vector3& aValue);
    [[nodiscard]] static Anvil::Vector3 StrToVec3(std::string_view aText);
    [[nodiscard]] static std::string QuatToStr(const Anvil::Quaternion& aValue);
    [[nodiscard]] static Anvil::Quaternion StrToQuat(std::string_view aText);
    // Locale-independent ("en-US"): a '.' decimal point; text that is no number gives 0.
    [[nodiscard]] static float ParseFloat(std::string_view aText);
    [[nodiscard]] static double ParseDouble(std::string_view aText);

    // One value of each stored kind, by key. Readers return aCurrent when the key is
    // absent or holds another type (the latter with a warning).
    static void Write(std::string_view aKey, int aValue);
    static void Write(std::string_view aKey, float aValue);
    static void Write(std::string_view aKey, bool aValue);
    static void Write(std::string_view aKey, const std::string& aValue);
    static void Write(std::string_view aKey, const Anvil::Vector2& aValue);
    static void Write(std::string_view aKey, const Anvil::Vector3& aValue);
    static void Write(std::string_view aKey, const Anvil::Quaternion& aValue);
    static void Write(std::string_view aKey, const Anvil::Color& aValue);
    static void Write(std::string_view aKey, const std::vector<int>& aValue);
    static void Write(std::string_view aKey, const std::vector<float>& aValue);
    [[nodiscard]] static int Read(std::string_view aKey, int aCurrent);
    [[nodiscard]] static float Read(std::string_view aKey, float aCurrent);
    [[nodiscard]] static bool Read(std::string_view aKey, bool aCurrent);
    [[nodiscard]] static std::string Read(std::string_view aKey, const std::string& aCurrent);
    [[nodiscard]] static Anvil::Vector2 Read(std::string_view aKey, const Anvil::Vector2& aCurrent);
    [[nodiscard]] static Anvil::Vector3 Read(std::string_view aKey, const Anvil::Vector3& aCurrent);
    [[nodiscard]] static Anvil::Quaternion Read(std::string_view aKey, const Anvil::Quaternion& aCurrent);
    [[nodiscard]] static Anvil::Color Read(std::string_view aKey, const Anvil::Color& aCurrent);
    [[nodiscard]] static std::vector<int> Read(std::string_view aKey, const std::vector<int>& aCurrent);
    [[nodiscard]] static std::vector<float> Read(std::string_view aKey, const std::vector<float>& aCurrent);
    // Enumerations by name (registered enums; others by their number).
    static void WriteEnum(std::string_view aKey, std::type_index aType, long long aValue);
    [[nodiscard]] static long long ReadEnum(std::string_view aKey, std::type_index aType, long long aCurrent);

  private:
    template <typename F>
    static constexpr bool Stored =
        std::is_same_v<F, int> || std::is_same_v<F, float> || std::is_same_v<F, bool> ||
        std::is_same_v<F, std::string> || std::is_same_v<F, Anvil::Vector2> ||
        std::is_same_v<F, Anvil::Vector3> || std::is_same_v<F, Anvil::Quaternion> ||
        std::is_same_v<F, Anvil::Color> || std::is_same_v<F, std::vector<int>> ||
        std::is_same_v<F, std::vector<float>>;

    template <typename T> struct Writer
    {
        const T& object;
        template <typename F> Writer& Field(const PrefsAttribute& aAttribute, F T::*aMember)
        {
            if constexpr (Stored<F>)
                Write(aAttribute.Key, object.*aMember);
            else if constexpr (std::is_enum_v<F>)
                WriteEnum(aAttribute.Key, typeid(F), static_cast<long long>(object.*aMember));
            return *this;
        }
    };
    template <typename T> struct Reader
    {
        T& object;
        template <typename F> Reader& Field(const PrefsAttribute& aAttribute, F T::*aMember)
        {
            if constexpr (Stored<F>)
                object.*aMember = Read(aAttribute.Key, object.*aMember);
            else if constexpr (std::is_enum_v<F>)
                object.*aMember = static_cast<F>(
                    ReadEnum(aAttribute.Key, typeid(F), static_cast<long long>(object.*aMember)));
            return *this;
        }
    };
};
} // namespace Kiln
