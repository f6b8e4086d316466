/*
 * Feeds text to JsonReader and checks the values, their positions and the wording of errors, then
 * uses JsonPointer to find values and to name them. Texts that should parse go through ParseOk,
 * which keeps the document alive while the test reads its root. Texts that should fail go through
 * ParseError, which returns the message to compare. Lines and columns count from 1, and columns
 * count characters rather than bytes.
 */
#include "platform/data/JsonReader.h"
#include "platform/data/JsonPointer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Anvil;

namespace
{
// The document lives until the end of the test; values are views into it.
std::vector<std::unique_ptr<JsonDocument>> gDocs;

// Returns the root of a document held by gDocs. The vector holds pointers, so its growth does not
// move a document and references from earlier calls stay valid; nothing here removes entries.
const JsonValue& ParseOk(std::string_view aText)
{
    auto& doc = *gDocs.emplace_back(std::make_unique<JsonDocument>());
    DataError e;
    // EXPECT rather than ASSERT, which returns without a value and so cannot be used in a function
    // that returns a reference.
    EXPECT_TRUE(JsonReader::Parse(aText, doc, e, "t.json")) << e.ToString();
    return doc.Root();
}

// Returns the error text, or "(parsed)" for a text that was accepted, so a wrong success shows up
// as a mismatch in the caller.
std::string ParseError(std::string_view aText)
{
    JsonDocument doc;
    DataError e;
    if (JsonReader::Parse(aText, doc, e, "t.json")) return "(parsed)";
    EXPECT_TRUE(doc.Root().IsNull());
    return e.ToString();
}
} // namespace

TEST(JsonReader, ValuesKeepTheirLineAndColumn)
{
    // On the second line the key starts after two spaces, at column 3; its six characters, the
    // colon and a space put the value at column 11.
    const JsonValue& v = ParseOk(
        "{\n  \"name\": \"Saw\",\n  \"list\": [1,\r\n    2.5, true],\n\t\"é\": \"ü\", \"n\": null\n}");
    ASSERT_TRUE(v.IsObject());
    EXPECT_EQ(v.Line(), 1);
    EXPECT_EQ(v.Column(), 1);
    const JsonMember* name = v.FindMember("name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->line, 2u);
    EXPECT_EQ(name->column, 3u);
    EXPECT_EQ(name->value.Line(), 2);
    EXPECT_EQ(name->value.Column(), 11);
    const JsonValue* list = v.Find("list");
    ASSERT_EQ(list->Size(), 3u);
    EXPECT_EQ(list->At(0)->Column(), 12);
    EXPECT_EQ(list->At(1)->Line(), 4); // CRLF counts as one line break
    EXPECT_EQ(list->At(1)->Column(), 5);
    EXPECT_EQ(list->At(2)->Column(), 10);
    // Columns count characters: "é" and "ü" are two bytes each, one column each.
    EXPECT_EQ(v.Find("é")->Column(), 7);
    // The tab at the start of this line counts as one column: the first key is at 2, its value at
    // 7, "n" at 12 and null at 17.
    EXPECT_EQ(v.FindMember("n")->column, 12u);
    EXPECT_EQ(v.Find("n")->Column(), 17);
}

TEST(JsonReader, NumbersKeepIntegersAndFractionsApart)
{
    // A fraction or an exponent makes a double even when the value is whole, as in 3.0 and 2e3.
    // 9223372036854775807 is the largest signed 64-bit integer; one more becomes a double instead
    // of wrapping.
    const JsonValue& v =
        ParseOk("[0, -12, 3.0, 2e3, -0.5E-2, 9223372036854775807, 9223372036854775808, 1e-400]");
    const auto& a = v.Items();
    EXPECT_TRUE(a[0].IsInt());
    EXPECT_EQ(a[1].AsInt(), -12);
    EXPECT_TRUE(a[2].IsDouble());
    EXPECT_TRUE(a[3].IsDouble());
    EXPECT_DOUBLE_EQ(a[3].AsDouble(), 2000.0);
    EXPECT_DOUBLE_EQ(a[4].AsDouble(), -0.005);
    EXPECT_TRUE(a[5].IsInt());
    EXPECT_EQ(a[5].AsInt(), 9223372036854775807LL);
    EXPECT_TRUE(a[6].IsDouble());           // past 64 bits
    EXPECT_DOUBLE_EQ(a[7].AsDouble(), 0.0); // underflow reads as zero
}

TEST(JsonReader, StringsDecodeEscapesAndSurrogatePairs)
{
    const JsonValue& v =
        ParseOk(R"(["a\"b\\c\/d\b\f\n\r\t", "\u00e9\u20AC", "\uD83D\uDE00", "\u0000x", "plain ünïcödé"])");
    const auto& a = v.Items();
    EXPECT_EQ(a[0].AsString(), "a\"b\\c/d\b\f\n\r\t");
    EXPECT_EQ(a[1].AsString(), "\xC3\xA9\xE2\x82\xAC");
    // The pair joins into one code point, 0x10000 + (0xD83D - 0xD800) * 0x400 + (0xDE00 - 0xDC00)
    // = 0x1F600, which takes four bytes in UTF-8.
    EXPECT_EQ(a[2].AsString(), "\xF0\x9F\x98\x80");
    // The length is given because the constructor without it would stop at the NUL.
    EXPECT_EQ(a[3].AsString(), std::string("\0x", 2));
    EXPECT_EQ(a[4].AsString(), "plain ünïcödé");
}

