#pragma once
// DebriefingView: the popup that closes a completed level: a dimmer, a
// header strip sliding in from above, and the reward popup with a glowing
// coin icon, the counting reward label and the claim button. A click on the
// claim button is raised as EventClaim (the listener is attached once per
// Show and detached by Hide). lblLevel keeps its designed text unless
// LevelValue is set.
#include "platform/base/Event.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "ui/common/EventHook.h"
#include "ui/common/PopupScreenView.h"

namespace Kiln
{
class UIButtonTrigger;

class DebriefingView : public PopupScreenView
{
  public:
    using DebriefingViewDelegate = Anvil::Event<>;

    DebriefingViewDelegate EventClaim;

    Anvil::Ref<Anvil::GameObject> effGlow; // the glow behind the coin icon
    Anvil::Ref<Anvil::UISprite> coins;     // the coin icon, where the flying coins start
    Anvil::Ref<Anvil::UILabel> lblReward;
    Anvil::Ref<UIButtonTrigger> btnClaim;

    // The target amount, rounded.
    [[nodiscard]] int RewardValue() const;
    // A new target (negative becomes 0); the label counts there.
    void SetRewardValue(float aValue);
    [[nodiscard]] float DisplayRewardValue() const { return _displayRewardValue; }

    DebriefingView& Show();
    DebriefingView& Hide();
    void HideClaimButton();
    // The coin icon's position in the UI root's space.
    [[nodiscard]] Anvil::Vector3 GetCoinsIconPosition() const;

    void Update() override;
    [[nodiscard]] bool Ticks() const override { return true; }
    static void Reflect(Anvil::TypeBuilder<DebriefingView>& aType);

  private:
    EventHook _claim;
    Anvil::Tween _tweenClaim;
    float _rewardValue = 0.f;
    float _displayRewardValue = 0.f;
    bool _isAnimate = false;
};
} // namespace Kiln
