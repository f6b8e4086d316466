/*
 * Converts between a node's stored text and its typed views. The getters trim the text, parse it
 * and fall back to zero or false instead of reporting failure; the setters replace the text with a
 * canonical form. Numbers go through from_chars and to_chars, which ignore the locale, so a
 * decimal comma can't collide with the comma between vector components. The static text functions
 * also let derived nodes test whether a value survives a round trip.
 */
#include "core/json/LoomJSONItem.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace Loom
{
namespace
{
std::string_view Trim(std::string_view aText)
{
    const auto isSpace = [](char c)
    { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!aText.empty() && isSpace(aText.front()))
        aText.remove_prefix(1);
    while (!aText.empty() && isSpace(aText.back()))
        aText.remove_suffix(1);
    return aText;
}

// Drops one leading "+" when a digit or point follows; from_chars takes no "+".
std::string_view SkipPlus(std::string_view aText)
{
    if (aText.size() > 1 && aText[0] == '+' && aText[1] != '-' && aText[1] != '+') aText.remove_prefix(1);
    return aText;
}

// Succeeds only if the whole trimmed text is one number in T's range. As an int, "7.9" stops at
// the point and fails rather than giving 7, and "3000000000" fails as out of range.
template <typename T> bool ParseNumber(std::string_view aText, T& aOut)
{
    aText = SkipPlus(Trim(aText));
    if (aText.empty()) return false;
    const char* end = aText.data() + aText.size();
    const auto r = std::from_chars(aText.data(), end, aOut);
    return r.ec == std::errc() && r.ptr == end;
}

template <typename T> T ReadReal(std::string_view aText)
{
    T value{};
    // "12abc" leaves 12 in value although parsing failed, so the zero is returned explicitly.
    return ParseNumber(aText, value) ? value : T{};
}

template <typename T> std::string RealText(T aValue)
{
    // to_chars would spell these "nan" and "inf"; the fixed words are still readable by
    // from_chars, which ignores their case.
    if (std::isnan(aValue)) return "NaN";
    if (std::isinf(aValue)) return aValue > 0 ? "Infinity" : "-Infinity";
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, aValue);
    return std::string(buf, r.ptr);
}

// Up to N comma-separated floats; missing or unreadable components read as 0.
template <std::size_t N> void ReadComponents(std::string_view aText, float (&aOut)[N])
{
    // With N = 3, "1,,3" gives 1, 0, 3, and a fourth component would be ignored.
    for (std::size_t i = 0; i < N; ++i)
    {
        const std::size_t comma = aText.find(',');
        aOut[i] = ReadReal<float>(aText.substr(0, comma));
        if (comma == std::string_view::npos)
        {
            // The getters pass an uninitialised array, so the tail must be filled here.
            for (std::size_t j = i + 1; j < N; ++j)
                aOut[j] = 0.f;
            return;
        }
        aText.remove_prefix(comma + 1);
    }
}

std::string JoinComponents(std::initializer_list<float> aValues)
{
    std::string s;
    for (float v : aValues)
    {
        // RealText never returns empty text, so an empty s means the first component.
        if (!s.empty()) s += ',';
        s += RealText(v);
    }
    return s;
}
} // namespace

std::string LoomJSONItem::IntText(int aValue)
{
    // The longest int, "-2147483648", takes 11 characters.
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, aValue);
    return std::string(buf, r.ptr);
}
std::string LoomJSONItem::FloatText(float aValue)
{
    return RealText(aValue);
}
std::string LoomJSONItem::DoubleText(double aValue)
{
    return RealText(aValue);
}

int LoomJSONItem::AsInt() const
{
    int value = 0;
    return ParseNumber(_value, value) ? value : 0;
}
void LoomJSONItem::SetAsInt(int aValue)
{
    _value = IntText(aValue);
}

float LoomJSONItem::AsFloat() const
{
    return ReadReal<float>(_value);
}
void LoomJSONItem::SetAsFloat(float aValue)
{
    _value = FloatText(aValue);
}

double LoomJSONItem::AsDouble() const
{
    return ReadReal<double>(_value);
}
void LoomJSONItem::SetAsDouble(double aValue)
{
    _value = DoubleText(aValue);
}

bool LoomJSONItem::AsBool() const
{
    // Anything but the word true, in whatever case, reads as false, "1" included. Setting bit 0x20
    // turns an ASCII capital into its small letter.
    const std::string_view t = Trim(_value);
    if (t.size() != 4) return false;
    const char* word = "true";
    for (std::size_t i = 0; i < 4; ++i)
        if ((t[i] | 0x20) != word[i]) return false;
    return true;
}
void LoomJSONItem::SetAsBool(bool aValue)
{
    _value = BoolText(aValue);
}

Anvil::Vector2 LoomJSONItem::AsVector2() const
{
    float c[2];
    ReadComponents(_value, c);
    return {c[0], c[1]};
}
void LoomJSONItem::SetAsVector2(const Anvil::Vector2& aValue)
{
    _value = JoinComponents({aValue.x, aValue.y});
}

Anvil::Vector3 LoomJSONItem::AsVector3() const
{
    float c[3];
    ReadComponents(_value, c);
    return {c[0], c[1], c[2]};
}
void LoomJSONItem::SetAsVector3(const Anvil::Vector3& aValue)
{
    _value = JoinComponents({aValue.x, aValue.y, aValue.z});
}

Anvil::Quaternion LoomJSONItem::AsQuaternion() const
{
    // Too few components leave w at 0, so "0,0,0" does not read as the identity rotation.
    float c[4];
    ReadComponents(_value, c);
    Anvil::Quaternion q;
    q.x = c[0];
    q.y = c[1];
    q.z = c[2];
    q.w = c[3];
    return q;
}
void LoomJSONItem::SetAsQuaternion(const Anvil::Quaternion& aValue)
{
    _value = JoinComponents({aValue.x, aValue.y, aValue.z, aValue.w});
}

Anvil::Color LoomJSONItem::AsColor() const
{
    // Alpha gets no special default: "1,0,0" reads with alpha 0.
    float c[4];
    ReadComponents(_value, c);
    return {c[0], c[1], c[2], c[3]};
}
void LoomJSONItem::SetAsColor(const Anvil::Color& aValue)
{
    _value = JoinComponents({aValue.r, aValue.g, aValue.b, aValue.a});
}

std::string LoomJSONItem::Escape(std::string_view aText)
{
    std::string out;
    out.reserve(aText.size() + 2);
    for (const char c : aText)
    {
        switch (c)
        {
        case '\\':
            out += "\\\\";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
            {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x",
                              static_cast<unsigned>(static_cast<unsigned char>(c)));
                out += buf;
            }
            else
                out += c;
        }
    }
    return out;
}
} // namespace Loom
