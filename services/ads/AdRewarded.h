#pragma once
// AdRewarded: the advert the player chooses to watch for a reward, created
// by the AdWrapper when it wakes. Same pattern as the interstitial, except
// that events are raised before their one-shot callbacks; the availability
// notice sets IsReady, and the close reports success when a reward notice
// arrived since the last Show and failure otherwise (the other branch's
// callback stays registered for a later close).
#include "platform/base/Event.h"
#include "platform/time/Routine.h"
#include "services/ads/AdFullScreen.h"

#include <string>

namespace Kiln
{
class AdRewarded final : public AdFullScreen<AdRewarded>
{
  public:
    explicit AdRewarded(AdWrapper& aWrapper);

    Anvil::Event<> EventSuccess;
    Anvil::Event<> EventFailure;
    Anvil::Event<> EventClick;

    // An advert is available (as the latest availability notice said).
    [[nodiscard]] bool IsReady() const { return _isReady; }
    [[nodiscard]] const std::string& RewardData() const { return _rewardData; }

    AdRewarded& OnSuccess(Callback aCallback) { return Keep(_successCallback, std::move(aCallback)); }
    AdRewarded& OnFailure(Callback aCallback) { return Keep(_failureCallback, std::move(aCallback)); }
    AdRewarded& OnClick(Callback aCallback) { return Keep(_clickCallback, std::move(aCallback)); }

    // The mediation SDK's notices.
    void AvailabilityChangedHandler(bool aCanShowAd);
    void RecievedRewardHandler(std::string aRewardData);
    void OpenedHandler();
    void StartedHandler();
    void EndedHandler();
    void ClickedHandler(std::string_view aUnitId);
    void ClosedHandler();

    // Frame routines (run them with Run()).
    Anvil::Routine ShowRewarded();
    // Available after a random 20 to 30 s.
    Anvil::Routine DebugLoadRewarded();

  private:
    void ShowAt(std::string aPlace) override;
    Anvil::Routine DebugWatchRewarded();

    Callback _successCallback;
    Callback _clickCallback;
    Callback _failureCallback;
    bool _isRewardedSuccess = false;
    std::string _rewardData;
    bool _isReady = false;
};
} // namespace Kiln
