#pragma once
// CrossChair: a UI cross-hair whose parts jump outwards on a shot and settle
// back to their rest places along a designer curve. Nothing in the shell
// shoots; a level with a shooting feature calls ShotAnimation.
#include "platform/scene/RefField.h"
#include "platform/tween/AnimationCurve.h"
#include "shell/menu/UIElement.h"

#include <vector>

namespace Kiln
{
class CrossChair : public UIElement
{
  public:
    struct Item
    {
        Anvil::Ref<Anvil::Transform> transform;
        Anvil::Vector3 defaultPos{0, 0, 0}; // local rest position
        Anvil::Vector3 outPos{0, 0, 0};     // local position right after a shot
        static void Reflect(Anvil::TypeBuilder<Item>& aType);
    };

    Anvil::AnimationCurve animationCurve;
    float animationTime = 0.f;
    std::vector<Item> items;

    // Every item jumps to its outPos and settles back over animationTime; a new shot restarts it.
    void ShotAnimation();
    [[nodiscard]] bool IsAnimating() const { return _isAnimate; }

    void Update() override;
    [[nodiscard]] bool Ticks() const override { return true; }

    static void Reflect(Anvil::TypeBuilder<CrossChair>& aType);

  private:
    bool _isAnimate = false;
    float _time = 0.f;
};
} // namespace Kiln
