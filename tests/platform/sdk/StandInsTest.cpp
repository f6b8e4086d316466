#include "platform/sdk/LocalSecondAnalytics.h"
#include "platform/sdk/RemoteConfigFile.h"
#include "platform/sdk/Sdk.h"

#include "tests/platform/sdk/SdkTestSupport.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace Anvil
{
namespace
{
using Lines = std::vector<std::string>;

// Gives the raw text, including the fields and spacing that EventLines changes. A file that cannot
// be opened gives an empty string.
std::string WholeFile(const std::string& aPath)
{
    std::ifstream in(aPath);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Sdk, InitializeWritesTheSessionLineWithStableDeviceAndFreshSessionIds)
{
    Anvil::Test::SdkFixture sdk;
    const std::string device = Sdk::SecondAnalytics().GetDeviceId();
    const std::int64_t session = Sdk::SecondAnalytics().GetSessionId();
    EXPECT_EQ(device.size(), 32u);
    EXPECT_GT(session, 0);
    // The session line has no "sdk" field, so it shows up in the unfiltered Lines() but not in the
    // lists filtered by SDK name.
    const std::string line = R"({"type":"session","session_id":)" + std::to_string(session) +
                             R"(,"device_id":")" + device + R"("})";
    EXPECT_EQ(sdk.Lines(), Lines{line});

    // The restart keeps the directory, so the device id is read back from its file while the
    // session id is made anew.
    sdk.Restart();
    EXPECT_EQ(Sdk::SecondAnalytics().GetDeviceId(), device);
    EXPECT_NE(Sdk::SecondAnalytics().GetSessionId(), session);
    EXPECT_EQ(sdk.Lines().size(), 2u) << "the log is appended to";

    // This second fixture takes over the global Sdk while the first still exists, so the next
    // query answers for the new directory. Both destructors call Shutdown at the end of the test.
    Anvil::Test::SdkFixture other;
    EXPECT_NE(Sdk::SecondAnalytics().GetDeviceId(), device) << "another data directory is another device";
}

TEST(Sdk, ACorruptDeviceIdIsReplacedAndKept)
{
    Anvil::Test::SdkFixture sdk;
    // The running SDK already has its id, so the damaged file is first noticed at the restart
    // below.
    sdk.Dir().Write(Sdk::DeviceIdFile, "not an id");
    // Capturing starts after the first initialisation, so the count covers the restart alone.
    Anvil::Test::LogCapture capture;
    sdk.Restart();
    const std::string device = Sdk::SecondAnalytics().GetDeviceId();
    EXPECT_EQ(capture.Count(Severity::Warning, "does not hold a device id"), 1) << capture.Dump();
    // The replacement must reach the disk too, followed by a newline, or the next start would make
    // yet another id.
    EXPECT_EQ(WholeFile(sdk.Dir().File(Sdk::DeviceIdFile)), device + "\n");
}

TEST(Sdk, ADeviceIdThatCannotBeWrittenLeavesNoPartOfItBehind)
{
    Anvil::Test::TempDir dir;
    const std::string path = dir.File(Sdk::DeviceIdFile);
    Anvil::Test::LogCapture log;
    EventLog events;
    {
        // Room for a third of the id: the old way left those bytes as the "device id".
        Anvil::Test::DiskFullAt full(10);
        // The id and its newline take 33 bytes and the limit admits 10, so keeping the id fails
        // partway through while this object is built.
        LocalSecondAnalytics sdk(events, path);
        // The failure costs persistence, not the id: the object still has a full one in memory for
        // this run.
        EXPECT_EQ(sdk.GetDeviceId().size(), 32u);
    }
    EXPECT_EQ(log.Count(Severity::Warning, "cannot keep the device id"), 1) << log.Dump();
    EXPECT_FALSE(dir.Exists(Sdk::DeviceIdFile));
    // Neither the final name nor the temporary one beside it may remain, since a leftover piece
    // could be taken for an id later.
    EXPECT_FALSE(dir.Exists(std::string(Sdk::DeviceIdFile) + ".tmp"));

    // With room again the id is made and kept whole, and the next start reads the same one.
    std::string id;
    {
        LocalSecondAnalytics sdk(events, path);
        id = sdk.GetDeviceId();
    }
    EXPECT_EQ(dir.Read(Sdk::DeviceIdFile), id + "\n");
    {
        // With a limit of 0 no file can grow at all, so getting the same id shows that a start
        // with a valid file depends on reading alone.
        Anvil::Test::DiskFullAt full(0);
        LocalSecondAnalytics sdk(events, path);
        EXPECT_EQ(sdk.GetDeviceId(), id) << "a full disk does not touch a kept id";
    }
}

TEST(Sdk, UsedBeforeInitializeWarnsOnceAndKeepsNothing)
{
    // Puts the global layer into its uninitialised state whatever test ran before.
    Sdk::Shutdown();
    Anvil::Test::LogCapture capture;
    Sdk::Analytics().Initialize();
    Sdk::Analytics().AddDesignEvent("A");
    EXPECT_FALSE(Sdk::SecondAnalytics().GetDeviceId().empty());
    EXPECT_FALSE(Sdk::IsInitialized());
    EXPECT_FALSE(Sdk::Events().Enabled());
    // The count has no text filter, so it takes in every warning: the calls above go through two
    // different SDKs and still give one between them.
    EXPECT_EQ(capture.Count(Severity::Warning), 1) << capture.Dump();
    Sdk::Shutdown();
}

TEST(AnalyticsServiceStandIn, LogsDesignEventsDimensionsAndTimers)
{
    Anvil::Test::SdkFixture sdk;
    IAnalyticsService& service = Sdk::Analytics();
    service.Initialize();
    service.AddDesignEvent("LevelStart:Order3:Level7");
    service.SetCustomDimension01("red");
    service.SetCustomDimension02("green");
    service.SetCustomDimension03("blue");
    service.StartTimer("shop");
    service.PauseTimer("shop");
    service.ResumeTimer("shop");
    // The three dimension setters share one line type and differ by index, 1 to 3. The timer calls
    // likewise share a type and differ by action.
    EXPECT_EQ(sdk.Lines("service"),
              (Lines{
                  R"({"sdk":"service","type":"init"})",
                  R"({"sdk":"service","type":"design","id":"LevelStart:Order3:Level7"})",
                  R"({"sdk":"service","type":"dimension","index":1,"value":"red"})",
                  R"({"sdk":"service","type":"dimension","index":2,"value":"green"})",
                  R"({"sdk":"service","type":"dimension","index":3,"value":"blue"})",
                  R"({"sdk":"service","type":"timer","action":"start","name":"shop"})",
                  R"({"sdk":"service","type":"timer","action":"pause","name":"shop"})",
                  R"({"sdk":"service","type":"timer","action":"resume","name":"shop"})",
              }));
}

TEST(AnalyticsServiceStandIn, CallsBeforeInitializeAreDroppedWithAWarning)
{
    Anvil::Test::SdkFixture sdk;
    Anvil::Test::LogCapture capture;
    Sdk::Analytics().AddDesignEvent("Early");
    Sdk::Analytics().StartTimer("shop");
    // Unlike use before Sdk::Initialize, which warns once, each dropped call gives its own warning
    // here: two calls, two warnings. The layer is up, but the service itself has not been
    // initialised.
    EXPECT_EQ(capture.Count(Severity::Warning, "before Initialize"), 2) << capture.Dump();
    EXPECT_TRUE(sdk.Lines("service").empty());
}

TEST(AnalyticsServiceStandIn, RemoteConfigurationIsReadAtInitializeAndAnnouncedFromUpdate)
{
    Anvil::Test::SdkFixture sdk;
    sdk.Dir().Write(Sdk::RemoteConfigFileName, R"({"Speed": "30"})");
    IAnalyticsService& service = Sdk::Analytics();
    int notices = 0;
    const EventToken token = service.AddRemoteConfigsListener([&] { ++notices; });
    EXPECT_FALSE(service.IsRemoteConfigsReady());
    // The file already exists, but until Initialize reads it the caller's default is returned.
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("Speed", "10"), "10");

    service.Initialize();
    EXPECT_TRUE(service.IsRemoteConfigsReady());
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("Speed", "10"), "30");
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("Other", "x"), "x");
    // The text is re-serialised: the file has a space after the colon and the result has none.
    EXPECT_EQ(service.GetRemoteConfigsContentAsString(), R"({"Speed":"30"})");
    EXPECT_EQ(notices, 0) << "announced on a later frame";

    // The notice waits for an Update, so a listener is not called from inside Initialize. The
    // second Update shows that it is delivered once.
    Sdk::Update(0.016);
    EXPECT_EQ(notices, 1);
    Sdk::Update(0.016);
    EXPECT_EQ(notices, 1);

    // The file changes without a call to the service, so the new value can be found only by
    // polling.
    sdk.Dir().Write(Sdk::RemoteConfigFileName, R"({"Speed": "40"})");
    for (int frame = 0; frame < 100; ++frame)
        Sdk::Update(0.016); // 1.6 s of real time
    // 100 frames of 0.016 s make 1.6 s, still too early for the next poll. The 30 frames that
    // follow bring it to 2.08 s, by which time the change has been read and announced.
    EXPECT_EQ(notices, 1);
    for (int frame = 0; frame < 30; ++frame)
        Sdk::Update(0.016);
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("Speed", "10"), "40");

    service.RemoveRemoteConfigsListener(token);
    sdk.Dir().Write(Sdk::RemoteConfigFileName, R"({"Speed": "50"})");
    // One step as long as the whole poll period is enough to trigger the read. The value moves to
    // 50 although the removed listener stays silent at 2.
    Sdk::Update(RemoteConfigFile::PollSeconds);
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(service.GetRemoteConfigsValueAsString("Speed", "10"), "50");
}

