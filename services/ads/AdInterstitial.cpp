/*
 * Carries an interstitial through ready, shown and closed, driven by notices or, in debug mode, by
 * a simulated advert. The simulation forms a loop: ShowInterstitial watches, closes through
 * ClosedHandler and starts a load that ends in ReadyHandler. The _isReady flag gates that loop.
 */
#include "services/ads/AdInterstitial.h"

namespace Kiln
{
namespace
{
constexpr float kInterstitialSimulatedLength = 2.5f;
}

AdInterstitial::AdInterstitial(AdWrapper& aWrapper) : AdFullScreen(aWrapper)
{
    Log("Interstitial Initialized.");
}

AdInterstitial& AdInterstitial::Request(bool)
{
    return *this;
}

void AdInterstitial::ShowAt(std::string aPlace)
{
    // Set before the routine starts because the later tracking and timer calls read the place from
    // here.
    _placeName = std::move(aPlace);
    Log("Show interstitial in `" + _placeName + "` place.");
    Run(ShowInterstitial());
}

void AdInterstitial::ReadyHandler()
{
    _isReady = true;
    CallOnce(_readyCallback);
    EventReady.Raise();
    Log("Interstitial is Ready.");
    // A successful load ends the run of failures, so the next WaitReload starts again from
    // RetryDelay(1).
    _retryAttempt = 0;
}

void AdInterstitial::OpenedHandler()
{
    Log("Interstitial is Opened.");
}

void AdInterstitial::ShowSucceededHandler()
{
    EventOpened.Raise();
    CallOnce(_openedCallback);
    _isReady = false;
    if (AdWrapper* wrapper = Wrapper()) wrapper->Track(AdId::AdInterShow, "place", _placeName);
    Log("Interstitial is Showed.");
    StartPlaceTimer();
}

void AdInterstitial::ClosedHandler()
{
    CallOnce(_closedCallback);
    EventClosed.Raise();
    StampFullScreenClose();
    Log("Interstitial is Closed.");
}

void AdInterstitial::ClickedHandler()
{
    if (AdWrapper* wrapper = Wrapper()) wrapper->Track(AdId::AdInterClick, "place", _placeName);
    Log("InterstitialAd is clicked.");
}

Anvil::Routine AdInterstitial::ShowInterstitial()
{
    co_await Anvil::Seconds{0.1};
    // Without a mediation connection, debug mode plays the simulated advert and loads the next one.
    AdWrapper* wrapper = Wrapper();
    if (!wrapper || !wrapper->debugMode || !_isReady) co_return;
    // Cleared before the first wait of the watch, so a second Show meanwhile stops at the test
    // above. Readiness returns after about 2.5 seconds of watching and 2 of loading.
    _isReady = false;
    EventDebugShow.Raise();
    co_await DebugWatchInterstitial();
    Run(DebugLoadInterstitial());
}

Anvil::Routine AdInterstitial::WaitReload()
{
    ++_retryAttempt;
    co_await Anvil::Seconds{RetryDelay(_retryAttempt)};
}

Anvil::Routine AdInterstitial::DebugLoadInterstitial()
{
    co_await Anvil::Seconds{2.0};
    ReadyHandler();
}

Anvil::Routine AdInterstitial::DebugWatchInterstitial()
{
    // Raised directly, without ShowSucceededHandler, so a simulated advert tracks no show and
    // starts no place timer.
    EventOpened.Raise();
    co_await WatchSimulated(kInterstitialSimulatedLength);
    EventDebugHide.Raise();
    ClosedHandler();
}
} // namespace Kiln
