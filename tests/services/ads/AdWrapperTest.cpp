/*
 * Covers the component that owns the advert setup: waking it publishes the three kinds and the
 * pacing values through statics, and callers reach everything from there. The tests follow how
 * events go through Track to analytics, how application pause notices reach the timers, and where
 * the key comes from. The last ones check lifetimes, since callers may hold a kind after its
 * wrapper has been replaced or destroyed.
 */
#include "tests/services/ads/AdsTestSupport.h"

#include "platform/app/AppEvents.h"

#include <gtest/gtest.h>

namespace Kiln
{
namespace
{
using Anvil::Severity;
using Lines = std::vector<std::string>;

class AdWrapperTest : public Test::AdsFixture
{
};

TEST_F(AdWrapperTest, AFreshProcessIsNotReady)
{
    // -1 stands for no advert closed yet, which keeps it apart from any real time.
    EXPECT_FLOAT_EQ(AdWrapper::LastInterstitialTime(), -1.f);
    // The query itself writes the warning counted on the next line.
    EXPECT_FALSE(AdWrapper::IsReady());
    EXPECT_EQ(log.Count(Severity::Warning, "[AdWrapper] Not ready yet!"), 1) << log.Dump();
    EXPECT_EQ(AdWrapper::Current(), nullptr);
    EXPECT_EQ(AdWrapper::Interstitial(), nullptr);
}

TEST_F(AdWrapperTest, WakingCreatesTheKindsInOrderAndCopiesThePacing)
{
    // Fields are set before waking, because the pacing values are copied into the statics at that
    // point and the startup lines depend on debugLog.
    Add<AdWrapper>(
        [](AdWrapper& w)
        {
            w.debugLog = true;
            w.isUseDelayBetweenInterstitials = true;
            w.delayBetweenInterstitials = 40.f;
        });
    EXPECT_TRUE(AdWrapper::IsReady());
    EXPECT_EQ(log.Count(Severity::Warning), 0) << log.Dump();
    ASSERT_NE(AdWrapper::Current(), nullptr);
    EXPECT_NE(AdWrapper::Interstitial(), nullptr);
    EXPECT_NE(AdWrapper::Rewarded(), nullptr);
    EXPECT_NE(AdWrapper::Banner(), nullptr);
    EXPECT_TRUE(AdWrapper::IsUseDelayBetweenInterstitials());
    EXPECT_FLOAT_EQ(AdWrapper::DelayBetweenInterstitials(), 40.f);
    Lines lines;
    for (auto& l : log.Lines())
        lines.push_back(l.text);
    // Comparing the whole log pins the creation order and also proves that waking writes nothing
    // else.
    EXPECT_EQ(lines,
              (Lines{"[AdWrapper] Version 1.3.2 (not connected)", "[AdWrapper] Interstitial Initialized.",
                     "[AdWrapper] Rewarded Initialized.", "[AdWrapper] AdBanner Init"}));
}

TEST_F(AdWrapperTest, WithoutDebugLogItWritesNothing)
{
    AdWrapper& wrapper = WakeWrapper(false);
    // Drops what waking wrote, so the count covers the calls below alone.
    log.Clear();
    wrapper.OnApplicationPause(true);
    AdWrapper::Interstitial()->Show("shop");
    AdWrapper::Interstitial()->ReadyHandler();
    RunFrames(10);
    EXPECT_EQ(log.Count(Severity::Verbose, "[AdWrapper]"), 0) << log.Dump();
}

TEST_F(AdWrapperTest, TrackWithCodeAndPlaceSendsExactlyTwoPropertiesInOrder)
{
    AdWrapper& wrapper = WakeWrapper();
    // The code becomes text and comes before the place. The design id joins each key to its value,
    // so 404 and "menu" give ":code404:placemenu".
    wrapper.Track(AdId::AdInterError, 404, "menu");
    wrapper.Track(AdId::AdBannerClick);
    // With two strings the first is the property key and the second its value.
    wrapper.Track(AdId::AdRewardShow, "place", "shop");
    EXPECT_EQ(
        Sent(),
        (Lines{
            R"({"sdk":"second","type":"event","name":"AdInterError","properties":{"code":"404","place":"menu"}})",
            R"({"sdk":"service","type":"design","id":"AdInterError:code404:placemenu"})",
            R"({"sdk":"second","type":"event","name":"AdBannerClick"})",
            R"({"sdk":"service","type":"design","id":"AdBannerClick"})",
            R"({"sdk":"second","type":"event","name":"AdRewardShow","properties":{"place":"shop"}})",
            R"({"sdk":"service","type":"design","id":"AdRewardShow:placeshop"})",
        }));
}

TEST_F(AdWrapperTest, WithTrackStatsOffNoAdvertEventReachesAnalytics)
{
    // The third argument turns trackStats off. It stops the advert events but not the place timer,
    // which is the single line left.
    AdWrapper& wrapper = WakeWrapper(true, false, false);
    wrapper.Track(AdId::AdInterError, 404, "menu");
    wrapper.Track(AdId::AdBannerClick);
    AdWrapper::Interstitial()->Show("shop");
    AdWrapper::Interstitial()->ShowSucceededHandler();
    EXPECT_EQ(Sent(), Lines{R"({"sdk":"service","type":"timer","action":"start","name":"shop"})"});
}

TEST_F(AdWrapperTest, TheApplicationsPauseNoticeRaisesTheEventLogsAndPausesTheTimers)
{
    AdWrapper& wrapper = WakeWrapper();
    std::vector<bool> seen;
    wrapper.EventPause.Subscribe([&](bool aPaused) { seen.push_back(aPaused); });
    AdWrapper::Interstitial()->Show("shop").ShowSucceededHandler();

    // Raised on the application event and not on the wrapper, so this also proves that the wrapper
    // subscribed when it woke.
    Anvil::AppEvents::EventPause().Raise(true);
    Anvil::AppEvents::EventPause().Raise(false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_TRUE(log.Contains("[AdWrapper] Application Pause: True"));
    EXPECT_TRUE(log.Contains("[AdWrapper] Application Pause: False"));
    const Lines sent = Sent();
    // Guards the step back of two from the end on the next line.
    ASSERT_GE(sent.size(), 2u);
    EXPECT_EQ((Lines{sent.end() - 2, sent.end()}),
              (Lines{R"({"sdk":"service","type":"timer","action":"pause","name":"shop"})",
                     R"({"sdk":"service","type":"timer","action":"resume","name":"shop"})"}));

    Anvil::Object::Destroy(&wrapper);
    // A frame runs so that the destruction has finished before the next notice is raised.
    RunFrames(1);
    Anvil::AppEvents::EventPause().Raise(true);
    EXPECT_EQ(seen.size(), 2u) << "a destroyed wrapper hears no more";
}

TEST_F(AdWrapperTest, TheKeyFollowsDebugModeAndTheSettings)
{
    Anvil::Test::TempDir settings;
    settings.Write("Sdk.json", R"({"ads": {"androidKey": "a1b2c3d4", "iosKey": "9f8e7d6c"}})");
    // The SDK layer is started again with this settings file, and the component's own key fields
    // stay empty, so the key has to come from the file.
    Anvil::Sdk::Initialize({sdk.Dir().Path(), settings.File("Sdk.json"), false, [] { return 0.0; }});
    AdWrapper& wrapper = WakeWrapper();
    EXPECT_EQ(wrapper.GetKey(), "a1b2c3d4");
    // Changed after waking, which works because GetKey reads the flag on each call.
    wrapper.debugMode = true;
    EXPECT_EQ(wrapper.GetKey(), "e02f7b19");
    // Neither the settings key nor the debug key may appear in the log, even with debugLog on.
    EXPECT_FALSE(log.Contains("a1b2c3d4"));
    EXPECT_FALSE(log.Contains("e02f7b19"));
}

TEST_F(AdWrapperTest, AKeySetOnTheComponentWinsOverTheSettings)
{
    AdWrapper& wrapper = Add<AdWrapper>([](AdWrapper& w) { w.androidKey = "0a0b0c0d"; });
    EXPECT_EQ(wrapper.GetKey(), "0a0b0c0d");
}

TEST_F(AdWrapperTest, ASecondWrapperPublishesNewKindsAndTheOnesCallersHoldStayUsable)
{
    AdWrapper& first = WakeWrapper(true, true); // debug mode: the kinds simulate their loads
    // Shared ownership keeps these two alive once the second wrapper replaces the published ones.
    std::shared_ptr<AdInterstitial> held = AdWrapper::Interstitial();
    std::shared_ptr<AdRewarded> heldRewarded = AdWrapper::Rewarded();
    int ready = 0;
    held->EventReady.Subscribe([&] { ++ready; });

    // Added without a batch, so it wakes at once and has already taken over as Current on the next
    // line.
    AdWrapper& second = Anvil::GameObject::Create("Boot2").AddComponent<AdWrapper>();
    EXPECT_EQ(AdWrapper::Current(), &second);
    EXPECT_NE(AdWrapper::Current(), &first);
    ASSERT_NE(AdWrapper::Interstitial(), nullptr);
    EXPECT_NE(AdWrapper::Interstitial(), held);

    RunFor(3.0); // the held interstitial's simulated load, running on the first wrapper, ends
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(held->HasReadyNotice());
    int closed = 0;
    // The held kind still runs its simulated watch, on the first wrapper. That takes 2.5 seconds
    // and so closes within the three run below.
    held->OnClosed([&] { ++closed; }).Show("shop");
    RunFor(3.0);
    EXPECT_EQ(closed, 1) << "the simulated advert played";

    // The last holder lets go while the rewarded's simulated load (20 to 30 s) is suspended.
    heldRewarded.reset();
    // Long enough for even a 30 second load to pass its wait, so the routine gets its chance to
    // resume after the release.
    RunFor(31.0);
    EXPECT_EQ(log.Count(Severity::Warning), 0) << log.Dump();
}

TEST_F(AdWrapperTest, AKindWhoseWrapperIsGoneStartsNothing)
{
    AdWrapper& wrapper = WakeWrapper();
    // A plain pointer adds no ownership, so the test relies on the published shared pointer to
    // keep the kind alive after its wrapper goes.
    AdInterstitial* interstitial = AdWrapper::Interstitial().get();
    Anvil::Object::Destroy(&wrapper);
    RunFrames(1);
    // Show needs a wrapper to run its routine on; without one it warns and returns.
    interstitial->Show("shop");
    EXPECT_EQ(log.Count(Severity::Warning, "The wrapper is gone"), 1) << log.Dump();
    // Notices may still arrive late. They must not need the wrapper, and the close still stamps
    // the pacing time, moving it off its initial -1.
    interstitial->ShowSucceededHandler();
    interstitial->ClosedHandler();
    EXPECT_GT(AdWrapper::LastInterstitialTime(), -1.f);
}
} // namespace
} // namespace Kiln
