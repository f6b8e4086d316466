#pragma once
// LobbyView: the screen between levels: a top and a bottom bar with the
// player's saved money over the freshly loaded level. The bars slide in from
// beyond their edges while the view fades in, and slide out again when the
// first touch starts the level. The back key (Escape) on the lobby quits the
// game; everywhere else it is the screens' back key.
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
    [[nodiscard]] bool IsShown() const { return _shown; }

    [[nodiscard]] bool Ticks() const override { return true; }
    void Update() override;

    static void Reflect(Anvil::TypeBuilder<LobbyView>& aType);

  private:
    int _currentMoney = 0;
    bool _shown = false;
    Anvil::Tween _tweenTop;
    Anvil::Tween _tweenBottom;
    Anvil::Tween _tweenAlpha;
};
} // namespace Kiln
