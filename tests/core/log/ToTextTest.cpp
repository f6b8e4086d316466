/*
 * Checks how values of different types become log text. Passing a value to Text or Given converts
 * it implicitly to a LogText, which is then read as a string or as the flag that separates empty
 * text from an absent value.
 */
#include "core/log/ToText.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

using namespace Loom;

namespace
{
struct WithToString
{
    std::string ToString() const { return "to-string"; }
};
struct WithName
{
    const std::string& GetName() const { return name; }
    std::string name = "Drill";
};
struct Streamed
{
    int v = 7;
};
// Found by argument-dependent lookup, so it has to stay in the namespace of Streamed.
std::ostream& operator<<(std::ostream& aOut, const Streamed& aValue)
{
    return aOut << "streamed " << aValue.v;
}
enum class Kind
{
    A = 3
};

std::string Text(const LogText& aText)
{
    // Copies the characters while the LogText argument they are viewed through still exists.
    return std::string(aText.View());
}
bool Given(const LogText& aText)
{
    return aText.Given();
}
} // namespace

TEST(LogText, ConvertsCommonValues)
{
    EXPECT_EQ(Text(42), "42");
    EXPECT_EQ(Text(-7L), "-7");
    EXPECT_EQ(Text(0.5f), "0.5");
    EXPECT_EQ(Text(1e-05), "1e-05");
    EXPECT_EQ(Text(true), "True");
    EXPECT_EQ(Text('x'), "x");
    EXPECT_EQ(Text(std::string("abc")), "abc");
    // An enum without a printer is shown by its number.
    EXPECT_EQ(Text(Kind::A), "3");
    EXPECT_EQ(Text(Anvil::Vector2(1, 2.5f)), "(1.00, 2.50)");
    EXPECT_EQ(Text(WithToString{}), "to-string");
    EXPECT_EQ(Text(WithName{}), "Drill");
    EXPECT_EQ(Text(Streamed{}), "streamed 7");
}

TEST(LogText, PointersAndNullAreAbsent)
{
    const WithName drill;
    const WithName* none = nullptr;
    EXPECT_EQ(Text(&drill), "Drill");
    EXPECT_FALSE(Given(none));
    EXPECT_FALSE(Given(nullptr));
    EXPECT_FALSE(Given(static_cast<const char*>(nullptr)));
    EXPECT_FALSE(Given({}));
    EXPECT_TRUE(Given(""));
}
