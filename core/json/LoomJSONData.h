#pragma once
// LoomJSONData: the value node of the JSON tree, one scalar held as text.
// It prints as a bare integer when its text is exactly an integer's text and
// as a quoted, escaped string otherwise; in binary it picks the first of
// int, float, double, bool whose text round trip reproduces the value.
#include "core/json/LoomJSONItem.h"

namespace Loom
{
class LoomJSONData : public LoomJSONItem
{
  public:
    explicit LoomJSONData(std::string aValue) { SetValue(std::move(aValue)); }
    explicit LoomJSONData(std::string_view aValue) { SetValue(std::string(aValue)); }
    // Without this a literal would pick the bool constructor.
    explicit LoomJSONData(const char* aValue) { SetValue(aValue ? aValue : ""); }
    explicit LoomJSONData(int aValue) { SetAsInt(aValue); }
    explicit LoomJSONData(float aValue) { SetAsFloat(aValue); }
    explicit LoomJSONData(double aValue) { SetAsDouble(aValue); }
    explicit LoomJSONData(bool aValue) { SetAsBool(aValue); }
    explicit LoomJSONData(const Anvil::Vector2& aValue) { SetAsVector2(aValue); }
    explicit LoomJSONData(const Anvil::Vector3& aValue) { SetAsVector3(aValue); }
    explicit LoomJSONData(const Anvil::Quaternion& aValue) { SetAsQuaternion(aValue); }
    explicit LoomJSONData(const Anvil::Color& aValue) { SetAsColor(aValue); }

    [[nodiscard]] std::string ToString() const override;
    // The prefix (indentation of container nodes) means nothing to a value.
    [[nodiscard]] std::string Export(std::string_view aPrefix) const override;
    void Serialize(LoomBinaryWriter& aWriter) const override;
};
} // namespace Loom
