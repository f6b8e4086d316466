/*
 * Plays the opening and closing of a popup screen with a header, a popup and a background. Show
 * and Hide share five tween members and kill each one before replacing it, so two tweens never
 * drive the same property. Show does not activate the view, but Hide deactivates it at the end.
 */
#include "ui/common/PopupScreenTweens.h"

#include "shell/menu/UIElement.h"
#include "ui/buttons/UIButtonTrigger.h"
#include "ui/buttons/UIButtonTriggerExtension.h"
#include "ui/common/StripPlacement.h"
#include "ui/extensions/UIWidgetExtension.h"

namespace Kiln
{
using namespace Anvil;

void PopupScreenTweens::Show(UIElement& aView, UIWidget* aTop, UIWidget* aPopup, UIWidget* aBackground,
                             std::function<void()> aTopShown)
{
    bgAlpha.Kill();
    bgAlpha = UIWidgetExtension::DoAlpha(aBackground, 0.f, 0.5f, 0.25f).SetEase(Ease::OutSine);
    popupAlpha.Kill();
    // The popup waits for the background: it runs from 0.5 to 0.75 s, after the background's fade
    // has ended at 0.25 s.
    popupAlpha = UIWidgetExtension::DoAlpha(aPopup, 0.f, 1.f, 0.25f).SetDelay(0.5f).SetEase(Ease::OutSine);
    popupScale.Kill();
    popupScale = UIWidgetExtension::DoScale(aPopup, Vector3(0.5f), Vector3(1.f), 0.25f)
                     .SetDelay(0.5f)
                     .SetEase(Ease::OutBack);
    topAlpha.Kill();
    topAlpha = UIWidgetExtension::DoAlpha(aTop, 0.f, 1.f, 0.5f).SetDelay(0.25f).SetEase(Ease::OutSine);
    // Fires when the header's fade ends, 0.25 + 0.5 = 0.75 s after the call.
    if (aTopShown) topAlpha.OnComplete(std::move(aTopShown));
    topPosition.Kill();
    topPosition = UIWidgetExtension::DoPosition(aTop, StripPlacement::TopHidden(aView, aTop),
                                                StripPlacement::TopShown(aView, aTop), 0.5f)
                      .SetEase(Ease::OutCubic);
}

void PopupScreenTweens::Hide(UIElement& aView, UIWidget* aTop, UIWidget* aPopup, UIWidget* aBackground,
                             const std::function<void()>& aBetween)
{
    bgAlpha.Kill();
    bgAlpha = UIWidgetExtension::DoAlpha(aBackground, 0.f, 0.25f).SetDelay(0.25f).SetEase(Ease::InSine);
    popupAlpha.Kill();
    popupAlpha = UIWidgetExtension::DoAlpha(aPopup, 0.f, 0.25f).SetEase(Ease::OutSine);
    popupScale.Kill();
    popupScale = UIWidgetExtension::DoScale(aPopup, Vector3(0.5f), 0.25f).SetEase(Ease::InSine);
    // Runs at once within this call, not after the popup has faded.
    if (aBetween) aBetween();
    topAlpha.Kill();
    topAlpha = UIWidgetExtension::DoAlpha(aTop, 0.f, 0.25f).SetDelay(0.25f).SetEase(Ease::InSine);
    topPosition.Kill();
    UIElement* view = &aView;
    // The slide is the last to end, at 0.25 + 0.5 = 0.75 s, so switching the view off here cuts no
    // other tween short.
    topPosition = UIWidgetExtension::DoPosition(aTop, StripPlacement::TopHidden(aView, aTop), 0.5f)
                      .SetDelay(0.25f)
                      .SetEase(Ease::InCubic)
                      .OnComplete([view] { view->SetActive(false); });
    // Without a header nothing ends the animation: the view goes at once.
    if (!aTop) aView.SetActive(false);
}

void FadeOutButton(UIButtonTrigger* aButton, Tween& aTween)
{
    aTween.Kill();
    if (!aButton) return;
    aTween = UIButtonTriggerExtension::DoAlpha(aButton, 0.f, 0.25f)
                 .SetEase(Ease::InSine)
                 .OnComplete([aButton] { aButton->SetActive(false); });
}

void RestoreButton(UIButtonTrigger* aButton, Tween& aTween)
{
    // Killed first, or a fade still running would lower the alpha again and then deactivate the
    // button.
    aTween.Kill();
    if (!aButton) return;
    aButton->SetAlpha(1.f);
    aButton->SetActive(true);
}
} // namespace Kiln
