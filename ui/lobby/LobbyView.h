#pragma once
// LobbyView: the screen between levels: a top and a bottom bar with the
// player's saved money over the freshly loaded level. The bars slide in from
// beyond their edges while the view fades in, and slide out again when the
// first touch starts the level.
#include "platform/scene/RefField.h"
#include "platform/tween/Tween.h"
#include "ui/common/ResizingView.h"

namespace Anvil
{
class UILabel;
}

namespace Kiln
{
class LobbyView : public ResizingView
{
  public:
    Anvil::Ref<Anvil::UIWidget> top;
    Anvil::Ref<Anvil::UIWidget> bottom;
    Anvil::Ref<Anvil::UILabel> moneyValue;

    [[nodiscard]] int CurrentMoney() const { return _currentMoney; }
    // Stores the amount and shows it as a plain integer.
    void SetCurrentMoney(int aValue);

    LobbyView& Show();
    // Slides out and deactivates the view when the fade ends.
    LobbyView& Hide();
    void UpdateVisual(Anvil::Vector2 aScreenSize, float aScale) override;

    static void Reflect(Anvil::TypeBuilder<LobbyView>& aType);

  private:
    int _currentMoney = 0;
    Anvil::Tween _tweenTop;
    Anvil::Tween _tweenBottom;
    Anvil::Tween _tweenAlpha;
};
} // namespace Kiln
