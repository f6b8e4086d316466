#pragma once
// LevelProgress: the in-game progress bar: the current and next level
// numbers, a fill mapped onto [fillOffset, 1 - fillOffset] and a roller that
// travels from rollerStartPosition to rollerEndPosition. SetProgress glides
// there (4 x frame time per frame); setting Progress jumps.
#include "platform/scene/RefField.h"
#include "platform/tween/Tween.h"
#include "shell/menu/UIElement.h"

namespace Anvil
{
class UILabel;
class UISprite;
} // namespace Anvil

namespace Kiln
{
class LevelProgress : public UIElement
{
  public:
    Anvil::Ref<Anvil::UIWidget> container; // what slides and fades
    Anvil::Ref<Anvil::UILabel> currentLevel;
    Anvil::Ref<Anvil::UILabel> nextLevel;
    Anvil::Ref<Anvil::UISprite> fill;   // a filled sprite
    Anvil::Ref<Anvil::UISprite> roller; // the marker along the bar
    float fillOffset = 0.125f;
    float rollerStartPosition = -198.f;
    float rollerEndPosition = 198.f;

    void Show(bool aVisible);
    // Glides to aValue.
    void SetProgress(float aValue);
    // The target progress.
    [[nodiscard]] float Progress() const { return _progress; }
    // Jumps to aValue.
    void SetProgressImmediate(float aValue);
    [[nodiscard]] float DisplayProgress() const { return _displayProgress; }
    [[nodiscard]] int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int aLevel);
    [[nodiscard]] int NextLevel() const { return _nextLevel; }
    void SetNextLevel(int aLevel);

    void Update() override;
    [[nodiscard]] bool Ticks() const override { return true; }
    static void Reflect(Anvil::TypeBuilder<LevelProgress>& aType);

  private:
    void UpdateVisual();

    float _progress = 0.f;
    float _displayProgress = 0.f;
    bool _isAnimate = false;
    int _currentLevel = 0;
    int _nextLevel = 0;
    Anvil::Tween _tweenPosition;
    Anvil::Tween _tweenAlpha;
};
} // namespace Kiln
