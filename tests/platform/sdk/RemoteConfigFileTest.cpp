/*
 * Checks a key and value configuration read from a JSON file that may change, break or vanish
 * while the program runs. Load reads the file now, and Poll does so once enough time has been
 * passed in. Both return true only when the values have changed. Bad content leaves the last good
 * values in place and is logged, while an absent file counts as an empty configuration. Values,
 * Find and ContentText are three views of the same result.
 */
#include "platform/sdk/RemoteConfigFile.h"

#include "tests/platform/sdk/SdkTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace Anvil
{
namespace
{
// The member order matters: path is built from dir and file from path, and members are initialised
// in the order they are declared.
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
    // False means that nothing changed: the configuration was empty before and still is.
    EXPECT_FALSE(file.Load());
    EXPECT_TRUE(file.Values().empty());
    EXPECT_EQ(file.ContentText(), "{}");
    EXPECT_EQ(capture.Count(Severity::Warning), 0) << capture.Dump();
}

TEST_F(RemoteConfigFileTest, ReadsStringValuesInFileOrder)
{
    dir.Write("remote-config.json", R"({"Speed": "30", "Colour": "red", "Flag": true, "Count": 4})");
    EXPECT_TRUE(file.Load());
    // Booleans and numbers are taken over as text, so true becomes "true" and 4 becomes "4".
    // ContentText therefore writes them with quotes.
    EXPECT_EQ(file.Values(),
              (SdkProperties{{"Speed", "30"}, {"Colour", "red"}, {"Flag", "true"}, {"Count", "4"}}));
    EXPECT_EQ(file.Find("Colour"), "red");
    // Keys are case sensitive.
    EXPECT_EQ(file.Find("colour"), std::nullopt);
    EXPECT_EQ(file.ContentText(), R"({"Speed":"30","Colour":"red","Flag":"true","Count":"4"})");
}

TEST_F(RemoteConfigFileTest, AFileThatCannotBeUsedKeepsTheLastGoodValuesAndIsReported)
{
    const SdkProperties good{{"A", "1"}, {"B", "2"}};
    struct Case
    {
        const char* name;
        const char* text;
        const char* message;
    } const cases[] = {
        {"malformed", "{\n  \"A\": \"1\",\n  \"B\" \"2\"\n}", ": line 3, column 9"},
        {"caught half written", "{\"A\": \"1\", \"B\": [1, 2", ": line 1, column "},
        {"empty", "", ": line 1, column 1"},
        {"not an object", R"(["A", "B"])", ": expected a JSON object"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Puts the good file back before each case, so that there are known values to keep. The
        // log is cleared afterwards, so the single error counted below comes from the bad text.
        dir.Write("remote-config.json", R"({"A": "1", "B": "2"})");
        file.Load();
        ASSERT_EQ(file.Values(), good);
        capture.Clear();

        dir.Write("remote-config.json", c.text);
        EXPECT_FALSE(file.Load()) << "no change to announce";
        EXPECT_EQ(file.Values(), good);
        EXPECT_EQ(file.Find("B"), "2");
        ASSERT_EQ(capture.Count(Severity::Error), 1) << capture.Dump();
        EXPECT_TRUE(capture.Contains(path + c.message)) << capture.Dump();
        EXPECT_TRUE(capture.Contains("keeping the last good values")) << capture.Dump();
        EXPECT_EQ(capture.Count(Severity::Warning, "skipped"), 0) << "nothing of a bad file is used";
    }
}

TEST_F(RemoteConfigFileTest, AFileThatCannotBeReadKeepsTheLastGoodValuesAndIsReportedOnce)
{
    const std::string folder = dir.File("settings");
    std::filesystem::create_directory(folder);
    RemoteConfigFile nested(folder + "/remote-config.json");
    dir.Write("settings/remote-config.json", R"({"A": "1"})");
    ASSERT_TRUE(nested.Load());
    // Putting a plain file where the folder was makes opening fail in a way that differs from a
    // missing file. A missing file would empty the configuration, but an unreadable one must keep
    // it.
    std::filesystem::remove_all(folder);
    dir.Write("settings", "a file where the folder was"); // opening fails: not a directory
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(nested.Load());
    EXPECT_EQ(nested.Find("A"), "1");
    // Three failed loads give one error, so repeated polling would not flood the log.
    EXPECT_EQ(capture.Count(Severity::Error, "cannot read " + folder), 1) << capture.Dump();
}

TEST_F(RemoteConfigFileTest, AKeyGivenTwiceTakesItsLastValueAtItsFirstPlace)
{
    dir.Write("remote-config.json", R"({"A": "1", "B": "2", "A": "3", "C": "4", "A": "5"})");
    EXPECT_TRUE(file.Load());
    // A appears with 1, 3 and 5. The last value wins, but the entry keeps the first position,
    // ahead of B.
    EXPECT_EQ(file.Values(), (SdkProperties{{"A", "5"}, {"B", "2"}, {"C", "4"}}));
    EXPECT_EQ(file.Find("A"), "5");
    EXPECT_EQ(file.Find("C"), "4");
    dir.Write("remote-config.json", R"({"A": "5", "B": "2", "C": "4"})");
    // The text differs from before but gives the same pairs in the same order, so this is no
    // change.
    EXPECT_FALSE(file.Load()) << "the same values";
}

TEST_F(RemoteConfigFileTest, ALargeFileKeepsEveryKeyInOrder)
{
    // Keys in reverse order of their names, so file order and the lookup order differ.
    constexpr int count = 100000;
    std::string text = "{";
    // The test and decrement in one step makes i run from 99999 down to 0 inside the body.
    for (int i = count; i-- > 0;)
    {
        // Only the opening brace is there on the first pass, so no comma is put before the first
        // entry.
        if (text.size() > 1) text += ',';
        text += "\"key" + std::to_string(i) + "\":\"v" + std::to_string(i) + "\"";
    }
    text += "}";
    dir.Write("remote-config.json", text);
    ASSERT_TRUE(file.Load());
    ASSERT_EQ(file.Values().size(), static_cast<std::size_t>(count));
    EXPECT_EQ(file.Values().front().first, "key99999");
    for (int i : {0, 1, 54321, count - 1})
        EXPECT_EQ(file.Find("key" + std::to_string(i)), "v" + std::to_string(i));
    // One past the highest index that was written.
    EXPECT_EQ(file.Find("key100000"), std::nullopt);
    // The input is already compact, so equal text proves that order and values both survived.
    EXPECT_EQ(file.ContentText(), text);
}

TEST_F(RemoteConfigFileTest, ValuesThatAreNotTextAreSkippedByName)
{
    // Messages name the entry by its JSON Pointer, in which a slash inside a key is written ~1, so
    // "a/b" becomes /a~1b. Skipping one entry must not lose its neighbours.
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
        // The array case never sets B, so value_or supplies the expected text there.
        EXPECT_EQ(file.Find("B").value_or("kept"), "kept");
    }
}

TEST_F(RemoteConfigFileTest, PollRereadsEveryTwoSecondsOfRealTimeAndReportsChangesOnly)
{
    file.Load();
    dir.Write("remote-config.json", R"({"A": "1"})");
    // Time adds up across calls: 1.9 s is not enough for a reread, and the further 0.1 s reaches
    // the two seconds.
    EXPECT_FALSE(file.Poll(1.9));
    EXPECT_TRUE(file.Poll(0.1));
    EXPECT_EQ(file.Find("A"), "1");

    EXPECT_FALSE(file.Poll(RemoteConfigFile::PollSeconds)) << "unchanged text";
    dir.Write("remote-config.json", "{ \"A\" : \"1\" }");
    // The comparison is between values, not text, so a change in spacing is not announced.
    EXPECT_FALSE(file.Poll(RemoteConfigFile::PollSeconds)) << "same values, other layout";
    dir.Write("remote-config.json", R"({"A": "2"})");
    EXPECT_TRUE(file.Poll(RemoteConfigFile::PollSeconds));
    EXPECT_EQ(file.Find("A"), "2");

    // Deleting the file counts as a change to an empty configuration, so the old values must go.
    std::remove(path.c_str());
    EXPECT_TRUE(file.Poll(RemoteConfigFile::PollSeconds));
    EXPECT_TRUE(file.Values().empty());
}

TEST_F(RemoteConfigFileTest, TheSameBadTextIsReportedOnceAcrossPolls)
{
    dir.Write("remote-config.json", "{oops");
    file.Load();
    // The file is due for a reread in each of these polls, but the text is the bad one already
    // reported by Load.
    for (int i = 0; i < 5; ++i)
        file.Poll(RemoteConfigFile::PollSeconds);
    EXPECT_EQ(capture.Count(Severity::Error), 1) << capture.Dump();
}
} // namespace
} // namespace Anvil
