#include "platform/sdk/RemoteConfigFile.h"

#include "tests/platform/sdk/SdkTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace Anvil
{
namespace
{
class RemoteConfigFileTest : public ::testing::Test
{
  protected:
    Anvil::Test::TempDir dir;
    std::string path = dir.File("remote-config.json");
    RemoteConfigFile file{path};
    Anvil::Test::LogCapture capture;
};

TEST_F(RemoteConfigFileTest, AnAbsentFileIsAnEmptyConfiguration)
{
    EXPECT_FALSE(file.Load());
    EXPECT_TRUE(file.Values().empty());
    EXPECT_EQ(file.ContentText(), "{}");
    EXPECT_EQ(capture.Count(Severity::Warning), 0) << capture.Dump();
}

TEST_F(RemoteConfigFileTest, ReadsStringValuesInFileOrder)
{
    dir.Write("remote-config.json", R"({"Speed": "30", "Colour": "red", "Flag": true, "Count": 4})");
    EXPECT_TRUE(file.Load());
    EXPECT_EQ(file.Values(),
              (SdkProperties{{"Speed", "30"}, {"Colour", "red"}, {"Flag", "true"}, {"Count", "4"}}));
    EXPECT_EQ(file.Find("Colour"), "red");
    EXPECT_EQ(file.Find("colour"), std::nullopt);
    EXPECT_EQ(file.ContentText(), R"({"Speed":"30","Colour":"red","Flag":"true","Count":"4"})");
}

TEST_F(RemoteConfigFileTest, MalformedTextIsReportedWithLineAndColumnAndTreatedAsEmpty)
{
    dir.Write("remote-config.json", "{\"A\": \"1\"}");
    file.Load();
    dir.Write("remote-config.json", "{\n  \"A\": \"1\",\n  \"B\" \"2\"\n}");
    EXPECT_TRUE(file.Load());
    EXPECT_TRUE(file.Values().empty());
    ASSERT_EQ(capture.Count(Severity::Error), 1) << capture.Dump();
    EXPECT_TRUE(capture.Contains(path + ": line 3, column 9")) << capture.Dump();
}

TEST_F(RemoteConfigFileTest, ValuesThatAreNotTextAreSkippedByName)
{
    struct Case
    {
        const char* text;
        const char* message;
    } const cases[] = {
        {R"(["A", "B"])", "expected a JSON object"},
        {R"({"A": null, "B": "kept"})", "/A: expected a string, null skipped"},
        {R"({"a/b": [1], "B": "kept"})", "/a~1b: expected a string, array skipped"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        capture.Clear();
        dir.Write("remote-config.json", c.text);
        file.Load();
        EXPECT_TRUE(capture.Contains(c.message)) << capture.Dump();
        EXPECT_EQ(file.Find("B").value_or("kept"), "kept");
    }
}

TEST_F(RemoteConfigFileTest, PollRereadsEveryTwoSecondsOfRealTimeAndReportsChangesOnly)
{
    file.Load();
    dir.Write("remote-config.json", R"({"A": "1"})");
    EXPECT_FALSE(file.Poll(1.9));
    EXPECT_TRUE(file.Poll(0.1));
    EXPECT_EQ(file.Find("A"), "1");

    EXPECT_FALSE(file.Poll(RemoteConfigFile::PollSeconds)) << "unchanged text";
    dir.Write("remote-config.json", "{ \"A\" : \"1\" }");
    EXPECT_FALSE(file.Poll(RemoteConfigFile::PollSeconds)) << "same values, other layout";
    dir.Write("remote-config.json", R"({"A": "2"})");
    EXPECT_TRUE(file.Poll(RemoteConfigFile::PollSeconds));
    EXPECT_EQ(file.Find("A"), "2");

    std::remove(path.c_str());
    EXPECT_TRUE(file.Poll(RemoteConfigFile::PollSeconds));
    EXPECT_TRUE(file.Values().empty());
}

TEST_F(RemoteConfigFileTest, TheSameBadTextIsReportedOnceAcrossPolls)
{
    dir.Write("remote-config.json", "{oops");
    file.Load();
    for (int i = 0; i < 5; ++i)
        file.Poll(RemoteConfigFile::PollSeconds);
    EXPECT_EQ(capture.Count(Severity::Error), 1) << capture.Dump();
}
} // namespace
} // namespace Anvil