TEST(JsonReader, ObjectsKeepFileOrderAndSkipAByteOrderMark)
{
    // The keys are not in alphabetical order, so a reader that sorted them would fail here.
    const JsonValue& v = ParseOk("\xEF\xBB\xBF{\"z\": 1, \"a\": 2, \"m\": {}}");
    ASSERT_EQ(v.Size(), 3u);
    EXPECT_EQ(v.Members()[0].key, "z");
    EXPECT_EQ(v.Members()[1].key, "a");
    EXPECT_EQ(v.Members()[2].key, "m");
    EXPECT_EQ(v.Column(), 1);
}

// A text that must be refused. The description also becomes the test's name, so two cases must
// still differ once their punctuation is replaced.
struct ErrorCase
{
    const char* what;
    std::string text;
    std::string expected;
};
// GoogleTest finds this through the argument type; without it a parameter would be printed as raw
// bytes.
void PrintTo(const ErrorCase& aCase, std::ostream* aOut)
{
    *aOut << aCase.what;
}

class JsonReaderErrors : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(JsonReaderErrors, NameTheFilePositionAndWhatWasExpected)
{
    EXPECT_EQ(ParseError(GetParam().text), GetParam().expected) << GetParam().what;
}

// Most positions are those of the character that broke a rule, but a string left open at the end
// of the text is reported at its opening quote. In the case that counts characters, x is the
// twelfth byte but the eleventh character, so the column is 11. In the large object k0 to k9 take
// 7 characters each and k10 to k12 take 8: with the brace that is 1 + 70 + 24 = 95, so the
// repeated k3 starts at 96.
INSTANTIATE_TEST_SUITE_P(
    Table, JsonReaderErrors,
    ::testing::Values(
        ErrorCase{"empty", "", "t.json:1:1: expected a value, found the end of the text"},
        ErrorCase{"only spaces", "  \n ", "t.json:2:2: expected a value, found the end of the text"},
        ErrorCase{"trailing comma in object", R"({"a": 1,})",
                  "t.json:1:9: expected a string key after ',', found '}'"},
        ErrorCase{"trailing comma in array", "[1,]", "t.json:1:4: expected a value after ',', found ']'"},
        ErrorCase{"truncated array", "[1, 2",
                  "t.json:1:6: expected ',' or ']' after an array element, found the end of the text"},
        ErrorCase{"truncated object", "{\"a\": {\"b\": 1}",
                  "t.json:1:15: expected ',' or '}' after an object member, found the end of the text"},
        ErrorCase{"missing colon", R"({"a" 1})", "t.json:1:6: expected ':' after the key \"a\", found '1'"},
        ErrorCase{"single quotes", "{'a': 1}", "t.json:1:2: expected a string key or '}', found '''"},
        ErrorCase{
            "missing value", "{\n  \"a\": ,\n}",
            "t.json:2:8: expected a value (object, array, string, number, true, false or null), found ','"},
        ErrorCase{
            "comment", "// no\n{}",
            "t.json:1:1: expected a value (object, array, string, number, true, false or null), found '/'"},
        ErrorCase{
            "truncated literal", "[tru",
            "t.json:1:2: expected a value (object, array, string, number, true, false or null), found 'tru'"},
        ErrorCase{
            "NaN", "NaN",
            "t.json:1:1: expected a value (object, array, string, number, true, false or null), found 'NaN'"},
        ErrorCase{"text after the value", "[1] x",
                  "t.json:1:5: expected the end of the text after the value, found 'x'"},
        ErrorCase{"leading zero", "01",
                  "t.json:1:2: expected '.', 'e' or the end of the number after a leading 0"},
        ErrorCase{"bare minus", "-", "t.json:1:2: expected a digit after '-', found the end of the text"},
        ErrorCase{"no fraction digits", "1.",
                  "t.json:1:3: expected a digit after '.', found the end of the text"},
        ErrorCase{"no exponent digits", "[1e+]", "t.json:1:5: expected a digit in the exponent, found ']'"},
        ErrorCase{"huge number", "1e400",
                  "t.json:1:1: expected a number within the range of a double, found 1e400"},
        ErrorCase{"unclosed string", "\"abc",
                  "t.json:1:1: expected '\"' to close the string, found the end of the text"},
        ErrorCase{"line break in string", "[\"ab\n\"]",
                  "t.json:1:5: expected '\"' to close the string, found a line break"},
        ErrorCase{"tab in string", "\"a\tb\"",
                  "t.json:1:3: expected a string character, found a control character (U+0009) (escape it as "
                  "\\u00XX)"},
        ErrorCase{"bad escape", R"(["a\qb"])",
                  R"(t.json:1:4: expected an escape (\" \\ \/ \b \f \n \r \t or \uXXXX), found '\q')"},
        ErrorCase{"bad hex", R"("\u12G4")", R"(t.json:1:6: expected 4 hex digits after \u, found 'G4')"},
        ErrorCase{"truncated hex", "\"\\u12",
                  R"(t.json:1:6: expected 4 hex digits after \u, found the end of the text)"},
        ErrorCase{"lone high surrogate", R"("\uD83D")",
                  R"(t.json:1:8: expected a low surrogate (\uDC00-\uDFFF) after \uD83D)"},
        ErrorCase{"high surrogate then non-surrogate", R"("\uD83D\u0041")",
                  R"(t.json:1:8: expected a low surrogate (\uDC00-\uDFFF) after \uD83D)"},
        ErrorCase{"lone low surrogate", R"("\uDE00")",
                  R"(t.json:1:2: expected a high surrogate (\uD800-\uDBFF) before the low surrogate \uDE00)"},
        ErrorCase{"bad UTF-8 continuation", "\"a\xC3\x28\"",
                  "t.json:1:3: expected valid UTF-8, found byte 0xC3"},
        ErrorCase{"overlong UTF-8", "\"\xC0\xAF\"", "t.json:1:2: expected valid UTF-8, found byte 0xC0"},
        ErrorCase{"UTF-8 encoded surrogate", "\"\xED\xA0\x80\"",
                  "t.json:1:2: expected valid UTF-8, found byte 0xED"},
        ErrorCase{"past U+10FFFF", "\"\xF4\x90\x80\x80\"",
                  "t.json:1:2: expected valid UTF-8, found byte 0xF4"},
        ErrorCase{"truncated UTF-8", "\"\xE2\x82", "t.json:1:2: expected valid UTF-8, found byte 0xE2"},
        ErrorCase{"UTF-8 outside strings", "[\xC3\xA9]",
                  "t.json:1:2: expected a value (object, array, string, number, true, false or null), found "
                  "a non-ASCII character (byte 0xC3)"},
        ErrorCase{
            "column counts characters", "[\"h\xC3\xA9llo\", x]",
            "t.json:1:11: expected a value (object, array, string, number, true, false or null), found 'x'"},
        ErrorCase{"duplicate key", R"({"a":1,"a":2})",
                  "t.json:1:8: expected unique keys, found \"a\" again (first at line 1)"},
        ErrorCase{
            "duplicate key in a large object",
            R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":0,"k11":1,"k12":2,"k3":3})",
            "t.json:1:96: expected unique keys, found \"k3\" again (first at line 1)"}),
    [](const ::testing::TestParamInfo<ErrorCase>& aInfo)
    {
        // GoogleTest accepts letters, digits and underscores in these names, so "UTF-8 outside
        // strings" turns into UTF_8_outside_strings.
        std::string n;
        // The cast keeps bytes above 127 from reaching isalnum as negative values, which is
        // undefined.
        for (const char* c = aInfo.param.what; *c; ++c)
            n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

TEST(JsonReader, NestingUpTo64LevelsIsAcceptedAnd65Refused)
{
    const std::string ok = std::string(64, '[') + std::string(64, ']');
    const JsonValue& v = ParseOk(ok);
    int depth = 0;
    // Follows the first elements down; the innermost array is empty, so the walk ends there.
    for (const JsonValue* p = &v; p && p->IsArray(); p = p->At(0))
        ++depth;
    EXPECT_EQ(depth, 64);

    EXPECT_EQ(ParseError(std::string(65, '[') + std::string(65, ']')),
              "t.json:1:65: expected at most 64 levels of nesting");
    std::string objects;
    // Objects count as levels just as arrays do. An opening is five characters long, so the 65th
    // brace stands at 64 * 5 + 1 = 321.
    for (int i = 0; i < 65; ++i)
        objects += "{\"a\":";
    objects += "1" + std::string(65, '}');
    EXPECT_EQ(ParseError(objects), "t.json:1:321: expected at most 64 levels of nesting");
    // Deep input far past the limit stops at the limit instead of exhausting the stack.
    EXPECT_EQ(ParseError(std::string(100000, '[')), "t.json:1:65: expected at most 64 levels of nesting");
}

TEST(JsonPointer, ResolvesAndNamesEveryValue)
{
    const JsonValue& v =
        ParseOk(R"({"components": [{"type": "Saw", "speed": 3}], "a/b": {"m~n": [true]}, "": 5})");
    const JsonValue* speed = JsonPointer::Resolve(v, "/components/0/speed");
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->AsInt(), 3);
    EXPECT_EQ(JsonPointer::Resolve(v, ""), &v);
    // In a pointer ~1 stands for '/' and ~0 for '~', so these steps name the keys a/b and m~n.
    EXPECT_EQ(JsonPointer::Resolve(v, "/a~1b/m~0n/0")->AsBool(), true);
    EXPECT_EQ(JsonPointer::Resolve(v, "/")->AsInt(), 5);

    std::string why;
    EXPECT_EQ(JsonPointer::Resolve(v, "/components/01", &why), nullptr);
    EXPECT_EQ(why, "\"01\" is not an array index");
    EXPECT_EQ(JsonPointer::Resolve(v, "/components/1", &why), nullptr);
    EXPECT_EQ(why, "index 1 is past the end of the array");
    EXPECT_EQ(JsonPointer::Resolve(v, "/nope", &why), nullptr);
    EXPECT_EQ(JsonPointer::Resolve(v, "/a~2b", &why), nullptr);
    EXPECT_EQ(why, "'~' must be followed by 0 or 1");

    // Every value's pointer resolves back to it.
    std::function<void(const JsonValue&)> check = [&](const JsonValue& aValue)
    {
        std::string p;
        ASSERT_TRUE(JsonPointer::Of(v, aValue, p));
        // Compares addresses, so a pointer that led to another value with equal content would not
        // pass.
        EXPECT_EQ(JsonPointer::Resolve(v, p), &aValue) << p;
        // Relies on At(i) reaching object members as well as array items, and on plain values
        // having size 0, which ends the recursion.
        for (std::size_t i = 0; i < aValue.Size(); ++i)
            check(*aValue.At(i));
    };
    check(v);
    std::string p;
    // Of() escapes what Resolve() unescapes: a/b becomes a~1b and m~n becomes m~0n.
    ASSERT_TRUE(JsonPointer::Of(v, *v.Find("a/b")->Find("m~n")->At(0), p));
    EXPECT_EQ(p, "/a~1b/m~0n/0");
}
