#pragma once
// ButtonsBar: the restart and settings buttons of the in-game screen. Show
// attaches the button listeners (once) and slides the bar in; Hide detaches
// them and slides it out, so a hidden bar's buttons do nothing. Restart is
// raised as EventRestart; settings opens the level's settings panel.
#include "platform/base/Event.h"
#include "platform/scene/RefField.h"
#include "platform/tween/Tween.h"
#include "shell/menu/UIElement.h"
#include "ui/common/EventHook.h"

namespace Kiln
{
class UIButtonTrigger;

class ButtonsBar : public UIElement
{
  public:
    using ButtonsBarDelegate = Anvil::Event<>;

    ButtonsBarDelegate EventRestart;

    Anvil::Ref<Anvil::UIWidget> container; // what slides and fades
    Anvil::Ref<UIButtonTrigger> btnRestart;
    Anvil::Ref<UIButtonTrigger> btnSettings;

    void Show();
    void Hide();
    [[nodiscard]] bool HasHandlers() const { return _restart.IsAttached(); }

    static void Reflect(Anvil::TypeBuilder<ButtonsBar>& aType);

  private:
    Anvil::Tween _tweenPosition;
    Anvil::Tween _tweenAlpha;
    EventHook _restart;
    EventHook _settings;
};
} // namespace Kiln
