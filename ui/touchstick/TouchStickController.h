#pragma once
// TouchStickController: the touch stick's controller. Its view covers the
// screen and stays active (it is neither anchored nor hidden); the bootstrap
// disables it and hides its sprites at start, the lobby enables it and
// catches the first touch, the tools read Direction and IsEnabled, and the
// level flow disables, hides and resets it. Configuration calls chain.
#include "core/engine/ISystem.h"
#include "platform/base/Math.h"
#include "platform/scene/Ref.h"
#include "shell/menu/IController.h"

#include <functional>

namespace Anvil
{
class UIRoot;
}

namespace Loom
{
template <typename T> class LoomInjectBuilder;
}

namespace Kiln
{
class TouchStickView;

class TouchStickController : public IController, public Loom::ISystem
{
  public:
    Anvil::UIRoot* UiRoot = nullptr; // injected

    [[nodiscard]] Anvil::Vector2 Direction() const;
    [[nodiscard]] float Angle() const;
    [[nodiscard]] float Force() const;
    [[nodiscard]] bool IsTouched() const;
    [[nodiscard]] bool IsEnabled() const;
    [[nodiscard]] float StickOffset() const;
    void SetStickOffset(float aOffset);

    TouchStickController& SetEnable(bool aEnable);
    TouchStickController& SetVisible(bool aVisible);
    TouchStickController& Reset();
    // One-shot callbacks for the next press and the next release.
    TouchStickController& OnTouch(std::function<void()> aCallback);
    TouchStickController& OnRelease(std::function<void()> aCallback);
    // Disabled, reset, sprites hidden and reset again: how the level flow puts the stick away.
    TouchStickController& PutAway();

    void Show() override;
    void Hide() override;
    void AddedToEngine() override;
    void RemovedFromEngine() override;

    [[nodiscard]] TouchStickView* View() const { return _view.Get(); }
    static void DeclareInjections(Loom::LoomInjectBuilder<TouchStickController>& aType);

  private:
    Anvil::Ref<TouchStickView> _view;
};
} // namespace Kiln
