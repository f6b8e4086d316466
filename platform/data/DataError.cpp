/*
 * Formats load problems as text for designers and collects them in a report. A DataError prints
 * its position, pointer and message, leaving out what is unknown. The excerpt functions share one
 * helper that cuts and escapes values taken from a file, so that a message stays short and on one
 * line. DataReport keeps errors and warnings in separate lists, in the order they were added.
 */
#include "platform/data/DataError.h"

#include "platform/base/Log.h"
#include "platform/base/Utf8.h"
#include "platform/data/DataLimits.h"

#include <cstdio>

namespace Anvil
{
std::string DataError::ToString() const
{
    std::string s = file;
    if (line > 0)
    {
        s += ':';
        s += std::to_string(line);
        s += ':';
        s += std::to_string(column);
    }
    if (!s.empty()) s += ": ";
    if (!pointer.empty())
    {
        s += ShortPointer(pointer);
        s += ": ";
    }
    s += message;
    return s;
}

namespace
{
// The first characters of aValue with control characters, quotes and invalid UTF-8 escaped; true when cut.
bool DataErrorExcerpt(std::string_view aValue, std::string& aOut)
{
    const std::size_t keep = Utf8PrefixBytes(aValue, DataLimits::MaxExcerpt);
    std::size_t i = 0;
    while (i < keep)
    {
        const auto c = static_cast<unsigned char>(aValue[i]);
        char32_t code = 0;
        const int n = c < 0x80 ? 1 : DecodeUtf8Char(aValue.substr(i), code);
        // The limit counts characters of the value, not of the output: 48 control characters
        // become 48 escapes of 6 characters, 288 in all.
        if (c < 0x20 || c == 0x7F || c == '"' || c == '\\' || n == 0)
        {
            char buf[8];
            if (c == '"' || c == '\\')
                std::snprintf(buf, sizeof buf, "\\%c", c);
            else if (c < 0x80)
                std::snprintf(buf, sizeof buf, "\\u%04X", c);
            else
                std::snprintf(buf, sizeof buf, "\\x%02X", c);
            aOut += buf;
            // An invalid byte is escaped alone and decoding starts again at the next one, so valid
            // text after it stays readable.
            ++i;
            continue;
        }
        aOut.append(aValue.substr(i, static_cast<std::size_t>(n)));
        i += static_cast<std::size_t>(n);
    }
    if (keep == aValue.size()) return false;
    aOut += "...";
    return true;
}
} // namespace

std::string Excerpt(std::string_view aValue)
{
    std::string out;
    DataErrorExcerpt(aValue, out);
    return out;
}

std::string ShortPointer(std::string_view aPointer)
{
    // A key can be huge; the start of each token is enough to find the place.
    std::string out;
    std::size_t from = 0;
    while (from < aPointer.size())
    {
        // The search starts after the token's own slash; starting at from would find that slash
        // again and the loop would not advance.
        std::size_t to = aPointer.find('/', from + 1);
        if (to == std::string_view::npos) to = aPointer.size();
        const std::string_view token = aPointer.substr(from, to - from);
        // The extra character is the leading slash, which is part of the token here. A key of 60
        // characters becomes the slash, 48 characters and "...".
        const std::size_t keep = Utf8PrefixBytes(token, DataLimits::MaxExcerpt + 1);
        out.append(token.substr(0, keep));
        if (keep < token.size()) out += "...";
        from = to;
    }
    return out;
}

std::string QuoteExcerpt(std::string_view aValue)
{
    std::string out = "\"";
    const bool cut = DataErrorExcerpt(aValue, out);
    out += '"';
    // The size is that of the whole value in bytes, while the cut is made in characters.
    if (cut) out += " (" + std::to_string(aValue.size()) + " bytes)";
    return out;
}

void DataReport::Merge(const DataReport& aOther)
{
    _errors.insert(_errors.end(), aOther._errors.begin(), aOther._errors.end());
    _warnings.insert(_warnings.end(), aOther._warnings.begin(), aOther._warnings.end());
}

std::string DataReport::FirstError() const
{
    return _errors.empty() ? std::string() : _errors.front().ToString();
}

void DataReport::WriteToLog() const
{
    for (const DataError& w : _warnings)
        Log::Warning("Data ► " + w.ToString());
    for (const DataError& e : _errors)
        Log::Error("Data ► " + e.ToString());
}

void DataReport::Clear()
{
    _errors.clear();
    _warnings.clear();
}
} // namespace Anvil
