/*
 * These tests fix the text format of saved preferences from both sides: what the parser refuses
 * and how it words the refusal, what it accepts, and that written text reads back as the same
 * data. ParsePrefsText returns a result with an ok flag, an error text and the data, so a test
 * checks ok before looking at the data. The round trips send data through FormatPrefsText and
 * straight back into the parser, in memory and without touching a file.
 */
#include "platform/prefs/PrefsFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

using namespace Anvil;

namespace
{
// Takes raw JSON fragments and inserts them unescaped, so a case can break one section while the
// defaults keep the others valid.
std::string Doc(const std::string& aInts, const std::string& aFloats = "{}",
                const std::string& aStrings = "{}", const std::string& aVersion = "1")
{
    // Spacing and order count here, because some expected errors name a column. With 1e39 as the
    // first float, the number fills columns 44 to 47, and the overflow is reported at 47, its last
    // character.
    return "{\"version\": " + aVersion + ", \"ints\": " + aInts + ", \"floats\": " + aFloats +
           ", \"strings\": " + aStrings + "}";
}
} // namespace

// Syntax errors are located by line and column, all later ones by JSON pointer. In a pointer "/"
// inside a key is written ~1 and "~" is written ~0, which is how the key a/b~c becomes a~1b~0c.
// The integer cases sit one step outside the range at either end.
TEST(PrefsFormat, BadTextIsRejectedWithWhatAndWhere)
{
    struct Case
    {
        std::string text;
        const char* error;
    } const cases[] = {
        // Syntax: line and column of the offending character.
        {"", "the file is empty"},
        {" \n\t", "only blanks"},
        {"{", "line 1, column 2: syntax error while parsing object key - unexpected end of input"},
        {"{\n  \"version\": 1,\n  oops", "line 3, column 3: syntax error while parsing object key"},
        {"{\"version\": 1, \"ints\": {}, \"floats\": {}, \"strings\": {}} trailing",
         "line 1, column 59: syntax error while parsing value - invalid literal"},
        {Doc("{\"a\": 1,}"), "syntax error"},
        {Doc("{}", "{}", "{\"s\": \"\xff\"}"), "ill-formed UTF-8"},
        {Doc("{\"a\": tru}"), "invalid literal"},
        // Shape.
        {"[]", "/: expected an object, found an array"},
        {"42", "/: expected an object, found a number"},
        {"{\"ints\": {}, \"floats\": {}, \"strings\": {}}", "/: missing member \"version\""},
        {"{\"version\": 1, \"ints\": {}, \"strings\": {}}", "/: missing member \"floats\""},
        {Doc("{}") + "x", "syntax error"},
        {"{\"version\": 1, \"ints\": {}, \"floats\": {}, \"strings\": {}, \"extra\": 0}",
         "/extra: unknown member"},
        {"{\"version\": 1, \"ints\": {}, \"ints\": {}, \"floats\": {}, \"strings\": {}}",
         "/ints: member appears twice"},
        {Doc("[]"), "/ints: expected an object, found an array"},
        {Doc("{}", "null"), "/floats: expected an object, found null"},
        // Version.
        {Doc("{}", "{}", "{}", "2"), "/version: unsupported version 2 (this build reads version 1)"},
        {Doc("{}", "{}", "{}", "-1"), "/version: unsupported version -1"},
        {Doc("{}", "{}", "{}", "\"1\""), "/version: expected the integer 1, found a string"},
        {Doc("{}", "{}", "{}", "1.0"), "/version: expected the integer 1, found a fraction"},
        {Doc("{}", "{}", "{}", "{\"major\": 1}"), "/version: expected the integer 1, found an object"},
        // A future version explains an unknown layout better than the layout does.
        {"{\"ints\": [1, 2], \"version\": 3, \"floats\": {}, \"strings\": {}}",
         "/version: unsupported version 3"},
        // Wrongly typed values, named by JSON pointer.
        {Doc("{\"stars\": \"3\"}"), "/ints/stars: expected a 32-bit integer, found a string"},
        {Doc("{\"stars\": 1.5}"), "/ints/stars: expected a 32-bit integer, found a fraction"},
        {Doc("{\"stars\": 2147483648}"), "/ints/stars: integer 2147483648 is out of the 32-bit range"},
        {Doc("{\"stars\": -2147483649}"), "/ints/stars: integer -2147483649 is out of the 32-bit range"},
        {Doc("{\"stars\": true}"), "/ints/stars: expected a 32-bit integer, found a boolean"},
        {Doc("{\"stars\": {\"deep\": [1]}}"), "/ints/stars: expected a 32-bit integer, found an object"},
        {Doc("{}", "{\"v\": 1e39}"), "line 1, column 47: number overflow parsing '1e39'"},
        {Doc("{}", "{\"v\": \"0.5\"}"), "/floats/v: expected a number, found a string"},
        {Doc("{}", "{}", "{\"s\": 5}"), "/strings/s: expected a string, found a number"},
        {Doc("{}", "{}", "{\"s\": [\"a\"]}"), "/strings/s: expected a string, found an array"},
        {Doc("{\"a/b~c\": null}"), "/ints/a~1b~0c: expected a 32-bit integer, found null"},
        // One key, one type.
        {Doc("{\"k\": 1}", "{\"k\": 1.5}"), "/floats/k: key is also in \"ints\" (a key holds one type)"},
        {Doc("{\"k\": 1, \"k\": 2}"), "/ints/k: key appears twice"},
    };
    for (const auto& c : cases)
    {
        PrefsParseResult r = ParsePrefsText(c.text);
        EXPECT_FALSE(r.ok) << c.text;
        // The expected text may be any part of the message, so a case can give just the start of a
        // long one.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << "\n  error: " << r.error;
    }
}

