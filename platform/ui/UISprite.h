#pragma once
// UISprite: a widget showing one sprite of an atlas (the default atlas
// unless told otherwise), drawn simple, 9-sliced (corners keep their size),
// or filled (a part of it, by fill amount, horizontally, vertically or
// radially, for progress bars and timers). A horizontal or vertical fill of a
// sprite with borders (a rounded bar) is the filled part of its sliced
// drawing, so its corners keep their shape.
#include "platform/ui/UIWidget.h"

#include <string>

namespace Anvil
{
class UIAtlas;
struct UISpriteData;

class UISprite : public UIWidget
{
  public:
    enum class Type
    {
        Simple,
        Sliced,
        Filled,
    };
    enum class FillDirection
    {
        Horizontal,
        Vertical,
        Radial360,
    };

    std::string spriteName = "white";
    Type type = Type::Simple;
    FillDirection fillDirection = FillDirection::Horizontal;
    float fillAmount = 1.f;
    bool invert = false;

    [[nodiscard]] float FillAmount() const { return fillAmount; }
    void SetFillAmount(float aAmount);
    void SetSprite(std::string aName) { spriteName = std::move(aName); }
    [[nodiscard]] const UISpriteData* Sprite() const;
    // Size of the sprite in pixels (widget keeps its own size otherwise).
    void MakePixelPerfect();
    void SetAtlas(UIAtlas* aAtlas) { _atlas = aAtlas; }
    [[nodiscard]] UIAtlas& Atlas() const;

    void Fill(UIGeometry& aOut) override;
    [[nodiscard]] bool Ticks() const override { return false; }
    static void Reflect(TypeBuilder<UISprite>& aType);

  private:
    UIAtlas* _atlas = nullptr;
};
} // namespace Anvil
