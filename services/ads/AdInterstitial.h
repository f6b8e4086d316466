#pragma once
// AdInterstitial: the full-screen advert between pieces of play, created by
// the AdWrapper when it wakes. Chainable one-shot callbacks (a later
// registration replaces the earlier one; the handler that calls one clears
// it) and long-lived events (AdFullScreen); on a notice the callback runs
// before the event. Handlers turn the mediation SDK's notices into
// callbacks, events, analytics and the pacing time stamp. The debug routines
// simulate an advert without the SDK (2 s load, 2.5 s watch).
#include "platform/time/Routine.h"
#include "services/ads/AdFullScreen.h"

#include <string>

namespace Kiln
{
class AdInterstitial final : public AdFullScreen<AdInterstitial>
{
  public:
    explicit AdInterstitial(AdWrapper& aWrapper);

    // Always false: readiness is reported through EventReady and OnReady.
    [[nodiscard]] bool IsReady() const { return false; }
    // A ready notice arrived and nothing was shown since.
    [[nodiscard]] bool HasReadyNotice() const { return _isReady; }
    [[nodiscard]] int RetryAttempt() const { return _retryAttempt; }

    // Asks for an advert to be loaded; nothing on its own (the mediation connection loads).
    AdInterstitial& Request(bool aForce = false);
    // The mediation SDK's notices.
    void ReadyHandler();
    void OpenedHandler();
    void ShowSucceededHandler();
    void ClosedHandler();
    void ClickedHandler();

    // Frame routines (run them with Run()).
    Anvil::Routine ShowInterstitial();
    // The wait after a failed load.
    Anvil::Routine WaitReload();
    Anvil::Routine DebugLoadInterstitial();
    Anvil::Routine DebugWatchInterstitial();

  private:
    void ShowAt(std::string aPlace) override;

    int _retryAttempt = 0;
    bool _isReady = false;
};
} // namespace Kiln
