#pragma once
// PopupNotifyView: a short message that rises into the middle of the screen
// (1.5 s), then floats away and fades (0.25 s) and reports EventComplete. One
// popup runs at a time: Show during a running popup is ignored, though texts
// set meanwhile replace the running popup's texts at once.
#include "platform/base/Event.h"
#include "platform/scene/RefField.h"
#include "platform/tween/Tween.h"
#include "shell/menu/UIElement.h"

#include <string>

namespace Anvil
{
class UILabel;
class UIWidget;
} // namespace Anvil

namespace Kiln
{
class PopupNotifyView : public UIElement
{
  public:
    using PopupNotifyViewDelegate = Anvil::Event<>;

    PopupNotifyViewDelegate EventComplete;

    Anvil::Ref<Anvil::UILabel> description;
    Anvil::Ref<Anvil::UILabel> multiplier;
    Anvil::Ref<Anvil::UIWidget> container; // what moves and fades

    // aValue as the message; "X" and the multiplier, or nothing when it is 0.
    PopupNotifyView& SetDescription(const std::string& aValue, int aMultiplier);
    PopupNotifyView& Show();
    PopupNotifyView& Hide() { return *this; }

    [[nodiscard]] bool IsAnimating() const { return _isAnimate; }

    static void Reflect(Anvil::TypeBuilder<PopupNotifyView>& aType);

  private:
    bool _isAnimate = false;
    Anvil::Tween _tweenAlpha;
    Anvil::Tween _tweenPosition;
};
} // namespace Kiln