TEST(AnalyticsServiceStandIn, AMalformedRemoteConfigurationIsReportedAndEmpty)
{
    Anvil::Test::SdkFixture sdk;
    sdk.Dir().Write(Sdk::RemoteConfigFileName, "{\"Speed\": 30,,}");
    Anvil::Test::LogCapture capture;
    Sdk::Analytics().Initialize();
    // Ready means that the read has been done, not that it succeeded. Code waiting for readiness
    // goes on and gets its defaults from an empty object.
    EXPECT_TRUE(Sdk::Analytics().IsRemoteConfigsReady());
    EXPECT_EQ(Sdk::Analytics().GetRemoteConfigsContentAsString(), "{}");
    EXPECT_TRUE(capture.Contains("remote-config.json: line 1, column")) << capture.Dump();
}

TEST(SecondAnalyticsStandIn, AnEmptyKeyIsRefusedAndNoKeyReachesAnyLog)
{
    Anvil::Test::SdkFixture sdk;
    Anvil::Test::LogCapture capture;
    ISecondAnalytics& second = Sdk::SecondAnalytics();
    // Echoing is switched on before the first Initialize, so the check for the key covers the most
    // talkative mode.
    second.SetLogging(true);
    const SdkResult refused = second.Initialize("");
    EXPECT_FALSE(refused.Ok());
    EXPECT_FALSE(second.IsInitialized());

    EXPECT_TRUE(second.Initialize("secret-api-key").Ok());
    EXPECT_TRUE(second.IsInitialized());
    // Exactly one init line: the refused attempt must not be logged as an initialisation.
    EXPECT_EQ(sdk.Lines("second"), Lines{R"({"sdk":"second","type":"init"})"});
    // The raw file is searched, not the parsed lines, so the key would be found in whichever field
    // it stood. The init line compared above shows that the log exists.
    EXPECT_EQ(WholeFile(sdk.LogPath()).find("secret-api-key"), std::string::npos);
    EXPECT_FALSE(capture.Contains("secret-api-key"));
    EXPECT_TRUE(capture.Contains("LocalSecondAnalytics ► initialized")) << "the logging switch echoes calls";
}

