#pragma once
// AdBanner: the small advert strip over the game, created by the AdWrapper
// when it wakes. Show, Hide, Request and Destroy leave the work to the
// mediation connection (none in this build); the handlers keep IsVisible and
// raise the two events after the flag has changed. Sends no analytics.
#include "platform/base/Event.h"
#include "platform/time/Routine.h"
#include "services/ads/AdKind.h"

namespace Kiln
{
class AdBanner final : public AdKind
{
  public:
    explicit AdBanner(AdWrapper& aWrapper);

    Anvil::Event<> EventPresented;
    Anvil::Event<> EventDismissed;

    [[nodiscard]] bool IsVisible() const { return _isVisible; }
    [[nodiscard]] int RetryAttempt() const { return _retryAttempt; }

    AdBanner& Show() { return *this; }
    AdBanner& Hide() { return *this; }
    AdBanner& Request(bool aForce = false)
    {
        (void)aForce;
        return *this;
    }
    AdBanner& Destroy() { return *this; }

    void PresentedHandler();
    void DismissedHandler();
    void ClickedHandler();
    void LeftApplicationHandler();

    Anvil::Routine DebugLoadBanner();
    // The wait after a failed load; nothing resets the attempt count.
    Anvil::Routine WaitReload();

  private:
    int _retryAttempt = 0;
    bool _isVisible = false;
};
} // namespace Kiln
