/*
 * Checks settings that are read from JSON on top of built-in defaults. Parse takes the text and a
 * name to use in messages, and Load takes a path. A group or key that is absent leaves its default
 * without complaint, while one that is malformed, unknown or of the wrong type is logged with its
 * position. The logged text must not contain the values, because they can be keys.
 */
#include "platform/sdk/SdkSettings.h"

#include "tests/platform/sdk/SdkTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Anvil
{
namespace
{
TEST(SdkSettings, DefaultsAreTheShippedAdvertKeys)
{
    // Nothing is parsed here, so these are the values every partial or failed read falls back to.
    const SdkSettings s;
    EXPECT_EQ(s.adsIosKey, "<None>");
    EXPECT_EQ(s.adsAndroidKey, "<None>");
    EXPECT_EQ(s.adsDebugIosKey, "3b7c91fa");
    EXPECT_EQ(s.adsDebugAndroidKey, "e02f7b19");
    EXPECT_EQ(s.secondAnalyticsApiKey, "");
}

TEST(SdkSettings, ReadsEveryGroupAndKeepsDefaultsForWhatIsNotSet)
{
    Anvil::Test::LogCapture capture;
    const SdkSettings s = SdkSettings::Parse(R"({
        "analyticsService": {"gameKey": "g", "secretKey": "s"},
        "secondAnalytics": {"apiKey": "k"},
        "social": {"appId": "42"},
        "ads": {"androidKey": "a1b2c3d4"}
    })",
                                             "Sdk.json");
    EXPECT_EQ(s.analyticsGameKey, "g");
    EXPECT_EQ(s.analyticsSecretKey, "s");
    EXPECT_EQ(s.secondAnalyticsApiKey, "k");
    EXPECT_EQ(s.socialAppId, "42");
    EXPECT_EQ(s.adsAndroidKey, "a1b2c3d4");
    // The ads group is present but has no iosKey. Defaults apply per key and not per group, so
    // setting androidKey leaves this one alone.
    EXPECT_EQ(s.adsIosKey, "<None>");
    EXPECT_EQ(capture.Count(Severity::Warning), 0) << capture.Dump();
}

TEST(SdkSettings, ProblemsAreReportedWhereTheyAreWithoutTheValues)
{
    // Broken JSON is located by line and column, since there is no structure to point into yet.
    // Once the text parses, a problem is located by its path, such as /ads/iosKey. None of these
    // inputs may alter iosKey.
    struct Case
    {
        const char* text;
        const char* message;
    } const cases[] = {
        {"{\n \"ads\": {\"iosKey\": }\n}", "Sdk.json: line 2, column"},
        {R"({"ads": {"iosKey": 5}})", "Sdk.json: /ads/iosKey: expected a string"},
        {R"({"ads": {"iosKee": "secret-1"}})", "Sdk.json: /ads/iosKee: unknown key"},
        {R"({"adverts": {}})", "Sdk.json: /adverts: unknown group"},
        {R"({"social": "secret-1"})", "Sdk.json: /social: expected an object"},
        {R"([])", "Sdk.json: /: expected an object"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        Anvil::Test::LogCapture capture;
        const SdkSettings s = SdkSettings::Parse(c.text, "Sdk.json");
        EXPECT_EQ(s.adsIosKey, "<None>");
        EXPECT_TRUE(capture.Contains(c.message)) << capture.Dump();
        // Two of the inputs carry this text as a value. The message may name the key it belongs
        // to, but not repeat the value.
        EXPECT_FALSE(capture.Contains("secret-1")) << capture.Dump();
    }
}

TEST(SdkSettings, TheGamesSettingsFileLoadsCleanly)
{
    // Reads the settings file from the source tree, so that folder must exist where the test runs.
    // Any edit to the file has to keep it loading without a warning.
    const std::string assets = std::string(WORKBENCH_SOURCE_DIR) + "/assets";
    Anvil::Test::LogCapture capture;
    const SdkSettings s = SdkSettings::Load(assets + "/Settings/Sdk.json");
    EXPECT_EQ(capture.Count(Severity::Warning), 0) << capture.Dump();
    EXPECT_EQ(s.adsDebugAndroidKey, "e02f7b19");
    EXPECT_FALSE(s.secondAnalyticsApiKey.empty());
}

TEST(SdkSettings, AMissingFileKeepsTheDefaults)
{
    Anvil::Test::TempDir dir;
    Anvil::Test::LogCapture capture;
    // The file was never created. That is an accepted state, so the defaults stay and no warning
    // is raised.
    const SdkSettings s = SdkSettings::Load(dir.File("none.json"));
    EXPECT_EQ(s.adsDebugIosKey, "3b7c91fa");
    EXPECT_EQ(capture.Count(Severity::Warning), 0);
}
} // namespace
} // namespace Anvil