TEST(SecondAnalyticsStandIn, LogsEventsWithPropertiesInOrderAndUserPropertiesOnce)
{
    Anvil::Test::SdkFixture sdk;
    ISecondAnalytics& second = Sdk::SecondAnalytics();
    second.Initialize("k");
    second.LogEvent("GameStarted");
    second.LogEvent("LevelStart", {{"Order", "3"}, {"Level", "7"}});
    second.SetOnceUserProperty("k", "v");
    // The repeated key is still logged with its new value, but marked as ignored, so the log shows
    // the call and that the first value stands.
    second.SetOnceUserProperty("k", "w");
    EXPECT_EQ(
        sdk.Lines("second"),
        (Lines{
            R"({"sdk":"second","type":"init"})",
            R"({"sdk":"second","type":"event","name":"GameStarted"})",
            R"({"sdk":"second","type":"event","name":"LevelStart","properties":{"Order":"3","Level":"7"}})",
            R"({"sdk":"second","type":"user_property","key":"k","value":"v"})",
            R"({"sdk":"second","type":"user_property","key":"k","value":"w","ignored":true})",
        }));
}

TEST(SocialStandIn, InitCompleteArrivesOnALaterFrameOnce)
{
    Anvil::Test::SdkFixture sdk;
    ISocialSdk& social = Sdk::Social();
    int completed = 0;
    // The callback must not run inside Initialize, because callers may not have finished their own
    // setup. The state changes with it, in the next Update.
    social.Initialize([&] { ++completed; }, [](bool) {});
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(social.IsInitialized());
    Sdk::Update(0.016);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(social.IsInitialized());
    EXPECT_FALSE(social.IsLoggedIn());
    Sdk::Update(0.016);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(sdk.Lines("social"), Lines{R"({"sdk":"social","type":"init"})"});
}

