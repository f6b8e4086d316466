#pragma once
// ResizingView: the base of the views that follow the screen size (lobby,
// in-game, debriefing, game over). When it wakes it injects the
// ResizeScreenHandler and calls UpdateVisual once and then on every resize
// for as long as the view lives.
#include "platform/base/Math.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Ref.h"
#include "shell/menu/UIElement.h"

namespace Loom
{
template <typename T> class LoomInjectBuilder;
}

namespace Kiln
{
class ResizeScreenHandler;

class ResizingView : public UIElement
{
  public:
    Anvil::Ref<Kiln::ResizeScreenHandler> ResizeScreenHandler; // injected

    // Re-places the view's strips; the view's own height decides, not the arguments.
    virtual void UpdateVisual(Anvil::Vector2 aScreenSize, float aScale)
    {
        (void)aScreenSize;
        (void)aScale;
    }

    void Awake() override;
    static void Reflect(Anvil::TypeBuilder<ResizingView>& aType);
    static void DeclareInjections(Loom::LoomInjectBuilder<ResizingView>& aType);
};
} // namespace Kiln
