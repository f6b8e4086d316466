/*
 * Runs one table of byte strings through validation, decoding and re-encoding, which holds the
 * three functions to the same view of what is well formed. Separate tests cover code points that
 * cannot be encoded and cutting a string after a number of characters.
 */
#include "platform/base/Utf8.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

using namespace Anvil;

namespace
{
struct Utf8Case
{
    const char* name;
    std::string bytes;
    bool valid;
    std::u32string decoded; // what a label would draw
};

// A byte that cannot be decoded yields its own U+FFFD, so F0 9F 94 without its fourth byte gives
// three replacements, not one. In C3 followed by '(', the bracket survives.
const Utf8Case kCases[] = {
    {"ascii", "plain", true, U"plain"},
    {"two bytes", "Zo\xC3\xAB", true, U"Zo\u00EB"},
    {"three bytes", "\xE6\x97\xA5\xE6\x9C\xAC", true, U"\u65E5\u672C"},
    {"four bytes", "\xF0\x9F\x94\xA8", true, U"\U0001F528"},
    {"largest code point", "\xF4\x8F\xBF\xBF", true, U"\U0010FFFF"},
    {"cut-off lead", "a\xC3", false, U"a\uFFFD"},
    {"overlong slash", "\xC0\xAF", false, U"\uFFFD\uFFFD"},
    {"overlong three bytes", "\xE0\x80\xAF", false, U"\uFFFD\uFFFD\uFFFD"},
    {"encoded surrogate", "\xED\xA0\x80", false, U"\uFFFD\uFFFD\uFFFD"},
    {"past U+10FFFF", "\xF4\x90\x80\x80", false, U"\uFFFD\uFFFD\uFFFD\uFFFD"},
    {"never a lead", "\xFF", false, U"\uFFFD"},
    {"stray continuation", "\x80x", false, U"\uFFFDx"},
    {"cut-off four bytes", "\xF0\x9F\x94", false, U"\uFFFD\uFFFD\uFFFD"},
    {"bad continuation", "\xC3(", false, U"\uFFFD("},
};

class Utf8 : public ::testing::TestWithParam<Utf8Case>
{
};
} // namespace

TEST_P(Utf8, ValidatesAndDecodesWithOneReplacementPerBadByte)
{
    const Utf8Case& c = GetParam();
    EXPECT_EQ(IsValidUtf8(c.bytes), c.valid);
    EXPECT_EQ(DecodeUtf8(c.bytes), c.decoded);
    // Invalid input cannot round-trip: a replaced byte would come back as EF BF BD.
    if (c.valid)
    {
        std::string again;
        for (char32_t code : c.decoded)
            AppendUtf8(again, code);
        EXPECT_EQ(again, c.bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, Utf8, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Utf8Case>& aInfo)
                         {
                             std::string name = aInfo.param.name;
                             // Googletest wants only letters, digits and underscores here, so
                             // "past U+10FFFF" becomes past_U_10FFFF. The cast matters because
                             // isalnum is undefined for negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(Utf8Encode, SurrogatesAndValuesPastTheRangeBecomeTheReplacement)
{
    std::string out;
    AppendUtf8(out, 0xD800);
    AppendUtf8(out, 0x110000);
    EXPECT_EQ(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(Utf8Prefix, CutsOnCharacterBoundaries)
{
    const std::string text = "a\xC3\xAB\xF0\x9F\x94\xA8z"; // a, e-diaeresis, hammer, z
    EXPECT_EQ(Utf8PrefixBytes(text, 0), 0u);
    // The count is in characters, the result in bytes: the sizes are 1, 2, 4 and 1, so two
    // characters end at byte 3 and three at byte 7.
    EXPECT_EQ(Utf8PrefixBytes(text, 2), 3u);
    EXPECT_EQ(Utf8PrefixBytes(text, 3), 7u);
    EXPECT_EQ(Utf8PrefixBytes(text, 99), text.size());
    // An undecodable byte counts as one character.
    EXPECT_EQ(Utf8PrefixBytes("\xFF\xFFx", 2), 2u);
}
