/*
 * Shows the reward popup, counts its label towards a target and passes on claim clicks.
 * SetRewardValue sets the target and starts the count, which Update carries on from the number
 * currently displayed. Show and Hide pair up: one attaches the button listener and starts the
 * shared tweens, the other detaches it and reverses them.
 */
#include "ui/debriefing/DebriefingView.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/time/Time.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "ui/buttons/UIButtonTrigger.h"
#include "ui/common/ScreenView.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Kiln
{
using namespace Anvil;

int DebriefingView::RewardValue() const
{
    return static_cast<int>(std::lround(_rewardValue));
}

void DebriefingView::SetRewardValue(float aValue)
{
    _rewardValue = std::max(0.f, aValue);
    // The displayed number is not reset, so a new target counts up or down from wherever the label
    // stands.
    _isAnimate = true;
}

void DebriefingView::Update()
{
    if (!_isAnimate) return;
    // The fixed step, not the frame time: the count runs at the same pace at any frame rate.
    _displayRewardValue += (_rewardValue - _displayRewardValue) * (4.f * Time::FixedDeltaTime());
    // Each step covers a share of the remaining gap and so would only creep closer; the snap ends
    // it. With a fixed step of 0.02 s the share is 0.08: from 0 to 100 the value goes 8, 15.36 and
    // so on.
    if (std::fabs(_displayRewardValue - _rewardValue) <= 0.1f)
    {
        _displayRewardValue = _rewardValue;
        _isAnimate = false;
    }
    if (UILabel* label = lblReward.Get()) label->SetText(std::to_string(std::lround(_displayRewardValue)));
}

DebriefingView& DebriefingView::Show()
{
    _claim.Attach(btnClaim.Get(), &UIButtonTrigger::EventClick, [this] { EventClaim.Raise(); });
    SetActive(true);
    // Undoes the fade and deactivation that HideClaimButton left behind after the previous claim.
    RestoreButton(btnClaim.Get(), _tweenClaim);
    _tweens.Show(*this, top.Get(), popup.Get(), background.Get(),
                 [this]
                 {
                     // The glow waits for the header to finish fading in, whereas Hide switches it
                     // off before the header starts to leave.
                     if (GameObject* glow = effGlow.Get()) glow->SetActive(true);
                 });
    return *this;
}

DebriefingView& DebriefingView::Hide()
{
    _claim.Detach();
    _tweens.Hide(*this, top.Get(), popup.Get(), background.Get(),
                 [this]
                 {
                     if (GameObject* glow = effGlow.Get()) glow->SetActive(false);
                 });
    return *this;
}

void DebriefingView::HideClaimButton()
{
    FadeOutButton(btnClaim.Get(), _tweenClaim);
}

Vector3 DebriefingView::GetCoinsIconPosition() const
{
    const UISprite* icon = coins.Get();
    if (!icon) return {0, 0, 0};
    // Sums local positions from the icon up to and including this view.
    return ScreenView::StackedPosition(icon->GetTransform(), GetTransform());
}

void DebriefingView::Reflect(TypeBuilder<DebriefingView>& aType)
{
    aType.Base<PopupScreenView>()
        .Field("effGlow", &DebriefingView::effGlow)
        .Field("coins", &DebriefingView::coins)
        .Field("lblReward", &DebriefingView::lblReward)
        .Field("btnClaim", &DebriefingView::btnClaim);
}
} // namespace Kiln
