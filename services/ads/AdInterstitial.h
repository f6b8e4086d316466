#pragma once
// AdInterstitial: the full-screen advert between pieces of play, created by
// the AdWrapper when it wakes. Chainable one-shot callbacks (a later
// registration replaces the earlier one; the handler that calls one clears
// it) and long-lived events; on a notice the callback runs before the event.
// Handlers turn the mediation SDK's notices into callbacks, events,
// analytics and the pacing time stamp. The debug routines simulate an
// advert without the SDK (2 s load, 2.5 s watch).
#include "platform/base/Event.h"
#include "platform/time/Routine.h"
#include "services/EnumText.h"
#include "services/ads/AdKind.h"

#include <string>

namespace Kiln
{
class AdInterstitial final : public AdKind
{
  public:
    explicit AdInterstitial(AdWrapper& aWrapper);

    Anvil::Event<> EventReady;
    Anvil::Event<> EventOpened;
    Anvil::Event<> EventClosed;
    Anvil::Event<> EventDebugShow;
    Anvil::Event<> EventDebugHide;
    Anvil::Event<float, float> EventDebugWatching; // (current, total) seconds of a simulated advert

    // Always false: readiness is reported through EventReady and OnReady.
    [[nodiscard]] bool IsReady() const { return false; }
    // A ready notice arrived and nothing was shown since.
    [[nodiscard]] bool HasReadyNotice() const { return _isReady; }
    [[nodiscard]] int RetryAttempt() const { return _retryAttempt; }
    [[nodiscard]] const std::string& PlaceName() const { return _placeName; }

    // Asks for an advert to be loaded; nothing on its own (the mediation connection loads).
    AdInterstitial& Request(bool aForce = false);
    // aPlace: anything with a text form (an enumeration value gives its name).
    template <typename P> AdInterstitial& Show(const P& aPlace) { return ShowAt(TextOf(aPlace)); }
    AdInterstitial& Show() { return ShowAt("Unnamed"); }

    AdInterstitial& OnReady(Callback aCallback);
    AdInterstitial& OnOpened(Callback aCallback);
    AdInterstitial& OnClosed(Callback aCallback);

    // The mediation SDK's notices.
    void ReadyHandler();
    void OpenedHandler();
    void ShowSucceededHandler();
    void ClosedHandler();
    void ClickedHandler();
    void AppPauseHandler(bool aPaused);

    // Frame routines (run them with Run()).
    Anvil::Routine ShowInterstitial();
    // The wait after a failed load.
    Anvil::Routine WaitReload();
    Anvil::Routine DebugLoadInterstitial();
    Anvil::Routine DebugWatchInterstitial();

  private:
    AdInterstitial& ShowAt(std::string aPlace);

    int _retryAttempt = 0;
    bool _isReady = false;
    std::string _placeName;
    Callback _readyCallback;
    Callback _openedCallback;
    Callback _closedCallback;
};
} // namespace Kiln