TEST(PrefsFormat, GoodTextIsRead)
{
    // The sections come in a different order from the one Doc uses, and must be read all the same.
    PrefsParseResult r =
        ParsePrefsText("\xEF\xBB\xBF" // an editor's byte-order mark
                       "{\"strings\": {\"e\": \"caf\\u00e9\", \"hammer\": \"\\ud83d\\udd28\"},"
                       " \"floats\": {\"whole\": 2, \"neg\": -7, \"exp\": 1.5e-3, \"big\": 1e20},"
                       " \"version\": 1,"
                       " \"ints\": {\"max\": 2147483647, \"min\": -2147483648}}");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.data.ints.at("max"), INT32_MAX);
    EXPECT_EQ(r.data.ints.at("min"), INT32_MIN);
    // A whole number is fine as a float, although a fraction is refused as an int.
    EXPECT_EQ(r.data.floats.at("whole"), 2.0f);
    EXPECT_EQ(r.data.floats.at("neg"), -7.0f);
    EXPECT_EQ(r.data.floats.at("exp"), 1.5e-3f);
    EXPECT_EQ(r.data.floats.at("big"), 1e20f);
    EXPECT_EQ(r.data.strings.at("e"), "café");
    EXPECT_EQ(r.data.strings.at("hammer"), "🔨");

    // Empty sections without any blanks are valid; the sections must be present, but need no
    // entries.
    PrefsParseResult empty = ParsePrefsText("{\"version\":1,\"ints\":{},\"floats\":{},\"strings\":{}}");
    ASSERT_TRUE(empty.ok) << empty.error;
    EXPECT_TRUE(empty.data == PrefsData{});
}

TEST(PrefsFormat, EveryKindOfFloatComesBackBitForBit)
{
    // A stride through the whole 32-bit pattern space: normals, subnormals,
    // both zeros, both signs; non-finite patterns are skipped (never stored).
    PrefsData data;
    int n = 0;
    // The counter is 64 bits wide because a 32-bit one could never exceed 0xFFFFFFFF and would
    // wrap round for ever. The stride of 40503 gives about 106,000 patterns, and being odd it
    // varies the low bits too.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 0x9E37u)
    {
        float f;
        std::uint32_t b = static_cast<std::uint32_t>(bits);
        // Copies the bits as they are; a cast from the integer would convert its value instead.
        std::memcpy(&f, &b, sizeof f);
        if (!std::isfinite(f)) continue;
        data.floats["f" + std::to_string(n++)] = f;
    }
    // Added by hand, since the loop misses it: its pattern is 0x80000000, and an odd stride
    // counted from 0 cannot land on that power of two.
    data.floats["negzero"] = -0.0f;
    PrefsParseResult r = ParsePrefsText(FormatPrefsText(data));
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.data.floats.size(), data.floats.size());
    // Bytes are compared rather than values, because -0.0f == 0.0f holds and would hide a lost
    // sign.
    for (const auto& [key, value] : data.floats)
        ASSERT_EQ(std::memcmp(&value, &r.data.floats.at(key), sizeof(float)), 0) << key << " = " << value;
}

TEST(PrefsFormat, WrittenTextReadsBackTheSameData)
{
    PrefsData data;
    data.ints = {{"levelIndex", 3}, {"orderIndex", -1}, {"ключ", 7}};
    // 1e-45f rounds to the smallest subnormal float, which a writer with too few digits or a flush
    // to zero would lose.
    data.floats = {{"volume", 0.3f}, {"tiny", 1e-45f}};
    // Strings holding a zero byte are built with explicit lengths, since a plain literal would end
    // at that byte. Quotes, the backslash and the control character \x01 have to be escaped in the
    // text and restored on reading.
    data.strings = {
        {"name", "Zoë \"Z\" \\ / \x01"}, {"emoji🔨", "✓"}, {std::string("n\0l", 3), std::string("\0", 1)}};
    PrefsParseResult r = ParsePrefsText(FormatPrefsText(data));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(r.data == data);
}
