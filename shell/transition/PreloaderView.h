#pragma once
// PreloaderView: a ring of dots on the transition cover in which a bright
// spot circles while the cover is visible. Each step the spot moves one dot
// backwards in index order and lights it to fadeTime; every dot's
// brightness falls by fadeSpeed per second, never below 0. With the
// defaults the spot moves every 0.125 s and a dot fades from alpha 1.1 to
// 0.1 over one second after the spot has left it.
#include "platform/data/Prefab.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "shell/menu/UIElement.h"

#include <vector>

namespace Anvil
{
class UISprite;
}

namespace Kiln
{
class PreloaderView : public UIElement
{
  public:
    struct LoaderItem
    {
        Anvil::Ref<Anvil::UISprite> sprite;
        float time = 0.f; // brightness value
    };

    Anvil::Prefab dotTemplate; // one dot; carries a sprite
    float radius = 100.f;      // of the ring, UI units
    int count = 8;
    float fadeTime = 0.25f;  // brightness a dot gets when the spot reaches it; half of it is the step
    float fadeSpeed = 0.25f; // per second

    // Builds the dots (once; later calls do nothing).
    void Initialize();
    void Show(bool aAnimate);
    void Hide(bool aAnimate);

    [[nodiscard]] const std::vector<LoaderItem>& Items() const { return _items; }
    [[nodiscard]] int NextIndex() const { return _nextIndex; }

    void Start() override { Initialize(); }
    void Update() override;
    void OnDestroy() override { _tweenAlpha.Kill(); }
    [[nodiscard]] bool Ticks() const override { return true; }
    static void Reflect(Anvil::TypeBuilder<PreloaderView>& aType);

  private:
    std::vector<LoaderItem> _items;
    int _nextIndex = 0;
    float _interval = 0.f;
    bool _isInitialized = false;
    Anvil::Tween _tweenAlpha;
};
} // namespace Kiln
