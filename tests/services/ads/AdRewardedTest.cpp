/*
 * Plays rewarded adverts by sending the notices by hand, and checks which outcome they lead to. A
 * reward notice between Show and the close means success, and a close without one means failure.
 * Availability is a flag driven by its own notice, and the simulated load sets it too. Unlike the
 * interstitial, events here run before the one-shot callbacks.
 */
#include "tests/services/ads/AdsTestSupport.h"

#include <gtest/gtest.h>

namespace Kiln
{
namespace
{
using Lines = std::vector<std::string>;

class AdRewardedTest : public Test::AdsFixture
{
  protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        WakeWrapper();
        ad = AdWrapper::Rewarded().get();
    }
    // A watched advert: the notices in the order the SDK sends them.
    void Watch(bool aRewarded)
    {
        // Show comes first because it names the place and begins a new round for the reward. The
        // reward has to arrive before the close, where a missing one counts as failure.
        ad->Show("shop");
        ad->OpenedHandler();
        ad->StartedHandler();
        if (aRewarded) ad->RecievedRewardHandler("5 coins");
        ad->EndedHandler();
        ad->ClosedHandler();
    }
    AdRewarded* ad = nullptr;
};

TEST_F(AdRewardedTest, EventsRunBeforeTheirCallbacks)
{
    // Subscribes the same kind of recorder to five events. The init capture gives each lambda its
    // own copy of the name, which must outlive the loop variable.
    for (auto [event, name] : {std::pair{&ad->EventReady, "EventReady"},
                               {&ad->EventOpened, "EventOpened"},
                               {&ad->EventSuccess, "EventSuccess"},
                               {&ad->EventClosed, "EventClosed"},
                               {&ad->EventClick, "EventClick"}})
        event->Subscribe([this, n = std::string(name)] { calls.push_back(n); });
    ad->OnReady(Record("OnReady")).OnOpened(Record("OnOpened")).OnSuccess(Record("OnSuccess"));
    ad->OnClosed(Record("OnClosed")).OnClick(Record("OnClick"));
    // Only a change to true announces readiness, so this produces the first two entries of the
    // expected list.
    ad->AvailabilityChangedHandler(true);
    ad->Show("shop");
    ad->OpenedHandler();
    ad->ClickedHandler("unit");
    ad->RecievedRewardHandler("5 coins");
    ad->ClosedHandler();
    EXPECT_EQ(calls, (Lines{"EventReady", "OnReady", "EventOpened", "OnOpened", "EventClick", "OnClick",
                            "EventSuccess", "OnSuccess", "EventClosed", "OnClosed"}));
    EXPECT_TRUE(log.Contains("[AdWrapper] Rewarded is Recieved: 5 coins."));
    EXPECT_TRUE(log.Contains("[AdWrapper] Rewarded is Clicked. Place: shop."));
}

TEST_F(AdRewardedTest, ACloseWithoutARewardSinceTheLastShowIsAFailure)
{
    ad->EventSuccess.Subscribe([&] { calls.push_back("success"); });
    ad->EventFailure.Subscribe([&] { calls.push_back("failure"); });
    Watch(true);
    // The reward of the first watch must not carry over, or this close would count as a second
    // success.
    Watch(false);
    EXPECT_EQ(calls, (Lines{"success", "failure"}));
}

TEST_F(AdRewardedTest, TheCallbackOfTheBranchNotTakenStaysRegistered)
{
    ad->OnSuccess(Record("a")).OnFailure(Record("b"));
    // The failure consumes "b" and leaves "a" registered for the next success.
    Watch(false);
    EXPECT_EQ(calls, Lines{"b"});
    Watch(true);
    EXPECT_EQ(calls, (Lines{"b", "a"}));
    // Both callbacks have been used up by now, so one more success and one more failure add
    // nothing.
    Watch(true);
    Watch(false);
    EXPECT_EQ(calls, (Lines{"b", "a"}));
}

TEST_F(AdRewardedTest, AvailabilityFollowsTheLatestNoticeAndOnlyTrueAnnounces)
{
    ad->EventReady.Subscribe([&] { calls.push_back("event"); });
    ad->OnReady(Record("callback"));
    EXPECT_FALSE(ad->IsReady());
    ad->AvailabilityChangedHandler(true);
    EXPECT_TRUE(ad->IsReady());
    // Losing availability clears the flag but raises neither the event nor the callback again.
    ad->AvailabilityChangedHandler(false);
    EXPECT_FALSE(ad->IsReady());
    EXPECT_EQ(calls, (Lines{"event", "callback"}));
    EXPECT_TRUE(log.Contains("[AdWrapper] Rewarded Availability is Changed, IsReady = False"));
}

TEST_F(AdRewardedTest, WatchingTimesThePlaceAndClosingStampsThePacingTime)
{
    // Moves the clock to about one second, so the closing stamp can be told from one taken at time
    // zero.
    RunFor(1.0);
    Watch(true);
    ad->ClickedHandler("unit");
    // Watching sends only the timer start, with no show event. The click arrives after the close
    // and still uses the place "shop".
    EXPECT_EQ(Sent(),
              (Lines{
                  R"({"sdk":"service","type":"timer","action":"start","name":"shop"})",
                  R"({"sdk":"second","type":"event","name":"AdRewardClick","properties":{"place":"shop"}})",
                  R"({"sdk":"service","type":"design","id":"AdRewardClick:placeshop"})",
              }));
    EXPECT_NEAR(AdWrapper::LastInterstitialTime(), Anvil::Time::UnscaledTime(), 1e-3);
    EXPECT_GT(AdWrapper::LastInterstitialTime(), 0.9f);
    // The pause listener added while watching is still there after the close.
    AdWrapper::Current()->OnApplicationPause(true);
    EXPECT_EQ(Sent().back(), R"({"sdk":"service","type":"timer","action":"pause","name":"shop"})");
}

TEST_F(AdRewardedTest, TheSimulatedLoadTakesTwentyToThirtySeconds)
{
    for (int i = 0; i < 3; ++i)
    {
        // Clears the flag left by the previous pass, so the IsReady check below proves that this
        // load set it.
        ad->AvailabilityChangedHandler(false);
        const double wait = Duration(*ad, ad->DebugLoadRewarded());
        EXPECT_GE(wait, 20.0);
        // A routine ends on a whole frame, so the longest load of 30 seconds may run one frame
        // over.
        EXPECT_LE(wait, 30.0 + 1.0 / 60);
        EXPECT_TRUE(ad->IsReady());
    }
}

class AdRewardedDebugModeTest : public Test::AdsFixture
{
};

TEST_F(AdRewardedDebugModeTest, DebugModeSimulatesARewardedWatch)
{
    WakeWrapper(true, true);
    AdRewarded* ad = AdWrapper::Rewarded().get();
    ad->OnSuccess(Record("success"));
    // Outlasts the longest simulated load of 30 seconds, whatever length was drawn.
    RunFor(30.1);
    ASSERT_TRUE(ad->IsReady());
    ad->Show(Place::Shop);
    RunFor(3.0);
    EXPECT_EQ(calls, Lines{"success"});
    // The watch is over within three seconds, but another load needs at least twenty.
    EXPECT_FALSE(ad->IsReady()) << "the next one is loading";
}
} // namespace
} // namespace Kiln
