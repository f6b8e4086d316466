/*
 * Pins down how the string helpers treat blank text, hex colours, field names, plain decimals and
 * paths. Most tests run a table of inputs and expected outputs and print the input when a row
 * fails. Text that can't be read gives a fallback value rather than an exception, and for colours
 * a warning too, which a log capture counts.
 */
#include "core/extensions/StringExtension.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Loom;
using Anvil::Color;

TEST(StringExtension, IsNullOrEmpty)
{
    // The cast picks the overload for C strings, as a bare nullptr could also match others.
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty("   "));
    // The second argument says whether blanks count as empty; by default they do.
    EXPECT_FALSE(StringExtension::IsNullOrEmpty("   ", false));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(std::string(" a ")));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty("", false));
}

TEST(StringExtension, HexToColor)
{
    struct Case
    {
        const char* hex;
        Color color;
    };
    // Three or four digits are doubled, so `c` means 0xcc, and six or more are read in pairs, so
    // `80` is 128. Without alpha digits the colour is opaque, and the leading # is optional.
    const std::vector<Case> cases = {
        {"#FF000080", {1, 0, 0, 128 / 255.f}},
        {"F00", {1, 0, 0, 1}},
        {"#f00c", {1, 0, 0, 0xcc / 255.f}},
        {"00ff00", {0, 1, 0, 1}},
        {"0000FF7", {0, 0, 1, 1}},       // seven digits: no alpha pair
        {"#8", {0x88 / 255.f, 0, 0, 1}}, // too short: missing digits read as 0
    };
    for (const auto& c : cases)
    {
        const Color got = StringExtension::HexToColor(c.hex);
        EXPECT_NEAR(got.r, c.color.r, 1e-6) << c.hex;
        EXPECT_NEAR(got.g, c.color.g, 1e-6) << c.hex;
        EXPECT_NEAR(got.b, c.color.b, 1e-6) << c.hex;
        EXPECT_NEAR(got.a, c.color.a, 1e-6) << c.hex;
    }
}

TEST(StringExtension, HexToColorReportsBadText)
{
    Anvil::Test::LogCapture log;
    const Color short_ = StringExtension::HexToColor("#8");
    const Color letters = StringExtension::HexToColor("zz0000");
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "Can't read the colour `#8`."), 1);
    EXPECT_EQ(log.Count(Anvil::Severity::Warning, "`zz0000`"), 1);
    // The warning does not discard what could be read: the single 8 still gives a red of 0x88.
    EXPECT_FLOAT_EQ(short_.r, 0x88 / 255.f);
    // Letters outside the hex range count as 0, leaving opaque black.
    EXPECT_EQ(letters, Color(0, 0, 0, 1));
    // The earlier warnings must go first, so that the last check sees only what the valid colour
    // logs.
    log.Clear();
    (void)StringExtension::HexToColor("abcdef");
    EXPECT_TRUE(log.Lines().empty());
}

TEST(StringExtension, HexToInt)
{
    EXPECT_EQ(StringExtension::HexToInt('0'), 0);
    EXPECT_EQ(StringExtension::HexToInt('9'), 9);
    EXPECT_EQ(StringExtension::HexToInt('a'), 10);
    EXPECT_EQ(StringExtension::HexToInt('F'), 15);
    EXPECT_EQ(StringExtension::HexToInt('g'), -1);
}

TEST(StringExtension, Nicify)
{
    // A capital starts a new word, and so does the first digit of a run, but not a letter after
    // digits: item12x becomes `Item 12x`. An inner underscore turns into a single space, even
    // before a capital or digit, and the letter after it keeps its case. A leading underscore
    // leaves the name as it is.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"myFieldName", "My Field Name"},
        {"level2", "Level 2"},
        {"max_value", "Max value"},
        {"ABCValue", "A B C Value"},
        {"item12x", "Item 12x"},
        {"a b", "A b"},
        {"", ""},
        {"x", "X"},
        {"_hidden", "_hidden"},
        {"snake_Case", "Snake Case"},
        {"v_2", "V 2"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(StringExtension::Nicify(in), out) << in;
}

TEST(StringExtension, ToFloat)
{
    // Only digits and at most one dot are accepted, with at least one digit. Signs, commas, blanks
    // and exponents all give the fallback, here 9, so -1.5 is not read as a number.
    const std::vector<std::pair<const char*, float>> cases = {
        {"1.5", 1.5f}, {"-1.5", 9.f}, {"1,5", 9.f},   {"", 9.f},   {"12", 12.f}, {".5", 0.5f},
        {"5.", 5.f},   {".", 9.f},    {"1.2.3", 9.f}, {" 1", 9.f}, {"1e3", 9.f}, {"+1", 9.f},
    };
    for (const auto& [in, out] : cases)
        EXPECT_FLOAT_EQ(StringExtension::ToFloat(in, 9.f), out) << in;
    EXPECT_FLOAT_EQ(StringExtension::ToFloat(static_cast<const char*>(nullptr), 3.f), 3.f);
    EXPECT_FLOAT_EQ(StringExtension::ToFloat("x"), 0.f);
}

TEST(StringExtension, PathParts)
{
    // The last part is cut off and a trailing slash is kept, so `a/b/c/` gives `a/b/`. A path with
    // no part above, such as `a/`, comes back whole, while `/a` gives an empty text.
    const std::vector<std::pair<std::string, std::string>> parents = {
        {"a/b/c", "a/b"}, {"a/b/c/", "a/b/"},  {"a", "a"},        {"ab", "ab"}, {"a/", "a/"},
        {"/a", ""},       {"a\\b\\c", "a\\b"}, {"a\\b\\", "a\\"}, {"", ""},
    };
    for (const auto& [in, out] : parents)
        EXPECT_EQ(StringExtension::Parent(in), out) << in;

    // A trailing slash is ignored, and the extension is dropped from the last part only, so the
    // dot in `dir.d` does no harm.
    const std::vector<std::pair<std::string, std::string>> names = {
        {"dir/file.txt", "file"},
        {"dir/sub/", "sub"},
        {"file.txt", "file"},
        {"a", "a"},
        {"dir.d/sub", "sub"},
        {"c:\\x\\y.png", "y"},
        {"UI/LobbyView/LobbyView", "LobbyView"},
    };
    for (const auto& [in, out] : names)
        EXPECT_EQ(StringExtension::FileOrDirectoryName(in), out) << in;

    // A forward slash wins over a later backslash: the result is 1, although the backslash sits at
    // 3.
    EXPECT_EQ(StringExtension::LastIndexOfAnySlash("a/b\\c"), 1);
    EXPECT_EQ(StringExtension::LastIndexOfAnySlash("a\\b"), 1);
    EXPECT_EQ(StringExtension::LastIndexOfAnySlash("ab"), -1);
}