TEST(SocialStandIn, AnInitializeFromTheCallbackWaitsForTheNextFrame)
{
    Anvil::Test::SdkFixture sdk;
    int completed = 0;
    Sdk::Social().Initialize(
        [&]
        {
            ++completed;
            // Runs while Update is delivering the first callback. Delivering from a live list
            // would reach this new entry at once and make the count 2 in the first frame.
            Sdk::Social().Initialize([&] { ++completed; }, nullptr);
        },
        nullptr);
    Sdk::Update(0.016);
    EXPECT_EQ(completed, 1);
    Sdk::Update(0.016);
    EXPECT_EQ(completed, 2);
}

TEST(SocialStandIn, TheAppIdComesFromTheSettings)
{
    Anvil::Test::TempDir settings;
    // The file must be written before the fixture is built, since its constructor initialises the
    // SDK with this path.
    settings.Write("Sdk.json", R"({"social": {"appId": "1234"}})");
    Anvil::Test::SdkFixture sdk(false, settings.File("Sdk.json"));
    EXPECT_EQ(Sdk::Social().AppId(), "1234");
    EXPECT_EQ(Sdk::Settings().socialAppId, "1234");
}

TEST(HapticsStandIn, UnsupportedWithoutTheSwitchAndLoggingWithIt)
{
    for (bool enabled : {false, true})
    {
        SCOPED_TRACE(enabled);
        // Built anew in each pass, so the second pass starts with its own directory and an empty
        // haptics log.
        Anvil::Test::SdkFixture sdk(enabled);
        IHapticsPlugin& haptics = Sdk::Haptics();
        EXPECT_EQ(haptics.IsSupported(), enabled);
        // Playing without support still succeeds and merely logs nothing, so callers need not ask
        // IsSupported first.
        EXPECT_TRUE(haptics.Play(HapticType::MediumImpact, false, false).Ok());
        EXPECT_TRUE(haptics.PlayTransient(0.5f, 0.7f, false).Ok());
        const Lines expected =
            enabled ? Lines{R"({"sdk":"haptics","type":"haptic","kind":"MediumImpact"})",
                            R"({"sdk":"haptics","type":"transient","intensity":0.5,"sharpness":0.7})"}
                    : Lines{};
        EXPECT_EQ(sdk.Lines("haptics"), expected);
    }
}

TEST(HapticsStandIn, RefusesPulsesOutsideTheUnitRange)
{
    // Haptics are switched on, so an empty log comes from the range check and not from missing
    // support.
    Anvil::Test::SdkFixture sdk(true);
    // One value lies below 0, one above 1, and one is NaN. NaN compares false with everything, so
    // a check written as "below 0 or above 1" would let it through.
    for (auto [intensity, sharpness] : {std::pair{-0.1f, 0.5f}, {0.5f, 1.5f}, {std::nanf(""), 0.5f}})
        EXPECT_FALSE(Sdk::Haptics().PlayTransient(intensity, sharpness, false).Ok());
    EXPECT_TRUE(sdk.Lines("haptics").empty());
}

TEST(AdMediationStandIn, IsNotConnected)
{
    Anvil::Test::SdkFixture sdk;
    // No connection is a normal state here: the object can still be asked for its name.
    EXPECT_FALSE(Sdk::AdMediation().IsConnected());
    EXPECT_FALSE(Sdk::AdMediation().Name().empty());
}
} // namespace
} // namespace Anvil
