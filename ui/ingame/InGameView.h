#pragma once
// InGameView: the overlay during play: the top strip with the buttons bar,
// the level progress and the cash bar, and a holder for one tutorial hint at
// a time (copies of the designer's hint templates by index).
#include "platform/data/Prefab.h"
#include "platform/scene/RefField.h"
#include "ui/common/ResizingView.h"

#include <vector>

namespace Kiln
{
class ButtonsBar;
class CashBar;
class LevelProgress;

class InGameView : public ResizingView
{
  public:
    std::vector<Anvil::Prefab> targetTuts; // the tutorial hints by index
    Anvil::Ref<Anvil::Transform> tutHolder;
    Anvil::Ref<Anvil::UIWidget> top; // the top strip
    Anvil::Ref<CashBar> cashBar;
    Anvil::Ref<ButtonsBar> buttonsBar;
    Anvil::Ref<LevelProgress> levelProgress;

    // Replaces the current hint with a copy of targetTuts[aTutIndex]; a negative index only clears.
    InGameView& ShowTut(int aTutIndex);
    InGameView& HideTut();
    InGameView& Show();
    InGameView& Hide();
    // Re-places the top strip at the top of the view.
    void UpdateVisual(Anvil::Vector2 aScreenSize, float aScale) override;

    void Awake() override;
    static void Reflect(Anvil::TypeBuilder<InGameView>& aType);
};
} // namespace Kiln
