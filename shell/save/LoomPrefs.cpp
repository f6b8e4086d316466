/*
 * Writes typed values to the platform's preferences and reads them back only when the stored kind
 * fits. Bools are kept as integers; vectors, quaternions, colors, number lists and enums are kept
 * as text. Each read first asks LoomPrefsHolds: an absent key quietly yields the caller's current
 * value, and a key of another kind yields it with a warning. Only then is the value fetched and,
 * where it is text, parsed.
 */
#include "shell/save/LoomPrefs.h"

#include "core/extensions/StringExtension.h"
#include "core/log/L.h"
#include "platform/prefs/Prefs.h"
#include "platform/reflect/TypeRegistry.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace Kiln
{
using namespace Anvil;

namespace
{
enum class LoomPrefsKind
{
    None,
    Int,
    Float,
    String,
};

// What the store holds under aKey: an integer reads the same whatever default is passed,
// and so does a float, so two reads with different defaults tell the kinds apart.
LoomPrefsKind LoomPrefsStoredKind(std::string_view aKey)
{
    if (!Prefs::HasKey(aKey)) return LoomPrefsKind::None;
    // A stored 7 reads as 7 both times, while a key that is no integer gives back the two
    // defaults, 0 and 1. The integer test comes first, so a key that reads steadily both ways
    // counts as an integer.
    if (Prefs::GetInt(aKey, 0) == Prefs::GetInt(aKey, 1)) return LoomPrefsKind::Int;
    if (Prefs::GetFloat(aKey, 0.f) == Prefs::GetFloat(aKey, 1.f)) return LoomPrefsKind::Float;
    return LoomPrefsKind::String;
}

const char* LoomPrefsKindName(LoomPrefsKind aKind)
{
    switch (aKind)
    {
    case LoomPrefsKind::Int:
        return "an integer";
    case LoomPrefsKind::Float:
        return "a float";
    case LoomPrefsKind::String:
        return "a string";
    case LoomPrefsKind::None:
        break;
    }
    return "nothing";
}

// True when aKey holds aWanted; warns when it holds something else.
bool LoomPrefsHolds(std::string_view aKey, LoomPrefsKind aWanted, const char* aWantedName,
                    const std::string& aCurrentText)
{
    const LoomPrefsKind kind = LoomPrefsStoredKind(aKey);
    if (kind == aWanted) return true;
    // An absent key is the normal state before the first write, so it gets no warning.
    if (kind != LoomPrefsKind::None)
        Loom::L::Warning(std::string("Preference \"") + std::string(aKey) + "\" holds " +
                             LoomPrefsKindName(kind) + " where " + aWantedName + " belongs; keeping " +
                             aCurrentText + ".",
                         "LoomPrefs");
    return false;
}

std::string LoomPrefsNumber(double aValue)
{
    // The shortest form of a double takes at most 24 characters, so the buffer is large enough. A
    // float is widened first, so 0.1f is written as 0.10000000149011612, which narrows back to the
    // same float.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), aValue);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

// Blank-separated numbers; parts that are no number read as 0.
template <typename Number> std::vector<Number> LoomPrefsSplit(std::string_view aText)
{
    std::vector<Number> out;
    std::size_t i = 0;
    while (i < aText.size())
    {
        // Runs of blanks count as one separator, and leading or trailing ones add no entry. Only
        // the space character separates; a tab stays inside its part.
        while (i < aText.size() && aText[i] == ' ')
            ++i;
        if (i >= aText.size()) break;
        std::size_t end = aText.find(' ', i);
        if (end == std::string_view::npos) end = aText.size();
        const std::string_view part = aText.substr(i, end - i);
        if constexpr (std::is_same_v<Number, int>)
        {
            // from_chars leaves the value alone when it finds no number, so this 0 is what such a
            // part yields. It is still appended, which keeps the later numbers at their positions.
            int value = 0;
            std::from_chars(part.data(), part.data() + part.size(), value);
            out.push_back(value);
        }
        else
            out.push_back(static_cast<Number>(LoomPrefs::ParseDouble(part)));
        i = end;
    }
    return out;
}

template <typename Number> std::string LoomPrefsJoin(const std::vector<Number>& aValues)
{
    std::string out;
    for (std::size_t i = 0; i < aValues.size(); ++i)
    {
        if (i) out += ' ';
        out += LoomPrefsNumber(static_cast<double>(aValues[i]));
    }
    return out;
}

template <std::size_t N> std::string LoomPrefsJoinFloats(const float (&aValues)[N])
{
    std::string out;
    for (std::size_t i = 0; i < N; ++i)
    {
        if (i) out += ' ';
        out += LoomPrefsNumber(aValues[i]);
    }
    return out;
}

// The first N numbers of aText; missing ones read as 0.
template <std::size_t N> void LoomPrefsSplitFloats(std::string_view aText, float (&aOut)[N])
{
    const std::vector<float> parts = LoomPrefsSplit<float>(aText);
    for (std::size_t i = 0; i < N; ++i)
        aOut[i] = i < parts.size() ? parts[i] : 0.f;
}

std::string LoomPrefsColorText(const Color& aColor)
{
    // Clamping keeps every channel within two hex digits, so the text is always # and eight
    // digits. 0.5 becomes 127.5, rounds to 128 and is written as 80; values outside 0 to 1 are cut
    // to the nearer end.
    auto byte = [](float aChannel)
    { return static_cast<unsigned>(std::lround(std::clamp(aChannel, 0.f, 1.f) * 255.f)); };
    char buffer[16];
    std::snprintf(buffer, sizeof(buffer), "#%02X%02X%02X%02X", byte(aColor.r), byte(aColor.g), byte(aColor.b),
                  byte(aColor.a));
    return buffer;
}
} // namespace

std::string LoomPrefs::Vec2ToStr(const Vector2& aValue)
{
    const float v[2] = {aValue.x, aValue.y};
    return LoomPrefsJoinFloats(v);
}
Vector2 LoomPrefs::StrToVec2(std::string_view aText)
{
    float v[2];
    LoomPrefsSplitFloats(aText, v);
    return {v[0], v[1]};
}
std::string LoomPrefs::Vec3ToStr(const Vector3& aValue)
{
    const float v[3] = {aValue.x, aValue.y, aValue.z};
    return LoomPrefsJoinFloats(v);
}
Vector3 LoomPrefs::StrToVec3(std::string_view aText)
{
    float v[3];
    LoomPrefsSplitFloats(aText, v);
    return {v[0], v[1], v[2]};
}
std::string LoomPrefs::QuatToStr(const Quaternion& aValue)
{
    const float v[4] = {aValue.x, aValue.y, aValue.z, aValue.w};
    return LoomPrefsJoinFloats(v);
}
Quaternion LoomPrefs::StrToQuat(std::string_view aText)
{
    float v[4];
    LoomPrefsSplitFloats(aText, v);
    // The text holds x y z w, but the constructor takes w first, so the last number is passed
    // first.
    return Quaternion(v[3], v[0], v[1], v[2]);
}

float LoomPrefs::ParseFloat(std::string_view aText)
{
    return static_cast<float>(ParseDouble(aText));
}

double LoomPrefs::ParseDouble(std::string_view aText)
{
    while (!aText.empty() && aText.front() == ' ')
        aText.remove_prefix(1);
    // from_chars accepts neither leading blanks nor a plus sign, so both are removed before it
    // runs.
    if (!aText.empty() && aText.front() == '+') aText.remove_prefix(1);
    double value = 0;
    auto [ptr, ec] = std::from_chars(aText.data(), aText.data() + aText.size(), value);
    (void)ptr;
    // The end of the number is not checked, so "12abc" gives 12. Text without a number, a value
    // out of range such as 1e999, and "inf" or "nan" all give 0.
    return ec == std::errc() && std::isfinite(value) ? value : 0.0;
}

void LoomPrefs::Write(std::string_view aKey, int aValue)
{
    Prefs::SetInt(aKey, aValue);
}
void LoomPrefs::Write(std::string_view aKey, float aValue)
{
    Prefs::SetFloat(aKey, aValue);
}
void LoomPrefs::Write(std::string_view aKey, bool aValue)
{
    Prefs::SetInt(aKey, aValue ? 1 : 0);
}
void LoomPrefs::Write(std::string_view aKey, const std::string& aValue)
{
    Prefs::SetString(aKey, aValue);
}
void LoomPrefs::Write(std::string_view aKey, const Vector2& aValue)
{
    Prefs::SetString(aKey, Vec2ToStr(aValue));
}
void LoomPrefs::Write(std::string_view aKey, const Vector3& aValue)
{
    Prefs::SetString(aKey, Vec3ToStr(aValue));
}
void LoomPrefs::Write(std::string_view aKey, const Quaternion& aValue)
{
    Prefs::SetString(aKey, QuatToStr(aValue));
}
void LoomPrefs::Write(std::string_view aKey, const Color& aValue)
{
    Prefs::SetString(aKey, LoomPrefsColorText(aValue));
}
void LoomPrefs::Write(std::string_view aKey, const std::vector<int>& aValue)
{
    Prefs::SetString(aKey, LoomPrefsJoin(aValue));
}
void LoomPrefs::Write(std::string_view aKey, const std::vector<float>& aValue)
{
    Prefs::SetString(aKey, LoomPrefsJoin(aValue));
}

int LoomPrefs::Read(std::string_view aKey, int aCurrent)
{
    if (!LoomPrefsHolds(aKey, LoomPrefsKind::Int, "an integer", std::to_string(aCurrent))) return aCurrent;
    return Prefs::GetInt(aKey, aCurrent);
}
float LoomPrefs::Read(std::string_view aKey, float aCurrent)
{
    if (!LoomPrefsHolds(aKey, LoomPrefsKind::Float, "a float", LoomPrefsNumber(aCurrent))) return aCurrent;
    return Prefs::GetFloat(aKey, aCurrent);
}
bool LoomPrefs::Read(std::string_view aKey, bool aCurrent)
{
    if (!LoomPrefsHolds(aKey, LoomPrefsKind::Int, "an integer", aCurrent ? "true" : "false")) return aCurrent;
    // Any positive integer counts as true, not just the 1 that Write stores; 0 and negative
    // numbers are false.
    return Prefs::GetInt(aKey, aCurrent ? 1 : 0) > 0;
}
std::string LoomPrefs::Read(std::string_view aKey, const std::string& aCurrent)
{
    if (!LoomPrefsHolds(aKey, LoomPrefsKind::String, "a string", "\"" + aCurrent + "\"")) return aCurrent;
    return Prefs::GetString(aKey, aCurrent);
}

namespace
{
// A value stored as text: the parsed text, or aCurrent when absent or of another kind.
template <typename V, typename Format, typename Parse>
V LoomPrefsReadText(std::string_view aKey, const V& aCurrent, Format aFormat, Parse aParse)
{
    // The current value is formatted up front because its text serves both the warning and the
    // default of the fetch. When the kind does not fit, aCurrent itself is returned, so it does
    // not lose precision through its text form.
    const std::string current = aFormat(aCurrent);
    if (!LoomPrefsHolds(aKey, LoomPrefsKind::String, "a string", "\"" + current + "\"")) return aCurrent;
    return aParse(Prefs::GetString(aKey, current));
}
} // namespace

Vector2 LoomPrefs::Read(std::string_view aKey, const Vector2& aCurrent)
{
    return LoomPrefsReadText(aKey, aCurrent, &Vec2ToStr, &StrToVec2);
}
Vector3 LoomPrefs::Read(std::string_view aKey, const Vector3& aCurrent)
{
    return LoomPrefsReadText(aKey, aCurrent, &Vec3ToStr, &StrToVec3);
}
Quaternion LoomPrefs::Read(std::string_view aKey, const Quaternion& aCurrent)
{
    return LoomPrefsReadText(aKey, aCurrent, &QuatToStr, &StrToQuat);
}
Color LoomPrefs::Read(std::string_view aKey, const Color& aCurrent)
{
    // A color's current value is formatted as hex text for the warning and the default, so the
    // warning shows it in the form that Write stores.
    return LoomPrefsReadText(aKey, aCurrent, &LoomPrefsColorText,
                             [](const std::string& aText)
                             { return Loom::StringExtension::HexToColor(aText); });
}
std::vector<int> LoomPrefs::Read(std::string_view aKey, const std::vector<int>& aCurrent)
{
    return LoomPrefsReadText(aKey, aCurrent, &LoomPrefsJoin<int>,
                             [](const std::string& aText) { return LoomPrefsSplit<int>(aText); });
}
std::vector<float> LoomPrefs::Read(std::string_view aKey, const std::vector<float>& aCurrent)
{
    return LoomPrefsReadText(aKey, aCurrent, &LoomPrefsJoin<float>,
                             [](const std::string& aText) { return LoomPrefsSplit<float>(aText); });
}

namespace
{
std::string LoomPrefsEnumText(std::type_index aType, long long aValue)
{
    // The name is preferred, so a stored setting keeps its meaning when the numbers behind the
    // names change. An enum that is not registered, or a value without a name, is written as a
    // decimal number, which ReadEnum accepts as well.
    if (const EnumInfo* info = TypeRegistry::FindEnum(aType))
        if (const std::string* name = info->NameOf(aValue)) return *name;
    return std::to_string(aValue);
}
} // namespace

void LoomPrefs::WriteEnum(std::string_view aKey, std::type_index aType, long long aValue)
{
    Prefs::SetString(aKey, LoomPrefsEnumText(aType, aValue));
}

long long LoomPrefs::ReadEnum(std::string_view aKey, std::type_index aType, long long aCurrent)
{
    const std::string current = LoomPrefsEnumText(aType, aCurrent);
    if (!LoomPrefsHolds(aKey, LoomPrefsKind::String, "a name", "\"" + current + "\"")) return aCurrent;
    const std::string text = Prefs::GetString(aKey, current);
    long long value = aCurrent;
    // Names are tried before numbers, matching the form that WriteEnum prefers.
    if (const EnumInfo* info = TypeRegistry::FindEnum(aType); info && info->ValueOf(text, value))
        return value;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number: "2" is accepted, "2x" is not. The number need not have a
    // name, since WriteEnum stores nameless values this way.
    if (ec == std::errc() && ptr == text.data() + text.size()) return value;
    Loom::L::Warning("Preference \"" + std::string(aKey) + "\" holds \"" + text +
                         "\", which names no value; keeping " + current + ".",
                     "LoomPrefs");
    // Returns aCurrent and not value, because a partial parse may have changed value: "2x" leaves
    // 2 in it.
    return aCurrent;
}
} // namespace Kiln
