#pragma once
// AdRewarded: the advert the player chooses to watch for a reward, created
// by the AdWrapper when it wakes. Same pattern as the interstitial, except
// that events are raised before their one-shot callbacks; the availability
// notice sets IsReady, and the close reports success when a reward notice
// arrived since the last Show and failure otherwise (the other branch's
// callback stays registered for a later close).
#include "platform/base/Event.h"
#include "platform/time/Routine.h"
#include "services/EnumText.h"
#include "services/ads/AdKind.h"

#include <string>

namespace Kiln
{
class AdRewarded final : public AdKind
{
  public:
    explicit AdRewarded(AdWrapper& aWrapper);

    Anvil::Event<> EventReady;
    Anvil::Event<> EventOpened;
    Anvil::Event<> EventClosed;
    Anvil::Event<> EventSuccess;
    Anvil::Event<> EventFailure;
    Anvil::Event<> EventClick;
    Anvil::Event<> EventDebugShow;
    Anvil::Event<> EventDebugHide;
    Anvil::Event<float, float> EventDebugWatching;

    // An advert is available (as the latest availability notice said).
    [[nodiscard]] bool IsReady() const { return _isReady; }
    [[nodiscard]] const std::string& PlaceName() const { return _placeName; }
    [[nodiscard]] const std::string& RewardData() const { return _rewardData; }

    template <typename P> AdRewarded& Show(const P& aPlace) { return ShowAt(TextOf(aPlace)); }
    AdRewarded& Show() { return ShowAt("Unnamed"); }

    AdRewarded& OnReady(Callback aCallback);
    AdRewarded& OnOpened(Callback aCallback);
    AdRewarded& OnClosed(Callback aCallback);
    AdRewarded& OnSuccess(Callback aCallback);
    AdRewarded& OnFailure(Callback aCallback);
    AdRewarded& OnClick(Callback aCallback);

    // The mediation SDK's notices.
    void AvailabilityChangedHandler(bool aCanShowAd);
    void RecievedRewardHandler(std::string aRewardData);
    void OpenedHandler();
    void StartedHandler();
    void EndedHandler();
    void ClickedHandler(std::string_view aUnitId);
    void ClosedHandler();
    void AppPauseHandler(bool aPaused);

    // Frame routines (run them with Run()).
    Anvil::Routine ShowRewarded();
    // Available after a random 20 to 30 s.
    Anvil::Routine DebugLoadRewarded();

  private:
    AdRewarded& ShowAt(std::string aPlace);
    Anvil::Routine DebugWatchRewarded();

    Callback _readyCallback;
    Callback _openedCallback;
    Callback _closedCallback;
    Callback _successCallback;
    Callback _clickCallback;
    Callback _failureCallback;
    bool _isRewardedSuccess = false;
    std::string _rewardData;
    std::string _placeName;
    bool _isReady = false;
};
} // namespace Kiln
