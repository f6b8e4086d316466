/*
 * Exercises the interstitial through its notice handlers and through its simulated debug path.
 * Show records the place, and the later success notice sends the analytics and starts that place's
 * timer. Closing stamps the pacing time shared through AdWrapper. Callbacks set with the On
 * methods fire once, while event subscribers stay. The fixture keeps debug mode off, so the tests
 * start the simulated routines themselves; the last test turns it on to see the whole cycle run
 * unaided.
 */
#include "tests/services/ads/AdsTestSupport.h"

#include <gtest/gtest.h>

namespace Kiln
{
namespace
{
using Anvil::Severity;
using Lines = std::vector<std::string>;

class AdInterstitialTest : public Test::AdsFixture
{
  protected:
    void SetUp() override
    {
        AdsFixture::SetUp();
        WakeWrapper();
        ad = AdWrapper::Interstitial().get();
    }
    AdInterstitial* ad = nullptr;
};

TEST_F(AdInterstitialTest, AOneShotCallbackIsReplacedAndConsumed)
{
    // The second OnClosed replaces "a". The first close runs "b" and drops it, so the second close
    // finds no callback.
    ad->OnClosed(Record("a")).OnClosed(Record("b"));
    ad->ClosedHandler();
    ad->ClosedHandler();
    EXPECT_EQ(calls, Lines{"b"});

    ad->OnReady(Record("ready")).OnOpened(Record("opened"));
    ad->ReadyHandler();
    ad->ShowSucceededHandler();
    ad->ReadyHandler();
    ad->ShowSucceededHandler();
    EXPECT_EQ(calls, (Lines{"b", "ready", "opened"}));
}

TEST_F(AdInterstitialTest, CallbacksRunBeforeEventsExceptOnOpening)
{
    ad->EventReady.Subscribe([&] { calls.push_back("EventReady"); });
    ad->EventOpened.Subscribe([&] { calls.push_back("EventOpened"); });
    ad->EventClosed.Subscribe([&] { calls.push_back("EventClosed"); });
    // Ready and closed run the callback first and then the event. Opening is the reverse, and the
    // expected list below pins that order.
    ad->OnReady(Record("OnReady")).OnOpened(Record("OnOpened")).OnClosed(Record("OnClosed"));
    ad->ReadyHandler();
    ad->ShowSucceededHandler();
    ad->ClosedHandler();
    EXPECT_EQ(calls, (Lines{"OnReady", "EventReady", "EventOpened", "OnOpened", "OnClosed", "EventClosed"}));
}

TEST_F(AdInterstitialTest, ASuccessfulShowSendsThePlaceAndStartsItsTimer)
{
    ad->Show(Place::Shop);
    EXPECT_TRUE(log.Contains("[AdWrapper] Show interstitial in `Shop` place."));
    ad->ShowSucceededHandler();
    ad->ClickedHandler();
    // With no argument the place becomes "Unnamed" and does not keep "Shop" from the previous
    // show.
    ad->Show();
    ad->ShowSucceededHandler();
    EXPECT_EQ(Sent(),
              (Lines{
                  R"({"sdk":"second","type":"event","name":"AdInterShow","properties":{"place":"Shop"}})",
                  R"({"sdk":"service","type":"design","id":"AdInterShow:placeShop"})",
                  R"({"sdk":"service","type":"timer","action":"start","name":"Shop"})",
                  R"({"sdk":"second","type":"event","name":"AdInterClick","properties":{"place":"Shop"}})",
                  R"({"sdk":"service","type":"design","id":"AdInterClick:placeShop"})",
                  R"({"sdk":"second","type":"event","name":"AdInterShow","properties":{"place":"Unnamed"}})",
                  R"({"sdk":"service","type":"design","id":"AdInterShow:placeUnnamed"})",
                  R"({"sdk":"service","type":"timer","action":"start","name":"Unnamed"})",
              }));
    EXPECT_TRUE(log.Contains("[AdWrapper] InterstitialAd is clicked."));
}

TEST_F(AdInterstitialTest, EverySuccessfulShowAddsOnePauseListener)
{
    // One Show followed by two success notices leaves two pause listeners for the same place, so
    // each pause or resume below writes its timer line twice.
    ad->Show("shop");
    ad->ShowSucceededHandler();
    ad->ShowSucceededHandler();
    // The log only grows, so this count marks where the show lines end and the pause lines begin.
    const std::size_t before = Sent().size();
    AdWrapper::Current()->OnApplicationPause(true);
    AdWrapper::Current()->OnApplicationPause(false);
    const Lines all = Sent();
    EXPECT_EQ(Lines(all.begin() + static_cast<long>(before), all.end()),
              (Lines{R"({"sdk":"service","type":"timer","action":"pause","name":"shop"})",
                     R"({"sdk":"service","type":"timer","action":"pause","name":"shop"})",
                     R"({"sdk":"service","type":"timer","action":"resume","name":"shop"})",
                     R"({"sdk":"service","type":"timer","action":"resume","name":"shop"})"}));
}

TEST_F(AdInterstitialTest, ShowWithNothingLoadedOnlyLogsAndWaits)
{
    // Neither callback may run, because no success or close notice ever arrives.
    ad->OnOpened(Record("opened")).OnClosed(Record("closed"));
    ad->Show("shop");
    RunFor(1.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(Anvil::Routines::Count(AdWrapper::Current()), 0) << "the show routine ended";
}

TEST_F(AdInterstitialTest, TheSimulatedWatchReportsEveryFrameThenHidesAndCloses)
{
    std::vector<std::pair<float, float>> progress;
    ad->EventDebugWatching.Subscribe([&](float aCurrent, float aTotal)
                                     { progress.emplace_back(aCurrent, aTotal); });
    ad->EventOpened.Subscribe([&] { calls.push_back("opened"); });
    ad->EventDebugHide.Subscribe([&] { calls.push_back("hide"); });
    ad->EventClosed.Subscribe([&] { calls.push_back("closed"); });
    // Running ten seconds first makes the closing stamp about 12.5, which the check against 12
    // below can tell from a stamp taken at the start of the watch.
    RunFor(10.0);
    const double length = Duration(*ad, ad->DebugWatchInterstitial());

    EXPECT_EQ(calls, (Lines{"opened", "hide", "closed"}));
    // 2.5 seconds at 60 frames a second give about 150 reports.
    ASSERT_GE(progress.size(), 150u);
    // The last report is left out of the strict comparison, as it is exactly the full length and
    // is checked on its own below.
    for (std::size_t i = 1; i + 1 < progress.size(); ++i)
        EXPECT_GT(progress[i].first, progress[i - 1].first);
    EXPECT_EQ(progress.back(), (std::pair{2.5f, 2.5f}));
    // The tolerance is two and a half frames, about 0.04 seconds.
    EXPECT_NEAR(length, 2.5, 2.5 / 60);
    EXPECT_NEAR(AdWrapper::LastInterstitialTime(), Anvil::Time::UnscaledTime(), 1e-3);
    EXPECT_GT(AdWrapper::LastInterstitialTime(), 12.f);
    EXPECT_TRUE(Sent().empty()) << "no show event and no timer";
}

TEST_F(AdInterstitialTest, RetryWaitsDoubleUpToSixtyFourSeconds)
{
    // The wait is two to the power of the attempt, capped at attempt six: 2, 4, 8, 16, 32, 64,
    // then 64 again.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64, 64};
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(i + 1);
        EXPECT_NEAR(Duration(*ad, ad->WaitReload()), expected[i], 1.0 / 60 + 1e-6);
        EXPECT_EQ(ad->RetryAttempt(), static_cast<int>(i) + 1);
    }
    // A ready notice sets the count back to zero, so the next wait is 2 seconds and not 64.
    ad->ReadyHandler();
    EXPECT_EQ(ad->RetryAttempt(), 0);
    EXPECT_NEAR(Duration(*ad, ad->WaitReload()), 2.0, 1.0 / 60 + 1e-6);
}

TEST_F(AdInterstitialTest, TheSimulatedLoadIsReadyAfterTwoSeconds)
{
    ad->OnReady(Record("ready"));
    EXPECT_NEAR(Duration(*ad, ad->DebugLoadInterstitial()), 2.0, 1.0 / 60 + 1e-6);
    EXPECT_EQ(calls, Lines{"ready"});
    // The notice flag and IsReady are separate: the simulated load sets the first and leaves the
    // second false.
    EXPECT_TRUE(ad->HasReadyNotice());
    EXPECT_FALSE(ad->IsReady()) << "the interstitial never claims a loaded advert of its own";
}

class AdInterstitialDebugModeTest : public Test::AdsFixture
{
};

TEST_F(AdInterstitialDebugModeTest, DebugModeLoadsShowsAndLoadsAgain)
{
    // The second argument turns debug mode on, so waking starts the simulated load without a call
    // from the test.
    WakeWrapper(true, true);
    AdInterstitial* ad = AdWrapper::Interstitial().get();
    ad->EventReady.Subscribe([&] { calls.push_back("ready"); });
    ad->EventDebugShow.Subscribe([&] { calls.push_back("show"); });
    ad->EventClosed.Subscribe([&] { calls.push_back("closed"); });
    // The load takes 2 seconds; the extra 0.1 absorbs frame rounding.
    RunFor(2.1);
    EXPECT_EQ(calls, Lines{"ready"});
    ad->Show(Place::Lobby);
    // The watch lasts 2.5 seconds, so it closes within these three. The reload that follows has
    // then run for only half a second, and no second "ready" is due yet.
    RunFor(3.0);
    EXPECT_EQ(calls, (Lines{"ready", "show", "closed"}));
    // The reload started near 2.5 seconds and ends near 4.5, well inside the 5.1 seconds run since
    // Show.
    RunFor(2.1);
    EXPECT_EQ(calls, (Lines{"ready", "show", "closed", "ready"}));
}
} // namespace
} // namespace Kiln
