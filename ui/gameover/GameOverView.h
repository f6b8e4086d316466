#pragma once
// GameOverView: the lost-level popup: a dimmer, a header strip, the caption
// "level N" and a restart button, whose click is raised as EventRestart (the
// listener is attached once per Show and detached by Hide).
#include "platform/base/Event.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/tween/Tween.h"
#include "ui/common/EventHook.h"
#include "ui/common/PopupScreenView.h"

namespace Kiln
{
class UIButtonTrigger;

class GameOverView : public PopupScreenView
{
  public:
    using GameOverViewDelegate = Anvil::Event<>;

    GameOverViewDelegate EventRestart;
    Anvil::Ref<UIButtonTrigger> btnRestart;

    GameOverView& Show();
    GameOverView& Hide();
    void HideRestartButton();

    static void Reflect(Anvil::TypeBuilder<GameOverView>& aType);

  private:
    EventHook _restart;
    Anvil::Tween _tweenRestart;
};
} // namespace Kiln
