#include "services/ads/AdInterstitial.h"

#include "platform/time/Time.h"

namespace Kiln
{
namespace
{
constexpr float kInterstitialSimulatedLength = 2.5f;
}

AdInterstitial::AdInterstitial(AdWrapper& aWrapper) : AdKind(aWrapper)
{
    Log("Interstitial Initialized.");
}

AdInterstitial& AdInterstitial::Request(bool)
{
    return *this;
}

AdInterstitial& AdInterstitial::ShowAt(std::string aPlace)
{
    _placeName = std::move(aPlace);
    Log("Show interstitial in `" + _placeName + "` place.");
    Run(ShowInterstitial());
    return *this;
}

AdInterstitial& AdInterstitial::OnReady(Callback aCallback)
{
    _readyCallback = std::move(aCallback);
    return *this;
}

AdInterstitial& AdInterstitial::OnOpened(Callback aCallback)
{
    _openedCallback = std::move(aCallback);
    return *this;
}

AdInterstitial& AdInterstitial::OnClosed(Callback aCallback)
{
    _closedCallback = std::move(aCallback);
    return *this;
}

void AdInterstitial::ReadyHandler()
{
    _isReady = true;
    CallOnce(_readyCallback);
    EventReady.Raise();
    Log("Interstitial is Ready.");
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
    Timer("start", _placeName);
    // One more listener on every show, never removed (each pauses the timer again).
    if (AdWrapper* wrapper = Wrapper())
        wrapper->EventPause.Subscribe(_life.Watch(), [this](bool aPaused) { AppPauseHandler(aPaused); });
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

void AdInterstitial::AppPauseHandler(bool aPaused)
{
    Timer(aPaused ? "pause" : "resume", _placeName);
}

Anvil::Routine AdInterstitial::ShowInterstitial()
{
    co_await Anvil::Seconds{0.1};
    // Without a mediation connection, debug mode plays the simulated advert and loads the next one.
    AdWrapper* wrapper = Wrapper();
    if (!wrapper || !wrapper->debugMode || !_isReady) co_return;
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
    EventOpened.Raise();
    const float total = kInterstitialSimulatedLength;
    float current = 0.f;
    while (current < total)
    {
        current += Anvil::Time::DeltaTime();
        EventDebugWatching.Raise(current, total);
        co_await Anvil::NextFrame{};
    }
    EventDebugWatching.Raise(total, total);
    EventDebugHide.Raise();
    ClosedHandler();
}
} // namespace Kiln
