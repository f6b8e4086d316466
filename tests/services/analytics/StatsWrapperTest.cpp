#include "services/analytics/StatsWrapper.h"

#include "tests/services/ServicesFixture.h"

#include <gtest/gtest.h>

namespace Kiln
{
namespace
{
using Lines = std::vector<std::string>;
using Anvil::Severity;

class StatsWrapperTest : public Test::ServicesFixture
{
  protected:
    // The default key is not empty, since an empty one falls back to the settings and, if those
    // have none, leaves the second SDK off.
    StatsWrapper& Wake(bool aDebug = true, std::string aKey = "test-key")
    {
        return Add<StatsWrapper>(
            [&](StatsWrapper& s)
            {
                s.debugLog = aDebug;
                s.apiKey = aKey;
            });
    }
    // Event lines of both analytics SDKs, without their init lines.
    Lines Events() const
    {
        // Keeps the log order, so the second SDK's line comes before the service's line for each
        // event. Dimension and user property lines are skipped as well.
        Lines out;
        for (auto& line : sdk.Lines())
            if (line.find("\"type\":\"event\"") != std::string::npos ||
                line.find("\"type\":\"design\"") != std::string::npos)
                out.push_back(line);
        return out;
    }
};

TEST_F(StatsWrapperTest, NothingIsSentBeforeTheComponentWakes)
{
    // Calls made before waking are dropped without a warning; they are not queued for later.
    StatsWrapper::Track(TrackId::GameStarted);
    StatsWrapper::SetCustomDimension("red");
    StatsWrapper::SetOnceUserProperty("k", "v");
    EXPECT_FALSE(StatsWrapper::IsReadySecondAnalytics());
    EXPECT_FALSE(StatsWrapper::IsReadyAnalyticsService());
    // The log is not empty even now, because starting the SDK layer writes one line.
    EXPECT_EQ(sdk.Lines().size(), 1u) << "only the session line";
    EXPECT_EQ(log.Count(Severity::Warning), 0) << log.Dump();
}

TEST_F(StatsWrapperTest, WakingInitialisesEverySdk)
{
    Wake();
    EXPECT_TRUE(StatsWrapper::IsReadySecondAnalytics());
    EXPECT_TRUE(StatsWrapper::IsReadyAnalyticsService());
    EXPECT_NE(StatsWrapper::Instance(), nullptr);
    // Each SDK is compared with its full list of lines, so a second initialisation would fail
    // here.
    EXPECT_EQ(SdkLines("social"), Lines{R"({"sdk":"social","type":"init"})"});
    EXPECT_EQ(SdkLines("second"), Lines{R"({"sdk":"second","type":"init"})"});
    EXPECT_EQ(SdkLines("service"), Lines{R"({"sdk":"service","type":"init"})"});
    EXPECT_TRUE(log.Contains("[StatsWrapper] LocalSecondAnalytics Initialized!"));
    EXPECT_TRUE(log.Contains("[StatsWrapper] LocalAnalyticsService Initialized!"));
}

TEST_F(StatsWrapperTest, EventsFanOutWithTheDesignEventIdForms)
{
    Wake();
    // Each case pairs a call with the exact lines it must add. Passing an empty list differs from
    // passing none: the event then carries an empty properties object and the design id ends in a
    // colon, as in "LevelCompleted:".
    struct Case
    {
        const char* what;
        std::function<void()> track;
        Lines expected;
    } const cases[] = {
        {"no properties",
         [] { StatsWrapper::Track(TrackId::GameStarted); },
         {R"({"sdk":"second","type":"event","name":"GameStarted"})",
          R"({"sdk":"service","type":"design","id":"GameStarted"})"}},
        {"two properties in order",
         [] {
             // Properties keep the order given and are not sorted, so Order 3 and Level 7 give
             // "LevelStart:Order3:Level7".
             StatsWrapper::Track(TrackId::LevelStart, {{"Order", "3"}, {"Level", "7"}});
         },
         {R"({"sdk":"second","type":"event","name":"LevelStart","properties":{"Order":"3","Level":"7"}})",
          R"({"sdk":"service","type":"design","id":"LevelStart:Order3:Level7"})"}},
        {"empty list",
         [] { StatsWrapper::Track(TrackId::LevelCompleted, StatsProperties{}); },
         {R"({"sdk":"second","type":"event","name":"LevelCompleted","properties":{}})",
          R"({"sdk":"service","type":"design","id":"LevelCompleted:"})"}},
        {"advert id",
         [] {
             // Advert ids take the same route as track ids and get the same two line forms.
             StatsWrapper::Track(AdId::AdRewardError, {{"code", "2"}, {"place", "shop"}});
         },
         {R"({"sdk":"second","type":"event","name":"AdRewardError","properties":{"code":"2","place":"shop"}})",
          R"({"sdk":"service","type":"design","id":"AdRewardError:code2:placeshop"})"}},
        {"one property from a number",
         [] { StatsWrapper::Track(TrackId::LevelFailed, "Level", 12); },
         {R"({"sdk":"second","type":"event","name":"LevelFailed","properties":{"Level":"12"}})",
          R"({"sdk":"service","type":"design","id":"LevelFailed:Level12"})"}},
    };
    // Counts the lines already checked, as the log keeps growing through the cases. After the
    // first case it is 2, so the second must bring the total to 4.
    std::size_t seen = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        c.track();
        const Lines all = Events();
        // Fatal, because the slice below starts at seen and would be invalid if lines were
        // lacking.
        ASSERT_EQ(all.size(), seen + c.expected.size());
        EXPECT_EQ(Lines(all.begin() + static_cast<long>(seen), all.end()), c.expected);
        seen = all.size();
    }
}

TEST_F(StatsWrapperTest, DebugLinesNameTheEventAndItsProperties)
{
    Wake();
    StatsWrapper::Track(TrackId::GameStarted);
    StatsWrapper::Track(TrackId::LevelStart, {{"Order", "3"}, {"Level", "7"}});
    // The two forms have different wording: a plain event is named alone, while one with
    // properties lists them as key=value pairs joined by commas without spaces.
    EXPECT_TRUE(log.Contains("[StatsWrapper] Event: <b>GameStarted</b>.")) << log.Dump();
    EXPECT_TRUE(log.Contains("[StatsWrapper] TrackEventProperty: <b>LevelStart</b> (Order=3,Level=7)"))
        << log.Dump();
}

TEST_F(StatsWrapperTest, WithoutDebugLogNothingOfItsOwnIsWritten)
{
    Wake(false);
    StatsWrapper::Track(TrackId::GameStarted);
    StatsWrapper::SetCustomDimension("red", 2);
    // Gives the social SDK's delayed report a chance to arrive, as it must stay silent too when
    // debugLog is off.
    Anvil::Sdk::Update(0.016);
    EXPECT_EQ(log.Count(Severity::Verbose, "[StatsWrapper]"), 0) << log.Dump();
    // Turning the debug lines off does not stop the sending: one event still yields a line for
    // each of the two SDKs.
    EXPECT_EQ(Events().size(), 2u);
}

TEST_F(StatsWrapperTest, CustomDimensionsOneToThreeAndAWarningForOthers)
{
    Wake();
    // Without an index the value goes to dimension 1.
    StatsWrapper::SetCustomDimension("red");
    StatsWrapper::SetCustomDimension("green", 2);
    StatsWrapper::SetCustomDimension("blue", 3);
    // An index outside 1 to 3 sends nothing to the service, but it writes both the warning and the
    // usual debug line.
    StatsWrapper::SetCustomDimension("red", 4);
    EXPECT_EQ(SdkLines("service"),
              (Lines{R"({"sdk":"service","type":"init"})",
                     R"({"sdk":"service","type":"dimension","index":1,"value":"red"})",
                     R"({"sdk":"service","type":"dimension","index":2,"value":"green"})",
                     R"({"sdk":"service","type":"dimension","index":3,"value":"blue"})"}));
    EXPECT_EQ(log.Count(Severity::Warning, "[StatsWrapper] Dimension `4` not available!"), 1) << log.Dump();
    EXPECT_TRUE(log.Contains("[StatsWrapper] Set value `red` to `4` dimension."));
}

TEST_F(StatsWrapperTest, AnEmptyApiKeyLeavesTheSecondSdkOffWithAWarning)
{
    // No settings file is loaded here, so neither the field nor the settings supply a key.
    Wake(true, "");
    EXPECT_FALSE(StatsWrapper::IsReadySecondAnalytics());
    EXPECT_TRUE(StatsWrapper::IsReadyAnalyticsService());
    EXPECT_EQ(log.Count(Severity::Warning, "API key is empty"), 1) << log.Dump();

    StatsWrapper::Track(TrackId::GameStarted);
    // The service does not depend on that key and still gets its design line.
    EXPECT_EQ(Events(), Lines{R"({"sdk":"service","type":"design","id":"GameStarted"})"});
    EXPECT_EQ(StatsWrapper::DeviceID(), "<Undifined>");
    for (int i = 0; i < 50; ++i)
    {
        const auto session = StatsWrapper::SessionID();
        EXPECT_GE(session, 1000);
        EXPECT_LE(session, 9998);
    }
}

TEST_F(StatsWrapperTest, TheKeyComesFromTheSettingsWhenTheFieldIsEmpty)
{
    Anvil::Test::TempDir settings;
    settings.Write("Sdk.json", R"({"secondAnalytics": {"apiKey": "from-settings"}})");
    // Has to come before Wake, which reads the key while it starts the second SDK.
    Anvil::Sdk::Initialize({sdk.Dir().Path(), settings.File("Sdk.json"), false, [] { return 0.0; }});
    Wake(true, "");
    EXPECT_TRUE(StatsWrapper::IsReadySecondAnalytics());
    // The key was used, but it must not be printed, even with debug lines on.
    EXPECT_FALSE(log.Contains("from-settings"));
}

TEST_F(StatsWrapperTest, IdsComeFromTheSecondSdkOnceReady)
{
    Wake();
    // Compared with what the SDK itself returns, so the test does not depend on how the ids are
    // made.
    EXPECT_EQ(StatsWrapper::DeviceID(), Anvil::Sdk::SecondAnalytics().GetDeviceId());
    EXPECT_EQ(StatsWrapper::SessionID(), Anvil::Sdk::SecondAnalytics().GetSessionId());
}

TEST_F(StatsWrapperTest, UserPropertiesReachTheSecondSdk)
{
    Wake();
    StatsWrapper::SetOnceUserProperty("k", "v");
    // Only the last line is compared, since the init line comes before it.
    EXPECT_EQ(SdkLines("second").back(), R"({"sdk":"second","type":"user_property","key":"k","value":"v"})");
}

TEST_F(StatsWrapperTest, TheSocialSdkReportsOnALaterFrameWithoutItsAppId)
{
    Anvil::Test::TempDir settings;
    settings.Write("Sdk.json", R"({"social": {"appId": "987654"}})");
    // The app id must be in place before waking starts the social SDK.
    Anvil::Sdk::Initialize({sdk.Dir().Path(), settings.File("Sdk.json"), false, [] { return 0.0; }});
    Wake();
    // Waking only starts the social SDK; its result is delivered by the next Sdk::Update, which
    // stands for a later frame.
    EXPECT_FALSE(log.Contains("IsLoggedIn="));
    Anvil::Sdk::Update(0.016);
    // The report shows only that an app id is set, and the check after it makes sure the digits
    // themselves stay out of the log.
    EXPECT_TRUE(log.Contains("[StatsWrapper] IsLoggedIn='False' IsInitialized='True', AppID='<set>'"))
        << log.Dump();
    EXPECT_FALSE(log.Contains("987654"));
}

TEST_F(StatsWrapperTest, VirtualCurrencyIsNotForwarded)
{
    Wake();
    // The call writes three log lines, one for each analytics SDK and one with the name and cost,
    // but no event leaves for either of them.
    StatsWrapper::TrackVirtualCurrency("hammer", 25);
    EXPECT_TRUE(log.Contains("TrackCurrency for LocalSecondAnalytics not implemented yet!"));
    EXPECT_TRUE(log.Contains("TrackCurrence for LocalAnalyticsService not implemented yet!"));
    EXPECT_TRUE(log.Contains("[StatsWrapper] TrackCurrency: <b>hammer</b>, cost: 25."));
    EXPECT_TRUE(Events().empty());
}

TEST_F(StatsWrapperTest, DestroyingClearsTheInstanceButKeepsTheReadyFlags)
{
    StatsWrapper& stats = Wake();
    Anvil::Object::Destroy(&stats);
    // Lets the destruction finish before the instance pointer is read.
    RunFrames(1);
    EXPECT_EQ(StatsWrapper::Instance(), nullptr);
    // The flags describe the SDKs, which keep running without the component. Track relies on them
    // and not on the instance, so the event below still produces both lines.
    EXPECT_TRUE(StatsWrapper::IsReadyAnalyticsService());
    StatsWrapper::Track(TrackId::GameStarted);
    EXPECT_EQ(Events().size(), 2u);
}
} // namespace
} // namespace Kiln
