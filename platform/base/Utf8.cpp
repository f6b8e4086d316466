/*
 * Turns bytes into code points and back. DecodeUtf8Char alone decides what is well-formed; the
 * validator, the whole-text decoder and the prefix counter walk the text by the length it returns.
 * On 0 the validator stops, while the other two step one byte and go on, so they count the same
 * characters in damaged text. AppendUtf8 goes the other way.
 */
#include "platform/base/Utf8.h"

namespace Anvil
{
int DecodeUtf8Char(std::string_view aText, char32_t& aCode)
{
    // Set first, so a refusal leaves the replacement in aCode.
    aCode = Utf8Replacement;
    if (aText.empty()) return 0;
    const auto* s = reinterpret_cast<const unsigned char*>(aText.data());
    const std::size_t left = aText.size();
    const unsigned char c = s[0];
    if (c < 0x80)
    {
        aCode = c;
        return 1;
    }
    // The second byte's range depends on the first (RFC 3629 table); later ones are 80..BF.
    auto cont = [&](std::size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF)
    { return i < left && s[i] >= lo && s[i] <= hi; };
    int length = 0;
    char32_t code = 0;
    if (c >= 0xC2 && c <= 0xDF && cont(1))
    {
        length = 2;
        code = c & 0x1F;
    }
    else if ((c == 0xE0 && cont(1, 0xA0) && cont(2)) ||
             (((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) && cont(1) && cont(2)) ||
             (c == 0xED && cont(1, 0x80, 0x9F) && cont(2)))
    {
        // The narrowed second byte keeps out values below U+0800 (after E0) and surrogates (after
        // ED).
        length = 3;
        code = c & 0x0F;
    }
    else if ((c == 0xF0 && cont(1, 0x90) && cont(2) && cont(3)) ||
             (c >= 0xF1 && c <= 0xF3 && cont(1) && cont(2) && cont(3)) ||
             (c == 0xF4 && cont(1, 0x80, 0x8F) && cont(2) && cont(3)))
    {
        // F0 needs 90 or more to keep out values below U+10000, F4 at most 8F to stay within
        // U+10FFFF.
        length = 4;
        code = c & 0x07;
    }
    else
        return 0;
    // Each later byte adds six bits: E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
    for (int i = 1; i < length; ++i)
        code = (code << 6) | (s[i] & 0x3F);
    aCode = code;
    return length;
}

bool IsValidUtf8(std::string_view aText)
{
    std::size_t i = 0;
    while (i < aText.size())
    {
        if (static_cast<unsigned char>(aText[i]) < 0x80)
        {
            ++i;
            continue;
        }
        char32_t code = 0;
        const int n = DecodeUtf8Char(aText.substr(i), code);
        if (n == 0) return false;
        i += static_cast<std::size_t>(n);
    }
    return true;
}

std::u32string DecodeUtf8(std::string_view aText)
{
    std::u32string out;
    // A sequence has at least one byte per code point, so this is enough.
    out.reserve(aText.size());
    std::size_t i = 0;
    while (i < aText.size())
    {
        char32_t code = 0;
        const int n = DecodeUtf8Char(aText.substr(i), code);
        out.push_back(code);
        // Stepping one byte on failure keeps the loop moving; a cut-off E2 82 gives two
        // replacements.
        i += n > 0 ? static_cast<std::size_t>(n) : 1;
    }
    return out;
}

void AppendUtf8(std::string& aOut, char32_t aCode)
{
    // Done before the length is chosen, so the replacement gets its own three-byte form.
    if ((aCode >= 0xD800 && aCode <= 0xDFFF) || aCode > 0x10FFFF) aCode = Utf8Replacement;
    if (aCode < 0x80)
        aOut += static_cast<char>(aCode);
    else if (aCode < 0x800)
    {
        aOut += static_cast<char>(0xC0 | (aCode >> 6));
        aOut += static_cast<char>(0x80 | (aCode & 0x3F));
    }
    else if (aCode < 0x10000)
    {
        aOut += static_cast<char>(0xE0 | (aCode >> 12));
        aOut += static_cast<char>(0x80 | ((aCode >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (aCode & 0x3F));
    }
    else
    {
        aOut += static_cast<char>(0xF0 | (aCode >> 18));
        aOut += static_cast<char>(0x80 | ((aCode >> 12) & 0x3F));
        aOut += static_cast<char>(0x80 | ((aCode >> 6) & 0x3F));
        aOut += static_cast<char>(0x80 | (aCode & 0x3F));
    }
}

std::size_t Utf8PrefixBytes(std::string_view aText, std::size_t aMaxChars)
{
    std::size_t i = 0;
    for (std::size_t chars = 0; chars < aMaxChars && i < aText.size(); ++chars)
    {
        char32_t code = 0;
        const int n = DecodeUtf8Char(aText.substr(i), code);
        i += n > 0 ? static_cast<std::size_t>(n) : 1;
    }
    return i;
}
} // namespace Anvil
