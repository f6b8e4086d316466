/*
 * Turns the notices of a rewarded advert into events, one-shot callbacks, analytics and the pacing
 * time stamp. A show clears the reward flag, a reward notice sets it, and the close notice reads
 * it to choose between success and failure. In debug mode a routine raises the same notices in
 * that order and then starts the next simulated load, so the cycle continues without an SDK.
 */
#include "services/ads/AdRewarded.h"

#include "platform/base/Random.h"

namespace Kiln
{
namespace
{
constexpr float kRewardedSimulatedLength = 2.5f;
}

AdRewarded::AdRewarded(AdWrapper& aWrapper) : AdFullScreen(aWrapper)
{
    Log("Rewarded Initialized.");
}

void AdRewarded::ShowAt(std::string aPlace)
{
    // A reward from an earlier show must not count for this one.
    _isRewardedSuccess = false;
    _placeName = std::move(aPlace);
    Log("Rewarded show on `" + _placeName + "`.");
    Run(ShowRewarded());
}

void AdRewarded::AvailabilityChangedHandler(bool aCanShowAd)
{
    _isReady = aCanShowAd;
    if (aCanShowAd)
    {
        EventReady.Raise();
        CallOnce(_readyCallback);
    }
    Log(std::string("Rewarded Availability is Changed, IsReady = ") + (aCanShowAd ? "True" : "False"));
}

void AdRewarded::RecievedRewardHandler(std::string aRewardData)
{
    _isRewardedSuccess = true;
    _rewardData = std::move(aRewardData);
}

void AdRewarded::OpenedHandler()
{
    EventOpened.Raise();
    CallOnce(_openedCallback);
    Log("Rewarded is Opened.");
}

void AdRewarded::StartedHandler()
{
    StartPlaceTimer();
    Log("Rewarded is Started.");
}

void AdRewarded::EndedHandler()
{
    Log("Rewarded is Ended.");
}

void AdRewarded::ClickedHandler(std::string_view)
{
    EventClick.Raise();
    CallOnce(_clickCallback);
    if (AdWrapper* wrapper = Wrapper()) wrapper->Track(AdId::AdRewardClick, "place", _placeName);
    Log("Rewarded is Clicked. Place: " + _placeName + ".");
}

void AdRewarded::ClosedHandler()
{
    if (_isRewardedSuccess)
    {
        EventSuccess.Raise();
        CallOnce(_successCallback);
        Log("Rewarded is Recieved: " + _rewardData + ".");
    }
    else
    {
        EventFailure.Raise();
        CallOnce(_failureCallback);
    }
    // The outcome is reported before the close, so a close listener can already know whether a
    // reward was earned.
    EventClosed.Raise();
    CallOnce(_closedCallback);
    // Stamped after the callbacks: one that reads LastInterstitialTime during this close still
    // gets the previous advert's time.
    StampFullScreenClose();
    Log("Rewarded is Closed.");
}

Anvil::Routine AdRewarded::ShowRewarded()
{
    co_await Anvil::Seconds{0.1};
    // The wrapper is fetched after the wait, since it may have been destroyed in the meantime.
    AdWrapper* wrapper = Wrapper();
    if (!wrapper || !wrapper->debugMode || !_isReady) co_return;
    co_await DebugWatchRewarded();
}

Anvil::Routine AdRewarded::DebugLoadRewarded()
{
    co_await Anvil::Seconds{Anvil::Random::Range(20.f, 30.f)};
    AvailabilityChangedHandler(true);
}

// Debug mode without a mediation connection: the notices a watched advert would bring.
Anvil::Routine AdRewarded::DebugWatchRewarded()
{
    // The advert counts as used up from here: a second show before the next load finishes ends
    // early in ShowRewarded.
    AvailabilityChangedHandler(false);
    EventDebugShow.Raise();
    OpenedHandler();
    StartedHandler();
    co_await WatchSimulated(kRewardedSimulatedLength);
    // Has to come before ClosedHandler, which would report a failure without it.
    RecievedRewardHandler("debug reward");
    EndedHandler();
    EventDebugHide.Raise();
    ClosedHandler();
    // Started through Run as a routine of its own, so this one can finish and the load still stops
    // with the kind.
    Run(DebugLoadRewarded());
}
} // namespace Kiln
