#include "core/extensions/StringExtension.h"

#include "core/log/L.h"

#include <cctype>
#include <charconv>

namespace Loom
{
namespace
{
bool IsWhite(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

std::string& NicifyBuilder()
{
    static std::string builder;
    return builder;
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

bool StringExtension::IsNullOrEmpty(const char* aStr, bool aTrimSpaces)
{
    return aStr == nullptr || IsNullOrEmpty(std::string_view(aStr), aTrimSpaces);
}

bool StringExtension::IsNullOrEmpty(std::string_view aStr, bool aTrimSpaces)
{
    if (!aTrimSpaces) return aStr.empty();
    for (const char c : aStr)
        if (!IsWhite(c)) return false;
    return true;
}

int StringExtension::HexToInt(char aHexValue)
{
    if (aHexValue >= '0' && aHexValue <= '9') return aHexValue - '0';
    if (aHexValue >= 'a' && aHexValue <= 'f') return aHexValue - 'a' + 10;
    if (aHexValue >= 'A' && aHexValue <= 'F') return aHexValue - 'A' + 10;
    return -1;
}

Anvil::Color StringExtension::HexToColor(std::string_view aHex)
{
    const std::string_view original = aHex;
    if (!aHex.empty() && aHex.front() == '#') aHex.remove_prefix(1);

    bool bad = aHex.size() < 3;
    const auto digit = [&](std::size_t aIndex) {
        if (aIndex >= aHex.size()) return 0;
        const int v = HexToInt(aHex[aIndex]);
        if (v < 0)
        {
            bad = true;
            return 0;
        }
        return v;
    };

    Anvil::Color color;
    if (aHex.size() > 5)
    {
        const auto pair = [&](std::size_t aIndex) { return (digit(aIndex) * 16 + digit(aIndex + 1)) / 255.f; };
        color = {pair(0), pair(2), pair(4), aHex.size() == 8 ? pair(6) : 1.f};
    }
    else
    {
        const auto doubled = [&](std::size_t aIndex) { return digit(aIndex) * 17 / 255.f; };
        color = {doubled(0), doubled(1), doubled(2), aHex.size() == 4 ? doubled(3) : 1.f};
    }
    if (bad) L::Warning("Can't read the colour `" + std::string(original) + "`.", "StringExtension");
    return color;
}

std::string StringExtension::Nicify(std::string_view aStr)
{
    if (aStr.empty()) return {};
    std::string& sb = NicifyBuilder();
    sb.clear();
    sb += static_cast<char>(std::toupper(static_cast<unsigned char>(aStr[0])));
    for (std::size_t i = 1; i < aStr.size(); ++i)
    {
        const char c = aStr[i];
        const char previous = aStr[i - 1];
        if (c == '_')
        {
            sb += ' ';
            continue;
        }
        if (IsUpper(c) && previous != ' ' && previous != '_')
            sb += ' ';
        else if (IsDigit(c) && previous != ' ' && previous != '_' && !IsDigit(previous))
            sb += ' ';
        sb += c;
    }
    std::string result = sb;
    sb.clear();
    return result;
}

float StringExtension::ToFloat(const char* aStr, float aDefaultValue)
{
    return aStr == nullptr ? aDefaultValue : ToFloat(std::string_view(aStr), aDefaultValue);
}

float StringExtension::ToFloat(std::string_view aStr, float aDefaultValue)
{
    if (aStr.empty()) return aDefaultValue;
    int points = 0;
    int digits = 0;
    for (const char c : aStr)
    {
        if (c == '.')
            ++points;
        else if (IsDigit(c))
            ++digits;
        else
            return aDefaultValue;
    }
    if (points > 1 || digits == 0) return aDefaultValue;
    float value = 0.f;
    const char* end = aStr.data() + aStr.size();
    const auto r = std::from_chars(aStr.data(), end, value, std::chars_format::fixed);
    if (r.ec != std::errc() || r.ptr != end) return aDefaultValue;
    return value;
}

std::string StringExtension::Parent(std::string_view aDir)
{
    if (aDir.size() <= 1) return std::string(aDir);
    const char separator = aDir.find('/') != std::string_view::npos ? '/' : '\\';
    const std::size_t last = aDir.rfind(separator);
    if (last == std::string_view::npos) return std::string(aDir);
    if (last == aDir.size() - 1)
    {
        const std::size_t before = aDir.rfind(separator, last - 1);
        if (last == 0 || before == std::string_view::npos) return std::string(aDir);
        return std::string(aDir.substr(0, before + 1));
    }
    return std::string(aDir.substr(0, last));
}

int StringExtension::LastIndexOfAnySlash(std::string_view aStr)
{
    std::size_t i = aStr.rfind('/');
    if (i == std::string_view::npos) i = aStr.rfind('\\');
    return i == std::string_view::npos ? -1 : static_cast<int>(i);
}

std::string StringExtension::FileOrDirectoryName(std::string_view aPath)
{
    if (aPath.size() < 2) return std::string(aPath);
    int slash = LastIndexOfAnySlash(aPath);
    const std::size_t dot = aPath.rfind('.');
    if (dot != std::string_view::npos && static_cast<int>(dot) > slash) aPath = aPath.substr(0, dot);
    if (slash >= 0 && static_cast<std::size_t>(slash) == aPath.size() - 1)
    {
        aPath = aPath.substr(0, static_cast<std::size_t>(slash));
        slash = LastIndexOfAnySlash(aPath);
    }
    return slash < 0 ? std::string(aPath) : std::string(aPath.substr(static_cast<std::size_t>(slash) + 1));
}
} // namespace Loom
