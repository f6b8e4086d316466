#pragma once
// The show and hide animations shared by the popup screens (debriefing and
// game over): a dimmer fades to half, a header strip slides down from above
// the screen and fades in, and the popup scales up from half size and fades
// in after a short wait; hiding runs the same backwards and deactivates the
// view when the header has left. Every tween kills the running one of its
// role first; start values are applied at once, also where a tween waits.
#include "platform/tween/Tween.h"

#include <functional>

namespace Anvil
{
class UIWidget;
}

namespace Kiln
{
class UIButtonTrigger;
class UIElement;

struct PopupScreenTweens
{
    Anvil::Tween bgAlpha;
    Anvil::Tween topPosition;
    Anvil::Tween topAlpha;
    Anvil::Tween popupAlpha;
    Anvil::Tween popupScale;

    // aTopShown runs when the header has faded in.
    void Show(UIElement& aView, Anvil::UIWidget* aTop, Anvil::UIWidget* aPopup, Anvil::UIWidget* aBackground,
              std::function<void()> aTopShown = {});
    // aBetween runs after the popup's tweens start and before the header's.
    void Hide(UIElement& aView, Anvil::UIWidget* aTop, Anvil::UIWidget* aPopup, Anvil::UIWidget* aBackground,
              const std::function<void()>& aBetween = {});
};

// The button fades out (0.25 s, InSine) and is deactivated when the fade ends.
void FadeOutButton(UIButtonTrigger* aButton, Anvil::Tween& aTween);
// The button fully visible and active again.
void RestoreButton(UIButtonTrigger* aButton, Anvil::Tween& aTween);
} // namespace Kiln
