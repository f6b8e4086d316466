#pragma once
// PopupScreenView: the base of the popup screens (debriefing, game over): a
// dimmer, a header strip at the top, a popup and a "level N" caption, shown
// and hidden with the shared PopupScreenTweens.
#include "platform/scene/RefField.h"
#include "ui/common/PopupScreenTweens.h"
#include "ui/common/ResizingView.h"

namespace Anvil
{
class UILabel;
class UISprite;
} // namespace Anvil

namespace Kiln
{
class PopupScreenView : public ResizingView
{
  public:
    Anvil::Ref<Anvil::UIWidget> top;        // header strip sliding in from above
    Anvil::Ref<Anvil::UIWidget> popup;      // the popup
    Anvil::Ref<Anvil::UISprite> background; // full-screen dimmer
    Anvil::Ref<Anvil::UILabel> lblLevel;    // level caption

    [[nodiscard]] int LevelValue() const { return _levelValue; }
    // Shows "level {value}" in lblLevel.
    void SetLevelValue(int aValue);
    void UpdateVisual(Anvil::Vector2 aScreenSize, float aScale) override;

    static void Reflect(Anvil::TypeBuilder<PopupScreenView>& aType);

  protected:
    PopupScreenTweens _tweens;

  private:
    int _levelValue = 0;
};
} // namespace Kiln
