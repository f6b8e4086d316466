#pragma once
// LoomJSONItem: base of the framework's JSON nodes. It holds a key and the
// value's text; the typed views read and write that text, so a node can be
// filled as one type and read as another:
// - integers as plain decimal ("42"); unreadable text reads as 0;
// - floats and doubles as the shortest text that reads back to the same value
//   ("0.5", "1e-05", "NaN", "Infinity");
// - booleans as "True" and "False" (read case-insensitively);
// - vectors, quaternions and colours as their components joined by ",".
#include "core/json/LoomBinaryWriter.h"

#include "platform/base/Math.h"

#include <string>
#include <string_view>

namespace Loom
{
class LoomJSONItem
{
  public:
    virtual ~LoomJSONItem() = default;

    [[nodiscard]] const std::string& Key() const { return _key; }
    void SetKey(std::string aKey) { _key = std::move(aKey); }

    [[nodiscard]] const std::string& Value() const { return _value; }
    void SetValue(std::string aValue) { _value = std::move(aValue); }

    [[nodiscard]] int AsInt() const;
    void SetAsInt(int aValue);
    [[nodiscard]] float AsFloat() const;
    void SetAsFloat(float aValue);
    [[nodiscard]] double AsDouble() const;
    void SetAsDouble(double aValue);
    [[nodiscard]] bool AsBool() const;
    void SetAsBool(bool aValue);
    [[nodiscard]] Anvil::Vector2 AsVector2() const;
    void SetAsVector2(const Anvil::Vector2& aValue);
    [[nodiscard]] Anvil::Vector3 AsVector3() const;
    void SetAsVector3(const Anvil::Vector3& aValue);
    [[nodiscard]] Anvil::Quaternion AsQuaternion() const;
    void SetAsQuaternion(const Anvil::Quaternion& aValue);
    [[nodiscard]] Anvil::Color AsColor() const;
    void SetAsColor(const Anvil::Color& aValue);

    [[nodiscard]] virtual std::string ToString() const = 0;
    [[nodiscard]] virtual std::string Export(std::string_view aPrefix) const = 0;
    virtual void Serialize(LoomBinaryWriter& aWriter) const = 0;

    // The text form of each type, as the typed setters write it.
    [[nodiscard]] static std::string IntText(int aValue);
    [[nodiscard]] static std::string FloatText(float aValue);
    [[nodiscard]] static std::string DoubleText(double aValue);
    [[nodiscard]] static std::string BoolText(bool aValue) { return aValue ? "True" : "False"; }
    // JSON string escapes, without the surrounding quotes.
    [[nodiscard]] static std::string Escape(std::string_view aText);

  protected:
    std::string _key;
    std::string _value;
};
} // namespace Loom
