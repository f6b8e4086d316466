/*
 * Checks how a JSON node holding one scalar turns its text into JSON output, into tagged binary
 * and into typed values. The binary tests send a node through Serialize into a writer and compare
 * the bytes with an expectation built by hand, by Tagged for numbers and as a literal list for
 * booleans and text. The typed tests keep one node throughout, so each setter replaces the value
 * that the checks before it read.
 */
#include "core/json/LoomJSONData.h"
#include "core/json/LoomJSONBinaryTag.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Loom;

namespace
{
std::vector<std::uint8_t> Bytes(const LoomJSONData& aNode)
{
    LoomBinaryWriter w;
    aNode.Serialize(w);
    return w.Bytes();
}

// Puts the tag byte before the raw bytes of the payload, so T has to be exactly as wide as the
// stored number. That is why the callers spell out std::int32_t{42} and 0.1f.
template <typename T> std::vector<std::uint8_t> Tagged(LoomJSONBinaryTag aTag, T aPayload)
{
    std::vector<std::uint8_t> v{static_cast<std::uint8_t>(aTag)};
    std::uint8_t raw[sizeof(T)];
    std::memcpy(raw, &aPayload, sizeof(T)); // the test hosts are little-endian
    v.insert(v.end(), raw, raw + sizeof(T));
    return v;
}
} // namespace

TEST(LoomJSONData, PrintsBareIntegersAndQuotesEverythingElse)
{
    // Text prints bare only when it is the plain spelling of an integer. "042" and " 42" stay
    // quoted, since a bare 42 would lose the zero or the space.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {LoomJSONData(42).ToString(), "42"},
        {LoomJSONData(-7).ToString(), "-7"},
        {LoomJSONData("042").ToString(), "\"042\""},
        {LoomJSONData(" 42").ToString(), "\" 42\""},
        {LoomJSONData(1.5f).ToString(), "\"1.5\""},
        {LoomJSONData(true).ToString(), "\"True\""},
        {LoomJSONData("say \"hi\"\n\\").ToString(), "\"say \\\"hi\\\"\\n\\\\\""},
        {LoomJSONData(std::string("\x01")).ToString(), "\"\\u0001\""},
        {LoomJSONData("").ToString(), "\"\""},
    };
    for (const auto& [got, expected] : cases)
        EXPECT_EQ(got, expected);
    EXPECT_EQ(LoomJSONData(42).Export("    "), "42");
}

TEST(LoomJSONData, SerialisesWithTheFirstExactType)
{
    EXPECT_EQ(Bytes(LoomJSONData(42)), Tagged(LoomJSONBinaryTag::IntValue, std::int32_t{42}));
    EXPECT_EQ(Bytes(LoomJSONData(1.5f)), Tagged(LoomJSONBinaryTag::FloatValue, 1.5f));
    EXPECT_EQ(Bytes(LoomJSONData(0.1)),
              Tagged(LoomJSONBinaryTag::FloatValue, 0.1f)); // "0.1" reads back as a float
    // A float keeps about seven significant digits, so the nine of 0.123456789 survive only as a
    // double.
    EXPECT_EQ(Bytes(LoomJSONData(0.123456789)), Tagged(LoomJSONBinaryTag::DoubleValue, 0.123456789));
    EXPECT_EQ(Bytes(LoomJSONData(true)), (std::vector<std::uint8_t>{6, 1}));
    EXPECT_EQ(Bytes(LoomJSONData(false)), (std::vector<std::uint8_t>{6, 0}));
    // Lower-case text remains a string: tag 3, length 4, then the characters.
    EXPECT_EQ(Bytes(LoomJSONData("true")), (std::vector<std::uint8_t>{3, 4, 't', 'r', 'u', 'e'}));
    EXPECT_EQ(Bytes(LoomJSONData("042")), (std::vector<std::uint8_t>{3, 3, '0', '4', '2'}));
}

TEST(LoomJSONData, LongTextGetsASevenBitLength)
{
    const std::string text(300, 'a');
    const auto bytes = Bytes(LoomJSONData(text));
    // One tag byte, two length bytes and 300 characters. The low seven bits of 300 are 44, which
    // with the continuation bit make 0xAC; the remaining 300 >> 7 = 2 fills the second byte.
    ASSERT_EQ(bytes.size(), 1u + 2u + 300u);
    EXPECT_EQ(bytes[0], 3);
    EXPECT_EQ(bytes[1], (300 & 0x7f) | 0x80);
    EXPECT_EQ(bytes[2], 300 >> 7);
    EXPECT_EQ(Bytes(LoomJSONData("")), (std::vector<std::uint8_t>{3, 0}));
}

TEST(LoomJSONItem, TypedViewsReadWhatTheyWrite)
{
    LoomJSONData node(0);
    node.SetAsFloat(0.25f);
    EXPECT_EQ(node.Value(), "0.25");
    EXPECT_FLOAT_EQ(node.AsFloat(), 0.25f);
    EXPECT_EQ(node.AsInt(), 0); // "0.25" is no integer

    // The integer view accepts surrounding spaces and a plus sign. A number beyond the int range
    // gives 0, just as non-numeric text does.
    node.SetValue(" +12 ");
    EXPECT_EQ(node.AsInt(), 12);
    node.SetValue("99999999999");
    EXPECT_EQ(node.AsInt(), 0);
    node.SetValue("TRUE");
    EXPECT_TRUE(node.AsBool());
    node.SetValue("yes");
    EXPECT_FALSE(node.AsBool());

    node.SetAsVector3({1, -2.5f, 3});
    EXPECT_EQ(node.AsVector3(), Anvil::Vector3(1, -2.5f, 3));
    node.SetAsColor({1, 0.5f, 0, 0.25f});
    EXPECT_EQ(node.AsColor(), Anvil::Color(1, 0.5f, 0, 0.25f));
    // A single number fills x, and the component left out reads as 0.
    node.SetValue("4");
    EXPECT_EQ(node.AsVector2(), Anvil::Vector2(4, 0));
    const LoomJSONData q(Anvil::Quaternion(1, 0, 0, 0));
    EXPECT_EQ(q.AsQuaternion(), Anvil::Quaternion(1, 0, 0, 0));
}
