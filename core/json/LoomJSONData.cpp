/*
 * Prints and serialises a scalar node by trial: the text is read as a type, written back, and that
 * type is chosen only if the two texts match.
 */
#include "core/json/LoomJSONData.h"

#include "core/json/LoomJSONBinaryTag.h"

namespace Loom
{
std::string LoomJSONData::ToString() const
{
    const int asInt = AsInt();
    // "42" prints bare, but "007" reads as 7, whose text differs, so it stays quoted.
    if (IntText(asInt) == _value) return _value;
    return "\"" + Escape(_value) + "\"";
}

std::string LoomJSONData::Export(std::string_view /*aPrefix*/) const
{
    return ToString();
}

// "0.5" fails as int, then matches as float. "true" ends as Value, because a bool's text is "True"
// and the lower case would be lost.
void LoomJSONData::Serialize(LoomBinaryWriter& aWriter) const
{
    // The first type whose text round trip gives back the same text keeps the value exact.
    if (const int v = AsInt(); IntText(v) == _value)
    {
        aWriter.WriteByte(static_cast<std::uint8_t>(LoomJSONBinaryTag::IntValue));
        aWriter.WriteInt32(v);
    }
    else if (const float f = AsFloat(); FloatText(f) == _value)
    {
        aWriter.WriteByte(static_cast<std::uint8_t>(LoomJSONBinaryTag::FloatValue));
        aWriter.WriteFloat(f);
    }
    else if (const double d = AsDouble(); DoubleText(d) == _value)
    {
        aWriter.WriteByte(static_cast<std::uint8_t>(LoomJSONBinaryTag::DoubleValue));
        aWriter.WriteDouble(d);
    }
    else if (const bool b = AsBool(); BoolText(b) == _value)
    {
        aWriter.WriteByte(static_cast<std::uint8_t>(LoomJSONBinaryTag::BoolValue));
        aWriter.WriteBool(b);
    }
    else
    {
        aWriter.WriteByte(static_cast<std::uint8_t>(LoomJSONBinaryTag::Value));
        aWriter.WriteString(_value);
    }
}
} // namespace Loom
