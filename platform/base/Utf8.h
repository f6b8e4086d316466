#pragma once
// UTF-8: the one decoder and encoder of the codebase (RFC 3629).
//
// Well-formed means the shortest form of a code point up to U+10FFFF that is
// not a surrogate: overlong forms, encoded surrogates (ED A0..BF), bytes C0,
// C1 and F5..FF, stray continuation bytes and cut-off sequences are refused.
// The JSON reader, the preference store and label text all read text through
// these functions, so every part of the engine agrees on what a valid string is.
// Pure functions, safe on any thread.
#include <cstddef>
#include <string>
#include <string_view>

namespace Anvil
{
inline constexpr char32_t Utf8Replacement = 0xFFFD;

// Length (1 to 4) of the well-formed sequence at the start of aText, with its code point in aCode;
// 0 when aText is empty or does not start with one (aCode is then U+FFFD).
[[nodiscard]] int DecodeUtf8Char(std::string_view aText, char32_t& aCode);
[[nodiscard]] bool IsValidUtf8(std::string_view aText);
// Code points; every byte that does not start a well-formed sequence becomes U+FFFD.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view aText);
// Appends the UTF-8 form of aCode (a surrogate or a value past U+10FFFF appends U+FFFD).
void AppendUtf8(std::string& aOut, char32_t aCode);
// How many bytes the first aMaxChars characters of aText take, never cutting a sequence in two
// (an ill-formed byte counts as one character).
[[nodiscard]] std::size_t Utf8PrefixBytes(std::string_view aText, std::size_t aMaxChars);
} // namespace Anvil
